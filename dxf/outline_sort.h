#ifndef ZARN_DXF_OUTLINE_SORT_H
#define ZARN_DXF_OUTLINE_SORT_H

#include <cstddef>
#include <cstdint>
#include <vector>

class t_containment_index;

// The outer outlines of an import in the order they become parts, each with
// its direct holes: outline k holds holes[hole_starts[k]] up to
// holes[hole_starts[k + 1]], in rising number (contours before circles).
// Items are numbered as the containment index numbers them.
struct t_outline_order
{
    std::vector<int32_t> outlines;
    std::vector<size_t> hole_starts;
    std::vector<int32_t> holes;
};

// Sorts every item of the index into outer outlines and holes, in passes
// over the items in rising number. An item that lies in no other item still
// to sort on its layer becomes an outline when its pass reaches it, and
// takes as its holes every item still to sort that lies inside it, on its
// layer unless allow_mix_layers is 1, and in nothing else still to sort on
// the hole's own layer (the holes taken with it counting as still to sort).
// An island in a hole is left for a later pass. A pass that takes nothing
// (items that only test as inside each other) makes every item left an
// outline of its own.
//
// Each item leaves the sort once, and an item's search for what it lies in
// goes on where it stopped, so a nesting level costs what its own items
// cost. Takes every item of index; order is filled from empty.
void sort_into_outlines(t_containment_index& index, uint32_t allow_mix_layers, t_outline_order& order);

#endif
