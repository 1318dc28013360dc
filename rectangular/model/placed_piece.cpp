/*
 * Holds the basic operations of a placed rectangle: reset, containment, equality and the XML round
 * trip. WriteXml and ReadXml must agree on the child names, and the index takes no part in either.
 */
#include "rectangular/model/placed_piece.h"

#include "geometry/xml_text.h"
#include "rectangular/model/rect_bounds.h"
#include "rectangular/model/rect_xml.h"

void TPlacedPiece::Init()
{
    x1 = y1 = x2 = y2 = 0;
    length = width = 0;
    rotated = 0;
    index = 0;
    id = 0;
}

bool TPlacedPiece::IsInside(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const
{
    return CornersWithin(x1, y1, x2, y2, rx1, ry1, rx2, ry2);
}

bool TPlacedPiece::operator==(const TPlacedPiece& other) const
{
    return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
}

bool TPlacedPiece::WriteXml(pugi::xml_node element) const
{
    AppendRectChildren(element, length, width, x1, y1, x2, y2);
    append_int_child(element, "rotated", static_cast<int8_t>(rotated));
    append_int_child(element, "id", IdLow32(id));
    return true;
}

bool TPlacedPiece::ReadXml(pugi::xml_node element)
{
    // Sizes and corners are read independently and not checked against each other, so length can
    // differ from x2 - x1 if the file says so.
    length = read_int_or(element, "length", 0);
    width = read_int_or(element, "width", 0);
    x1 = read_int_or(element, "top_x", 0);
    y1 = read_int_or(element, "top_y", 0);
    x2 = read_int_or(element, "bottom_x", 0);
    y2 = read_int_or(element, "bottom_y", 0);
    rotated = read_digit_or_zero(element, "rotated");
    // An id with low half 0xFFFFFFFE is written as -2 and comes back as 0xFFFFFFFFFFFFFFFE.
    id = static_cast<uint64_t>(static_cast<int64_t>(read_int_or(element, "id", -1)));
    return true;
}
