#ifndef ZARN_RECTANGULAR_PLACED_PIECE_H
#define ZARN_RECTANGULAR_PLACED_PIECE_H

#include <cstdint>

#include <pugixml.hpp>

// A piece placed on a sheet: it occupies x1 .. x2 along the sheet length and
// y1 .. y2 along its width (engine units, x1 <= x2, y1 <= y2).
struct TPlacedPiece
{
    int32_t x1, y1, x2, y2;
    int32_t length;  // x2 - x1
    int32_t width;   // y2 - y1
    uint8_t rotated; // 1 when turned relative to its demand record
    int32_t index;
    uint64_t id;

    TPlacedPiece() { Init(); }
    // Every field 0.
    void Init();
    // x1, x2 within rx1 .. rx2 and y1, y2 within ry1 .. ry2, bounds included.
    bool IsInside(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const;
    // Equal x1, y1, x2, y2.
    bool operator==(const TPlacedPiece& other) const;
    bool operator!=(const TPlacedPiece& other) const { return !(*this == other); }

    // Children "length", "width", "top_x", "top_y", "bottom_x", "bottom_y",
    // "rotated", "id" ("%d"; the id as its low 32 bits); true.
    bool WriteXml(pugi::xml_node element) const;
    // The same children: integers 0 when missing, "rotated" the digit value of the
    // text's first character (0 when missing or not a digit), "id" the written
    // value sign-extended to 64 bits (all bits set when missing); true.
    bool ReadXml(pugi::xml_node element);
};

#endif
