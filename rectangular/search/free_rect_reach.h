#ifndef ZARN_RECTANGULAR_FREE_RECT_REACH_H
#define ZARN_RECTANGULAR_FREE_RECT_REACH_H

#include <cstdint>
#include <utility>
#include <vector>

#include "rectangular/model/waste_rect.h"

// Whether any free rectangle of a decode is at least a given length and
// width: a piece larger than every rectangle in one of its extents fits
// none of them, whatever the margins and the other rules say. Once a sheet
// is full, most of the order's positions are such pieces; answering them
// here instead of trying every rectangle keeps a decode in proportion to
// its placements. Holds the rectangles that no other one covers in both
// extents (longest first, widths rising); Build takes them again after the
// free rectangles changed. Sizes in engine units.
struct TFreeRectReach
{
    // False until Build, and again after Forget: Holds must not be asked then.
    bool valid = false;

    // The reach of rects[0 .. count) as they stand.
    void Build(const TWasteRect* rects, int32_t count);
    // The free rectangles changed: the reach is stale.
    void Forget() { valid = false; }
    // True when some rectangle has length >= length and width >= width.
    bool Holds(int64_t length, int64_t width) const;

  private:
    std::vector<std::pair<int32_t, int32_t>> frontier; // (length, width)
};

#endif
