#include "project/results/placed_piece.h"

#include "geometry/xml_text.h"
#include "project/job/part.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

namespace
{
const int32_t k_color_white = 0xFFFFFF;
// What a piece without "allow_rotation" reads: the code of a part whose
// rotation follows the grain, in the piece's byte.
const int32_t k_rotation_follows_grain = static_cast<uint8_t>(k_rotation_by_grain);

// The byte of a stored allow_rotation: -1 .. -128 are the byte patterns of
// the part's negative codes, so -1 and 255 read the same; larger values are
// held at 255.
uint8_t rotation_byte(int32_t value)
{
    if (value < INT8_MIN)
        return static_cast<uint8_t>(INT8_MIN);
    if (value > UINT8_MAX)
        return UINT8_MAX;
    return static_cast<uint8_t>(value);
}
} // namespace

int32_t t_placed_piece::write_xml(pugi::xml_node node) const
{
    append_measure_child(node, "length", length);
    append_measure_child(node, "width", width);
    append_measure_child(node, "top_x", top.x);
    append_measure_child(node, "top_y", top.y);
    append_measure_child(node, "bottom_x", bottom.x);
    append_measure_child(node, "bottom_y", bottom.y);
    append_int_child(node, "allow_rotation", allow_rotation);
    append_int_child(node, "rotated", rotated);
    append_string_child(node, "label", label);
    append_string_child(node, "customer", customer);
    append_int_child(node, "color", color);
    append_int_child(node, "row_index", row_index);
    return 1;
}

int32_t t_placed_piece::write_xml_full(pugi::xml_node node) const
{
    append_measure_child(node, "length", length);
    append_measure_child(node, "width", width);
    append_measure_child(node, "top_x", top.x);
    append_measure_child(node, "top_y", top.y);
    append_measure_child(node, "bottom_x", bottom.x);
    append_measure_child(node, "bottom_y", bottom.y);
    append_int_child(node, "grain", grain);
    append_int_child(node, "allow_rotation", allow_rotation);
    append_int_child(node, "rotated", rotated);
    append_int_child(node, "manually_rotated", manually_rotated);
    append_string_child(node, "label", label);
    append_string_child(node, "customer", customer);
    edge_band.write_xml(node.append_child("edge_band"));
    grinding.write_xml(node.append_child("grinding"));
    append_int_child(node, "color", color);
    append_int_child(node, "row_index", row_index);
    return 1;
}

int32_t t_placed_piece::read_xml(pugi::xml_node node)
{
    read_measure_or(node, "length", length, t_measure());
    read_measure_or(node, "width", width, t_measure());
    read_measure_or(node, "top_x", top.x, t_measure());
    read_measure_or(node, "top_y", top.y, t_measure());
    read_measure_or(node, "bottom_x", bottom.x, t_measure());
    read_measure_or(node, "bottom_y", bottom.y, t_measure());
    read_string_keep(node, "label", label);
    read_string_keep(node, "customer", customer);
    // Whole integers: a grain of -1 and an allow_rotation of 255 must come
    // back as they were written, or the piece no longer matches its part.
    grain = clamp_to_signed_byte(read_int_or(node, "grain", 0));
    allow_rotation = rotation_byte(read_int_or(node, "allow_rotation", k_rotation_follows_grain));
    rotated = read_digit_or_zero(node, "rotated");
    manually_rotated = read_digit_or_zero(node, "manually_rotated");
    const pugi::xml_node band_node = node.child("edge_band");
    if (band_node)
        edge_band.read_xml(band_node);
    const pugi::xml_node grinding_node = node.child("grinding");
    if (grinding_node)
        grinding.read_xml(grinding_node);
    color = read_int_or(node, "color", k_color_white);
    row_index = read_int_or(node, "row_index", -1);
    return 1;
}
