#ifndef ZARN_DXF_DXF_NEAR_INDEX_H
#define ZARN_DXF_DXF_NEAR_INDEX_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>

// Items of a DXF import found by a few numbers each (the coordinates of the
// points that place a piece or a circle), so that the items whose every
// number lies within reach of a given item's are found without comparing
// every pair. Each number falls in a cell twice the reach wide; a search
// looks at the cells that a number within reach may fall in (two, rarely
// three, per number). It may also name items that are not near, and one item
// more than once: the caller tests what it is given. Finite numbers only, at
// most k_most_numbers of them, the same count for every item. Drawing units;
// one import on one thread. Not copyable.
class t_dxf_near_index
{
  public:
    static constexpr size_t k_most_numbers = 6;

    // reach: positive and finite.
    explicit t_dxf_near_index(double reach);
    // The reach that finds every two points the linking test takes as within
    // linking_distance (a finite number of 0 or more) of each other.
    static double linking_reach(double linking_distance);
    t_dxf_near_index(const t_dxf_near_index&) = delete;
    t_dxf_near_index& operator=(const t_dxf_near_index&) = delete;

    void add(int32_t item, const double* numbers, size_t count);
    // Calls visit(item) for the items added whose numbers may each lie within
    // reach of numbers.
    template <typename Visit> void visit_near(const double* numbers, size_t count, Visit visit) const;

  private:
    // The cells a number within reach of number may fall in; their count.
    size_t cells_around(double number, double* cells) const;
    double cell_of(double number) const;
    static uint64_t mix(uint64_t hash, double cell);

    double reach;
    double cell_size;
    std::unordered_multimap<uint64_t, int32_t> items; // by the hash of their cells
};

template <typename Visit>
void t_dxf_near_index::visit_near(const double* numbers, size_t count, Visit visit) const
{
    if (count == 0 || count > k_most_numbers)
        return;
    // Three cells at most per number; every combination of them is looked up.
    double cells[k_most_numbers][3];
    size_t sizes[k_most_numbers];
    for (size_t k = 0; k < count; ++k)
        sizes[k] = cells_around(numbers[k], cells[k]);
    size_t at[k_most_numbers] = {};
    for (;;)
    {
        uint64_t hash = 0;
        for (size_t k = 0; k < count; ++k)
            hash = mix(hash, cells[k][at[k]]);
        const auto found = items.equal_range(hash);
        for (auto it = found.first; it != found.second; ++it)
            visit(it->second);
        size_t k = 0;
        while (k < count && ++at[k] == sizes[k])
            at[k++] = 0;
        if (k == count)
            return;
    }
}

#endif
