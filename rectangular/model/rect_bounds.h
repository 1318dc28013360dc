#ifndef ZARN_RECTANGULAR_RECT_BOUNDS_H
#define ZARN_RECTANGULAR_RECT_BOUNDS_H

#include <cstdint>

// True when x1 and x2 both lie in rx1 .. rx2 and y1 and y2 both lie in ry1 .. ry2,
// bounds included.
inline bool CornersWithin(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rx1, int32_t ry1,
                          int32_t rx2, int32_t ry2)
{
    return x1 >= rx1 && x1 <= rx2 && x2 >= rx1 && x2 <= rx2 && y1 >= ry1 && y1 <= ry2 && y2 >= ry1 &&
           y2 <= ry2;
}

#endif
