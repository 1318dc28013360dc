#ifndef ZARN_PROJECT_NEST_PART_H
#define ZARN_PROJECT_NEST_PART_H

#include "geometry/item_shape.h"
#include "geometry/point.h"
#include "geometry/shape.h"
#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

struct t_list;
struct t_part;
struct t_parts_list;

// One part placed on a true-shape layout: its outline and holes as placed,
// in sheet coordinates and drawing units, with the rotation (degrees) and
// offset the engine applied. Owns main_shape's geometry, holes (one new[]
// block of num_holes records, null exactly when num_holes is 0) and its
// strings; copies are deep. inside_other_part is derived: only
// t_nest_sheet::count_parts_in_holes sets it. index points into the
// controller's parts list (-1 none, also for a part added by hand); callers
// go through get_part and is_part, which check it.
struct t_nest_part
{
    t_shape main_shape;
    double rotated_angle;
    uint8_t mirrored;
    t_string label;
    t_string customer;
    double rotation_step; // the part's, copied when placed; read, never written
    int32_t color;        // 0x00BBGGRR
    int32_t inside_other_part;
    double offset_x;
    double offset_y;
    t_item_shape* holes;
    int32_t num_holes;
    int32_t index;

    // Empty outline, no holes, angles and offsets 0, mirrored 1, empty texts,
    // white, inside_other_part 0, index -1.
    t_nest_part();
    t_nest_part(const t_nest_part& other);
    // Every field, holes and outline deep; assigning a part to itself does nothing.
    t_nest_part& operator=(const t_nest_part& other);
    ~t_nest_part();

    // Outlines equal within tol, as many holes, customer and label equal
    // without regard to case, colours equal, rotated_angle and rotation_step
    // within tol, mirrored equal, holes equal one by one in order. Offsets,
    // inside_other_part and index are not compared.
    bool equals(const t_nest_part& other, double tol) const;

    // Move and turn (counter-clockwise, about centre) the outline and every
    // hole. rotate changes neither rotated_angle nor any bounding box.
    void translate(double dx, double dy);
    void rotate(const t_point& centre, double angle);

    // Hand edits of a placed part, which keep rotated_angle the part's turn
    // on the sheet (in [0, 360)) and its boxes those of its outlines.
    // turn_by_hand turns it about centre by angle, in the sense of rotate,
    // and adds angle to rotated_angle. place_by_hand turns it about its
    // outline's reference point to rotation_angle, then moves it so that its
    // outline's box has its minimum corner at (min_x, min_y).
    void turn_by_hand(const t_point& centre, double angle);
    void place_by_hand(double min_x, double min_y, double rotation_angle);

    // The part at index copied into out; false, and out untouched, when index
    // lies outside the list.
    bool get_part(const t_parts_list& parts, t_part& out) const;
    // The part at index equals part in everything but quantity; false when
    // index lies outside the list.
    bool is_part(const t_part& part, const t_parts_list& parts) const;

    // Makes the part's outline from the shape editor's entries (a t_list of
    // t_shape_list_entry): the outline with the largest box becomes
    // main_shape, copies of the others the holes, in list order; the old
    // holes stay when there are no others. Nothing changes for a list without
    // an outline of some area. Returns 1.
    int32_t set_shape_from_list(const t_list& entries);

    // Children "main_shape", "offset_x", "offset_y", "rotated_angle",
    // "mirrored", "label", "customer", "index", "color", "holes". The reader
    // also takes "rotation_step" and "inside_other_part", which are not
    // written; it reads the outline only when present, mirrored as the digit
    // of its first character (0 when missing), missing texts as they were.
    // Each returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);
};

#endif
