#ifndef ZARN_RECTANGULAR_CUT_LINE_H
#define ZARN_RECTANGULAR_CUT_LINE_H

#include <cstdint>
#include <cstdio>

#include <pugixml.hpp>

// A guillotine cut: the segment (x1, y1)-(x2, y2) in engine units and the
// material the saw takes after it: a vertical cut at x occupies x .. x + thickness,
// a horizontal cut at y occupies y .. y + thickness.
struct TCutLine
{
    int32_t x1, y1, x2, y2;
    int32_t thickness;
    int32_t stage;
    int32_t spare;     // 0 after Init, only copied
    int32_t cut_count; // maintained by the searches

    TCutLine() { Init(); }
    // Every field 0.
    void Init();
    bool IsHorizontal() const { return y1 == y2; }
    bool IsVertical() const { return x1 == x2; }
    // x1, x2 within rx1 .. rx2 and y1, y2 within ry1 .. ry2, bounds included.
    bool IsInside(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const;
    // True when the cut runs strictly inside the rectangle across one axis while
    // lying within it (bounds included) along the other.
    bool CrossesInterior(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const;
    // Equal x1, y1, x2, y2 and thickness.
    bool operator==(const TCutLine& other) const;
    bool operator!=(const TCutLine& other) const { return !(*this == other); }
    // A cut has no file form: both write and read nothing and return true.
    bool WriteXml(pugi::xml_node element) const;
    bool ReadXml(pugi::xml_node element);
    // "topX = %d topY = %d BottomX = %d BottomY = %d thick = %d\n".
    void Dump(FILE* file) const;
};

#endif
