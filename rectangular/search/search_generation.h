#ifndef ZARN_RECTANGULAR_SEARCH_GENERATION_H
#define ZARN_RECTANGULAR_SEARCH_GENERATION_H

#include <cstdint>
#include <cstdlib>

// One generation of the guillotine searches (edge to edge, multiple stages)
// over a population of count slots: each parent j (j < parents) breeds the
// child in slot count - 1 - j (breed(child, parent, j)), which is decoded;
// a child better than best is kept (keep_best(child)); a child better than
// an elite parent (j < elite) replaces it. Then the slots elite .. count -
// elite - 1 are sorted with compare (a qsort comparator on T*). Returns true
// when best improved.
template <typename T, typename Breed, typename Decode, typename Better, typename KeepBest>
bool BreedGeneration(T** slots, int32_t count, int32_t parents, int32_t elite, const T& best, Breed breed,
                     Decode decode, Better better, KeepBest keep_best,
                     int (*compare)(const void*, const void*))
{
    bool improved = false;
    for (int32_t j = 0; j < parents; ++j)
    {
        T& child = *slots[count - 1 - j];
        breed(child, *slots[j], j);
        decode(child);
        if (better(child, best))
        {
            keep_best(child);
            improved = true;
        }
        if (j < elite && better(child, *slots[j]))
            slots[j]->CopyFrom(child);
    }
    if (count - 2 * elite > 0)
        std::qsort(slots + elite, static_cast<size_t>(count - 2 * elite), sizeof(T*), compare);
    return improved;
}

#endif
