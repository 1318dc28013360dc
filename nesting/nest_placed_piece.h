#ifndef ZARN_NESTING_NEST_PLACED_PIECE_H
#define ZARN_NESTING_NEST_PLACED_PIECE_H

#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/point.h"
#include "geometry/polygon.h"
#include "nesting/raster/outline_kind.h"

#include <pugixml.hpp>

#include <cstdint>

// One part as placed on a nested sheet: its exact outline and holes in sheet
// coordinates, with the rotation, mirror flag and offset that put it there.
// Owns its outlines and holes; copies are deep. Drawing units, degrees.
struct TNestPlacedPiece
{
    uint8_t kind;        // t_outline_kind: 0 polygon, 1 circle
    t_polygon* polygon;  // placed outline of a polygon part
    t_circle* circle;    // placed outline of a circle part
    t_item_shape* holes; // [num_holes] placed holes
    int32_t num_holes;
    t_polygon* second_polygon; // copied along; the sheet builder leaves them empty
    t_circle* second_circle;
    uint8_t mirrored;
    int32_t rotation_index;  // the part's kept rotation used
    int32_t index;           // the part's index in the engine's part table
    int64_t UserDefinedData; // the part's value
    double offset_x;         // translation of the rotated (and mirrored) oriented outline onto the sheet
    double offset_y;
    t_point position; // where the layout evaluation put the part, normalised sheet frame

    TNestPlacedPiece();
    TNestPlacedPiece(const TNestPlacedPiece& other);
    TNestPlacedPiece& operator=(const TNestPlacedPiece& other);
    ~TNestPlacedPiece();

    // Frees outlines and holes; every field back to 0 or null.
    void Clear();

    // Mirror the outline and every hole (x to -x, resp. y to -y) and the offset.
    void MirrorX();
    void MirrorY();
    // Rotate the outline, every hole and the offset point about centre.
    void Rotate(const t_point& centre, double degrees);

    // Writes the "piece" contents below element. Always true.
    bool WriteXml(pugi::xml_node element) const;

  private:
    void CopyFrom(const TNestPlacedPiece& other);
};

#endif
