#ifndef ZARN_RECTANGULAR_RECT_RELATIONS_H
#define ZARN_RECTANGULAR_RECT_RELATIONS_H

#include <cstdint>

#include "rectangular/model/cut_line.h"
#include "rectangular/model/waste_rect.h"

// Relations between the records of a sheet layout, in engine units. No run of
// the engine asks them; they are kept for layout tools.

// Whether cuts a and b lie on one line (both horizontal at the same y, or both
// vertical at the same x) and are separated by nothing but the crossing cut:
// crossing runs across that line where one of them ends, and that end plus the
// crossing cut's thickness is where the other starts.
bool CutsJoinAcrossCut(const TCutLine& a, const TCutLine& b, const TCutLine& crossing);

// Orders free rectangles by how many of their two sides (length, width) lie
// below threshold, the rectangle with fewer such sides first: -1 when a has
// fewer, 1 when it has more, 0 when both have as many.
int32_t CompareBySidesBelow(const TWasteRect& a, const TWasteRect& b, int32_t threshold);

// Whether two rectangles (any records with x1, y1, x2, y2) overlap: the
// distance of their centres is below half the sum of their extents along both
// axes. Rectangles that only touch do not overlap.
template <typename A, typename B> bool OverlapByCentres(const A& a, const B& b)
{
    // Doubled centres and extents keep the test in integers.
    const int64_t dx = static_cast<int64_t>(a.x1) + a.x2 - b.x1 - b.x2;
    const int64_t dy = static_cast<int64_t>(a.y1) + a.y2 - b.y1 - b.y2;
    const int64_t sum_x = static_cast<int64_t>(a.x2) - a.x1 + b.x2 - b.x1;
    const int64_t sum_y = static_cast<int64_t>(a.y2) - a.y1 + b.y2 - b.y1;
    return (dx < 0 ? -dx : dx) < sum_x && (dy < 0 ? -dy : dy) < sum_y;
}

#endif
