/*
 * Turns two key values into the sign bubble_sort_records acts on, where a negative result moves a
 * behind b. The sign is therefore that of b minus a, the reverse of strcmp's.
 */
#include "project/record_sort.h"

#include "geometry/measure.h"
#include "geometry/tolerance.h"

#include <cstring>

namespace
{
const double k_sort_tolerance = 1e-6;
} // namespace

void swap_bytes(void* a, void* b, int32_t n)
{
    unsigned char* x = static_cast<unsigned char*>(a);
    unsigned char* y = static_cast<unsigned char*>(b);
    for (int32_t i = 0; i < n; ++i)
    {
        const unsigned char kept = x[i];
        x[i] = y[i];
        y[i] = kept;
    }
}

int32_t order_reals(double a, double b)
{
    return compare_with_tolerance(b, a, k_sort_tolerance);
}

int32_t order_integers(int64_t a, int64_t b)
{
    // The sign only: a plain difference of two int32 values can overflow.
    return a > b ? -1 : (a < b ? 1 : 0);
}

int32_t order_texts(const char* a, const char* b)
{
    // strcmp promises only a sign, so its result is reduced to -1, 0 or 1, which a caller can
    // negate without overflow.
    const int result = std::strcmp(b, a);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

double area_key(const t_measure& length, const t_measure& width)
{
    // A size within 1e-6 of zero counts as absent: 1000 by 0.0000005 gives 1000, not their
    // product.
    const bool has_length = compare_with_tolerance(length.to_double(), 0.0, k_sort_tolerance) > 0;
    const bool has_width = compare_with_tolerance(width.to_double(), 0.0, k_sort_tolerance) > 0;
    if (has_length && has_width)
        return (length * width).to_double();
    if (has_length)
        return length.to_double();
    if (has_width)
        return width.to_double();
    return 0.0;
}
