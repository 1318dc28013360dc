#ifndef ZARN_RECTANGULAR_TYPE_RUNS_H
#define ZARN_RECTANGULAR_TYPE_RUNS_H

#include <cstdint>

// Numbers the runs of equal consecutive records (Record's operator!=): type_of[k]
// (count entries) gets record k's run number. *index_map becomes a new array of
// m + 1 entries, m the largest own index (Record::index, at least 0): -1, then at
// each record's own index its run number. Returns the number of runs.
template <typename Record>
int32_t NumberRuns(const Record* records, int32_t count, int32_t* type_of, int32_t** index_map)
{
    int32_t runs = 0;
    int32_t largest_index = 0;
    for (int32_t k = 0; k < count; ++k)
    {
        if (k == 0 || records[k] != records[k - 1])
            ++runs;
        type_of[k] = runs - 1;
        if (records[k].index > largest_index)
            largest_index = records[k].index;
    }
    int32_t* map = new int32_t[largest_index + 1];
    for (int32_t i = 0; i <= largest_index; ++i)
        map[i] = -1;
    for (int32_t k = 0; k < count; ++k)
        if (records[k].index >= 0)
            map[records[k].index] = type_of[k];
    *index_map = map;
    return runs;
}

#endif
