#include "dxf/dxf_near_index.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Above this every double is a whole number and the next cell number is the
// next double, not the number plus 1.
constexpr double k_whole_numbers_only = 9007199254740992.0;
constexpr size_t k_most_cells = 3;
// The linking test takes two points as within the distance d when the square
// root of the sum of their squared differences comes out at d or less; its
// roundings let a difference exceed d by a few units of the last place, and
// squares below the smallest normal number lose their digits. A reach this
// much wider finds every such pair.
constexpr double k_reach_rounding = 1e-9;
constexpr double k_reach_of_lost_squares = 1e-150;
} // namespace

double t_dxf_near_index::linking_reach(double linking_distance)
{
    return linking_distance * (1.0 + k_reach_rounding) + k_reach_of_lost_squares;
}

t_dxf_near_index::t_dxf_near_index(double reach) : reach(reach), cell_size(2.0 * reach) {}

double t_dxf_near_index::cell_of(double number) const
{
    // kept: + 0.0 makes -0 the cell of +0, as a number within reach of it
    return std::floor(number / cell_size) + 0.0;
}

size_t t_dxf_near_index::cells_around(double number, double* cells) const
{
    // Rounding keeps the order of numbers, so a number within reach of this
    // one falls in a cell from the first to the last found here.
    const double last = cell_of(number + reach);
    double cell = cell_of(number - reach);
    size_t count = 0;
    for (;;)
    {
        cells[count++] = cell;
        if (!(cell < last) || count == k_most_cells)
            return count;
        cell = std::fabs(cell) < k_whole_numbers_only
                   ? cell + 1.0
                   : std::nextafter(cell, std::numeric_limits<double>::infinity());
    }
}

uint64_t t_dxf_near_index::mix(uint64_t hash, double cell)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &cell, sizeof bits);
    hash ^= bits + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xC2B2AE3D27D4EB4Full;
}

void t_dxf_near_index::add(int32_t item, const double* numbers, size_t count)
{
    if (count == 0 || count > k_most_numbers)
        return;
    uint64_t hash = 0;
    for (size_t k = 0; k < count; ++k)
        hash = mix(hash, cell_of(numbers[k]));
    items.emplace(hash, item);
}
