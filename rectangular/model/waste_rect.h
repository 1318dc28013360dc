#ifndef ZARN_RECTANGULAR_WASTE_RECT_H
#define ZARN_RECTANGULAR_WASTE_RECT_H

#include <cstdint>
#include <cstdio>

#include <pugixml.hpp>

// A free (waste) rectangle of a sheet layout, x1 .. x2 by y1 .. y2 in engine units.
// The fields after width are maintained by the searches.
struct TWasteRect
{
    int32_t x1, y1, x2, y2;
    int32_t length, width;
    int32_t stage;   // multi-stage type
    uint8_t strip;   // multi-stage type
    int32_t top_cut; // indices into the layout's cut list, -1 none
    int32_t left_cut;
    int32_t bottom_cut;
    int32_t right_cut;
    int32_t source_rect; // free rectangle it was split from, -1 none

    TWasteRect() { Init(); }
    // The free rectangle of a whole sheet of length by width, as a sheet's
    // layout starts and as the fit and grain rules test a piece on it.
    static TWasteRect WholeSheet(int32_t length, int32_t width);
    // Every field 0, source_rect -1.
    void Init();
    // x1, x2 within rx1 .. rx2 and y1, y2 within ry1 .. ry2, bounds included.
    bool IsInside(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const;
    // Equal x1, y1, x2, y2.
    bool operator==(const TWasteRect& other) const;
    bool operator!=(const TWasteRect& other) const { return !(*this == other); }

    // Children "length", "width", "top_x", "top_y", "bottom_x", "bottom_y" ("%d"); true.
    bool WriteXml(pugi::xml_node element) const;
    // Reads nothing: a free rectangle is not read back from files. True.
    bool ReadXml(pugi::xml_node element);
    // "topX = %d topY = %d BottomX = %d BottomY = %d W = %d H = %d\n" (the last two
    // are length and width).
    void Dump(FILE* file) const;
};

#endif
