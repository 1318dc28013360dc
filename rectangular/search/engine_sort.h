#ifndef ZARN_RECTANGULAR_ENGINE_SORT_H
#define ZARN_RECTANGULAR_ENGINE_SORT_H

#include <cstdint>

// The quicksort every sort of the rectangular engine uses, so that equal keys end
// in the same order on every platform: the pivot is a copy of the element at
// (lo + hi) / 2; both scans stop on elements equal to the pivot; exchanges move
// every companion array along. Sorter provides:
//   Element Get(int32_t i) const;            a copy of element i
//   bool Before(const Element& a, const Element& b) const;   a sorts strictly before b
//   void Swap(int32_t i, int32_t j);         exchanges elements i and j and their companions
template <typename Sorter> void EngineQuickSort(Sorter& sorter, int32_t lo, int32_t hi)
{
    while (lo < hi)
    {
        auto pivot = sorter.Get(lo + (hi - lo) / 2);
        int32_t i = lo;
        int32_t j = hi;
        while (i <= j)
        {
            while (sorter.Before(sorter.Get(i), pivot))
                ++i;
            while (sorter.Before(pivot, sorter.Get(j)))
                --j;
            if (i < j)
            {
                sorter.Swap(i, j);
                ++i;
                --j;
            }
            else if (i == j)
            {
                ++i;
                --j;
                break;
            }
        }
        // Recurse into the smaller side, loop on the larger, to bound the depth.
        if (j - lo < hi - i)
        {
            if (j > lo)
                EngineQuickSort(sorter, lo, j);
            lo = i;
        }
        else
        {
            if (i < hi)
                EngineQuickSort(sorter, i, hi);
            hi = j;
        }
    }
}

#endif
