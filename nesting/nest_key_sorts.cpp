/*
 * Sorts keys in place together with up to two parallel arrays, so that an entry of those arrays
 * stays at the position of its key. Both entry points only build a comparison and hand it to one
 * shared QuickSort, which works on the inclusive range lo..hi and does nothing when lo is not
 * below hi.
 */
#include "nesting/nest_key_sorts.h"

#include "geometry/tolerance.h"

namespace
{

template <typename T> void Swap(T* a, int32_t i, int32_t j)
{
    if (!a)
        return;
    const T t = a[i];
    a[i] = a[j];
    a[j] = t;
}

// Hoare partition around the middle element; Less(a, b) orders two keys.
template <typename Key, typename Less>
void QuickSort(Key* keys, int32_t* first_parallel, int32_t* second_parallel, int32_t lo, int32_t hi,
               Less less)
{
    while (lo < hi)
    {
        // Copied by value, because the swaps below may move the pivot's element.
        const Key pivot = keys[lo + (hi - lo) / 2];
        int32_t i = lo;
        int32_t j = hi;
        while (i <= j)
        {
            // The bounds on i and j keep the scans inside the range by themselves. Equality within
            // tol is not transitive (with tol 1, 0 equals 0.8 and 0.8 equals 1.6, but 0 is below
            // 1.6), so the comparison alone does not guarantee it.
            while (i < hi && less(keys[i], pivot))
                i++;
            while (j > lo && less(pivot, keys[j]))
                j--;
            if (i <= j)
            {
                Swap(keys, i, j);
                Swap(first_parallel, i, j);
                Swap(second_parallel, i, j);
                i++;
                j--;
            }
        }
        // Recurse into the smaller side, loop on the larger: the depth stays logarithmic.
        if (j - lo < hi - i)
        {
            QuickSort(keys, first_parallel, second_parallel, lo, j, less);
            lo = i;
        }
        else
        {
            QuickSort(keys, first_parallel, second_parallel, i, hi, less);
            hi = j;
        }
    }
}

} // namespace

void SortKeysByClassValueIndex(TClassValueKey* keys, int32_t* first_parallel, int32_t* second_parallel,
                               int32_t lo, int32_t hi, double tol)
{
    const auto less = [tol](const TClassValueKey& a, const TClassValueKey& b)
    {
        if (a.class_id != b.class_id)
            return a.class_id < b.class_id;
        const int32_t c = compare_with_tolerance(a.value, b.value, tol);
        // Values run downwards here, hence c > 0; the other sort uses c < 0.
        if (c != 0)
            return c > 0;
        return a.index < b.index;
    };
    QuickSort(keys, first_parallel, second_parallel, lo, hi, less);
}

void SortKeysByIndexValueAux(TIndexValueKey* keys, int32_t* parallel, int32_t lo, int32_t hi, double tol)
{
    const auto less = [tol](const TIndexValueKey& a, const TIndexValueKey& b)
    {
        if (a.first != b.first)
            return a.first < b.first;
        const int32_t c = compare_with_tolerance(a.value, b.value, tol);
        if (c != 0)
            return c < 0;
        return a.second < b.second;
    };
    QuickSort(keys, parallel, static_cast<int32_t*>(nullptr), lo, hi, less);
}
