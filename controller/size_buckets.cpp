#include "controller/size_buckets.h"

#include "controller/hash_mix.h"
#include "geometry/double_bits.h"

#include <cmath>

namespace
{

// The cells of a size fit a signed 64-bit integer below 2^62 cells.
constexpr int k_cell_bits = 62;

} // namespace

t_size_buckets::t_size_buckets(double tolerance_) : tolerance(tolerance_), cell_size(1.0), exact_from(0.0)
{
    // 4 tolerance = m * 2^e with m in [0.5, 1): 2^e is at least that. A
    // range of two tolerances then mostly lies in one cell.
    int exponent = 0;
    std::frexp(4.0 * tolerance, &exponent);
    cell_size = std::ldexp(1.0, exponent);
    // From 2^61 cells on, neighbouring doubles lie at least 2^9 cells apart,
    // farther than the tolerance: sizes within it are equal.
    exact_from = std::ldexp(cell_size, k_cell_bits - 1);
}

void t_size_buckets::add(double length, double width, int32_t position)
{
    buckets[key(cell(length), cell(width))].push_back(position);
}

uint64_t t_size_buckets::cell(double size) const
{
    // Dividing by a power of two is exact, and so is the rounding down.
    if (std::fabs(size) < exact_from)
        return static_cast<uint64_t>(static_cast<int64_t>(std::floor(size / cell_size)));
    return double_bits(size);
}

void t_size_buckets::reach(double size, uint64_t& first, uint64_t& last) const
{
    first = cell(size);
    last = first;
    // Near and beyond exact_from only the size itself lies within the
    // tolerance; so it does for NaN, which fails the test.
    if (!(std::fabs(size) < exact_from / 2))
        return;
    // A size b within the tolerance has s - tolerance <= b <= s + tolerance,
    // so (rounding is monotone) the computed ends bound b, and their cells
    // b's cell.
    first = cell(size - tolerance);
    last = cell(size + tolerance);
}

uint64_t t_size_buckets::key(uint64_t length_cell, uint64_t width_cell)
{
    return hash_mix(hash_mix(length_cell) + width_cell);
}
