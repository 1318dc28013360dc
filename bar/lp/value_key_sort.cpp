#include "bar/lp/value_key_sort.h"

#include "bar/lp/engine_sort.h"
#include "geometry/tolerance.h"

#include <utility>

namespace
{
constexpr double k_value_tolerance = 1e-10;
} // namespace

void SortValueKeyPairs(TValueKeyPair* pairs, int32_t* parallel, int64_t lo, int64_t hi)
{
    if (pairs == nullptr)
        return;
    // Falling values written as "b's value below a's", so that a value that is
    // not a number never comes before anything, itself included.
    const auto before = [](const TValueKeyPair& a, const TValueKeyPair& b)
    {
        int32_t c = compare_with_tolerance(b.value, a.value, k_value_tolerance);
        if (c == 0)
            c = compare_int(a.key, b.key);
        return c < 0;
    };
    quick_sort(pairs, lo, hi, before,
               [pairs, parallel](int64_t i, int64_t j)
               {
                   std::swap(pairs[i], pairs[j]);
                   if (parallel)
                       std::swap(parallel[i], parallel[j]);
               });
}
