/*
 * Holds the data of a bar piece, compares it, turns it into a part and stores it as XML. Two pairs
 * of end angles run through the code: original_a1 and original_a2 link the piece to its part in
 * matches_part and to_part, while a1 and a2, with the rotation fields, tell one piece from another
 * in equals. The XML carries both pairs, so both comparisons still work on a piece read back.
 */
#include "project/results/bar_piece.h"

#include "geometry/tolerance.h"
#include "geometry/xml_text.h"
#include "project/job/item_kind.h"
#include "project/job/part.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

#include <utility>

namespace
{
// Shared by the constructor and read_xml, so an angle missing from a file reads as the angle of a
// new piece.
const double k_square_cut = 90.0;
const int32_t k_color_white = 0xFFFFFF;
const double k_angle_tolerance = 1e-6;
} // namespace

t_bar_piece::t_bar_piece()
    : original_a1(k_square_cut), original_a2(k_square_cut), a1(k_square_cut), a2(k_square_cut), rotated_ox(0),
      rotated_oy(0), rotated_oz(0), priority(0), row_index(-1), id(-1), color(k_color_white)
{
}

t_bar_piece::~t_bar_piece() = default;

void t_bar_piece::swap(t_bar_piece& other)
{
    // A field added to the type must be added here too, or it would stay behind when two pieces
    // trade places.
    std::swap(length, other.length);
    label.swap(other.label);
    std::swap(original_a1, other.original_a1);
    std::swap(original_a2, other.original_a2);
    std::swap(a1, other.a1);
    std::swap(a2, other.a2);
    std::swap(rotated_ox, other.rotated_ox);
    std::swap(rotated_oy, other.rotated_oy);
    std::swap(rotated_oz, other.rotated_oz);
    customer.swap(other.customer);
    std::swap(priority, other.priority);
    std::swap(row_index, other.row_index);
    std::swap(id, other.id);
    std::swap(color, other.color);
    std::swap(start_x, other.start_x);
}

bool t_bar_piece::equals(const t_bar_piece& other) const
{
    // priority, row_index, id, start_x and the original angles take no part, so pieces that differ
    // only there are equal.
    return length == other.length && label.equals_nocase(other.label) &&
           customer.equals_nocase(other.customer) && is_equal(a1, other.a1, k_angle_tolerance) &&
           is_equal(a2, other.a2, k_angle_tolerance) && rotated_ox == other.rotated_ox &&
           rotated_oy == other.rotated_oy && rotated_oz == other.rotated_oz && color == other.color;
}

bool t_bar_piece::matches_part(const t_part& part) const
{
    // With original_a1 45 and a1 90, a part whose angle_1 is 45 can match and one with 90 cannot.
    return length == part.length && label.equals_nocase(part.label) &&
           customer.equals_nocase(part.customer) && is_equal(original_a1, part.angle_1, k_angle_tolerance) &&
           is_equal(original_a2, part.angle_2, k_angle_tolerance) && color == part.color;
}

void t_bar_piece::to_part(t_part& out) const
{
    out.length = length;
    // The width is cleared so that none is left over from an earlier use of out.
    out.width = t_measure();
    out.quantity = 1;
    out.label = label;
    out.customer = customer;
    out.row_index = row_index;
    out.angle_1 = original_a1;
    out.angle_2 = original_a2;
    out.use_it = 1;
    out.kind = k_item_bar;
}

int32_t t_bar_piece::write_xml(pugi::xml_node node) const
{
    // row_index is not written, and read_xml leaves it alone, so a new piece still has -1 after
    // reading.
    append_measure_child(node, "length", length);
    append_real_child(node, "a1", a1);
    append_real_child(node, "original_a1", original_a1);
    append_real_child(node, "a2", a2);
    append_real_child(node, "original_a2", original_a2);
    append_int_child(node, "rotated_ox", rotated_ox);
    append_int_child(node, "rotated_oy", rotated_oy);
    append_int_child(node, "rotated_oz", rotated_oz);
    append_int_child(node, "priority", priority);
    append_string_child(node, "label", label);
    append_string_child(node, "customer", customer);
    append_int_child(node, "color", color);
    append_int_child(node, "id", id);
    append_measure_child(node, "start_x", start_x);
    return 1;
}

int32_t t_bar_piece::read_xml(pugi::xml_node node)
{
    read_measure_or(node, "length", length, t_measure());
    read_string_keep(node, "label", label);
    read_string_keep(node, "customer", customer);
    priority = read_int_or(node, "priority", 0);
    rotated_ox = read_digit_or_zero(node, "rotated_ox");
    rotated_oy = read_digit_or_zero(node, "rotated_oy");
    rotated_oz = read_digit_or_zero(node, "rotated_oz");
    // Each angle falls back on its own: a file with an a1 of 45 and no original_a1 gives 45 and
    // 90.
    a1 = read_real_or(node, "a1", k_square_cut);
    original_a1 = read_real_or(node, "original_a1", k_square_cut);
    a2 = read_real_or(node, "a2", k_square_cut);
    original_a2 = read_real_or(node, "original_a2", k_square_cut);
    color = read_int_or(node, "color", k_color_white);
    id = read_int_or(node, "id", -1);
    read_measure_or(node, "start_x", start_x, t_measure());
    return 1;
}
