/*
 * Holds one placed outline, polygon or circle, with its holes, an optional second outline and an
 * offset, and owns all of these shapes. CopyFrom and Clear carry the ownership for construction,
 * assignment and destruction. Mirroring and rotating change the main outline and holes in place
 * and take the offset along.
 */
#include "nesting/nest_placed_piece.h"

#include "geometry/xml_text.h"
#include "nesting/owned_copies.h"

TNestPlacedPiece::TNestPlacedPiece()
    : kind(k_outline_polygon), polygon(nullptr), circle(nullptr), holes(nullptr), num_holes(0),
      second_polygon(nullptr), second_circle(nullptr), mirrored(0), rotation_index(0), index(0),
      UserDefinedData(0), offset_x(0.0), offset_y(0.0), position()
{
}

// Delegating to the default constructor nulls the pointers first; the object then counts as
// constructed, so the destructor still runs if a copy throws.
TNestPlacedPiece::TNestPlacedPiece(const TNestPlacedPiece& other) : TNestPlacedPiece()
{
    CopyFrom(other);
}

TNestPlacedPiece& TNestPlacedPiece::operator=(const TNestPlacedPiece& other)
{
    // Without this test, self-assignment would free the very shapes CopyFrom is about to read.
    if (this != &other)
    {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

TNestPlacedPiece::~TNestPlacedPiece()
{
    Clear();
}

void TNestPlacedPiece::Clear()
{
    delete polygon;
    delete circle;
    delete[] holes;
    delete second_polygon;
    delete second_circle;
    polygon = nullptr;
    circle = nullptr;
    holes = nullptr;
    second_polygon = nullptr;
    second_circle = nullptr;
    kind = k_outline_polygon;
    num_holes = 0;
    mirrored = 0;
    rotation_index = 0;
    index = 0;
    UserDefinedData = 0;
    offset_x = 0.0;
    offset_y = 0.0;
    position = t_point();
}

// Overwrites the pointers without freeing them, so the piece must be empty on entry, either newly
// constructed or just cleared.
void TNestPlacedPiece::CopyFrom(const TNestPlacedPiece& other)
{
    kind = other.kind;
    polygon = CopyOwned(other.polygon);
    circle = CopyOwned(other.circle);
    // Set before the array copy, which takes it as length; a null source array gives 0 whatever
    // count it carries.
    num_holes = other.holes ? other.num_holes : 0;
    holes = CopyOwnedArray(other.holes, num_holes);
    second_polygon = CopyOwned(other.second_polygon);
    second_circle = CopyOwned(other.second_circle);
    mirrored = other.mirrored;
    rotation_index = other.rotation_index;
    index = other.index;
    UserDefinedData = other.UserDefinedData;
    offset_x = other.offset_x;
    offset_y = other.offset_y;
    position = other.position;
}

void TNestPlacedPiece::MirrorX()
{
    if (polygon)
        polygon->mirror_x();
    if (circle)
        circle->mirror_x();
    for (int32_t h = 0; holes && h < num_holes; h++)
        holes[h].mirror_x();
    offset_x = -offset_x;
}

void TNestPlacedPiece::MirrorY()
{
    if (polygon)
        polygon->mirror_y();
    if (circle)
        circle->mirror_y();
    for (int32_t h = 0; holes && h < num_holes; h++)
        holes[h].mirror_y();
    offset_y = -offset_y;
}

void TNestPlacedPiece::Rotate(const t_point& centre, double degrees)
{
    if (polygon)
        polygon->rotate(centre, degrees);
    if (circle)
        circle->rotate(centre, degrees);
    for (int32_t h = 0; holes && h < num_holes; h++)
        holes[h].rotate(centre, degrees);
    // The offset turns as a point about the given centre: with centre (10, 0) and 180 degrees, (0,
    // 0) becomes (20, 0).
    t_point offset(offset_x, offset_y);
    offset.rotate(centre, degrees);
    offset_x = offset.x;
    offset_y = offset.y;
}

bool TNestPlacedPiece::WriteXml(pugi::xml_node element) const
{
    pugi::xml_node main_shape = element.append_child("main_shape");
    // A circle kind without a circle falls back to the polygon; with neither, main_shape stays
    // empty.
    if (kind == k_outline_circle && circle)
        circle->write_xml(main_shape.append_child("circle"));
    else if (polygon)
        polygon->write_xml(main_shape.append_child("polygon"));
    append_real_child(element, "offset_x", offset_x);
    append_real_child(element, "offset_y", offset_y);
    append_int_child(element, "rotation_index", rotation_index);
    append_int_child(element, "mirrored", mirrored);
    append_int_child(element, "index", index);
    pugi::xml_node holes_node = element.append_child("holes");
    append_int_child(holes_node, "count", num_holes);
    for (int32_t h = 0; holes && h < num_holes; h++)
        holes[h].shape.write_xml(holes_node.append_child("hole"));
    return true;
}
