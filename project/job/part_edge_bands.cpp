/*
 * Keeps the band name and thickness of each of a part's four sides and moves them around the sides
 * when the piece is turned. Names and thicknesses are separate fields, so each turn is applied to
 * both groups in the same side order to keep the pairs together. rotated records the state, but
 * turn_forward and turn_backward do not touch it; their callers set it. Comparison, the empty test
 * and the description look at the names alone.
 */
#include "project/job/part_edge_bands.h"

#include "project/four_side_xml.h"
#include "project/side_turns.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

#include <utility>

t_part_edge_bands::t_part_edge_bands() : rotated(0) {}

t_part_edge_bands::t_part_edge_bands(const char* top, const char* left, const char* bottom, const char* right)
    : top_name(top), left_name(left), bottom_name(bottom), right_name(right), rotated(0)
{
}

t_part_edge_bands::t_part_edge_bands(const t_part_edge_bands& other)
    : top_name(other.top_name), left_name(other.left_name), bottom_name(other.bottom_name),
      right_name(other.right_name), top_thick(other.top_thick), left_thick(other.left_thick),
      bottom_thick(other.bottom_thick), right_thick(other.right_thick), rotated(other.rotated)
{
}

// Turns the copied sides whenever the flag is set, whatever other.rotated says: a source already
// turned is turned once more. The flag replaces the copied one.
t_part_edge_bands::t_part_edge_bands(const t_part_edge_bands& other, uint8_t rotated_flag)
    : t_part_edge_bands(other)
{
    rotated = rotated_flag;
    if (rotated_flag != 0)
        turn_forward();
}

t_part_edge_bands& t_part_edge_bands::operator=(const t_part_edge_bands& other)
{
    if (this == &other)
        return *this;
    top_name = other.top_name;
    left_name = other.left_name;
    bottom_name = other.bottom_name;
    right_name = other.right_name;
    top_thick = other.top_thick;
    left_thick = other.left_thick;
    bottom_thick = other.bottom_thick;
    right_thick = other.right_thick;
    rotated = other.rotated;
    return *this;
}

t_part_edge_bands::~t_part_edge_bands() = default;

// The name buffers move with their thicknesses; nothing is copied.
void t_part_edge_bands::turn_forward()
{
    turn_sides_forward(top_name.text, left_name.text, bottom_name.text, right_name.text);
    // Takes the sides in the same order as the line above; a different order would pair a name
    // with another side's thickness.
    turn_sides_forward(top_thick, left_thick, bottom_thick, right_thick);
}

void t_part_edge_bands::turn_backward()
{
    turn_sides_backward(top_name.text, left_name.text, bottom_name.text, right_name.text);
    turn_sides_backward(top_thick, left_thick, bottom_thick, right_thick);
}

void t_part_edge_bands::set_rotated(uint8_t flag)
{
    const bool turn = flag != 0;
    // Both flags are reduced to yes or no before comparing, so setting the same state twice turns
    // the sides once. This relies on the backward turn undoing the forward one.
    if (turn == (rotated != 0))
        return;
    if (turn)
        turn_forward();
    else
        turn_backward();
    rotated = turn ? 1 : 0;
}

void t_part_edge_bands::turn_back(uint8_t flag)
{
    // Unlike set_rotated, this does not look at the current state: two calls with 1 turn the sides
    // twice. With 0 the sides stay where they are and only the flag is cleared.
    if (flag != 0)
    {
        turn_backward();
        rotated = 1;
    }
    else
    {
        rotated = 0;
    }
}

void t_part_edge_bands::swap(t_part_edge_bands& other)
{
    // Exchanging the pointers passes each name buffer to the other object without copying text.
    std::swap(top_name.text, other.top_name.text);
    std::swap(left_name.text, other.left_name.text);
    std::swap(bottom_name.text, other.bottom_name.text);
    std::swap(right_name.text, other.right_name.text);
    std::swap(top_thick, other.top_thick);
    std::swap(left_thick, other.left_thick);
    std::swap(bottom_thick, other.bottom_thick);
    std::swap(right_thick, other.right_thick);
    std::swap(rotated, other.rotated);
}

bool t_part_edge_bands::equals(const t_part_edge_bands& other) const
{
    // Sides are matched by position, so the same four names moved round by a turn compare as
    // different. Thicknesses and rotated are ignored.
    return top_name.equals_nocase(other.top_name) && left_name.equals_nocase(other.left_name) &&
           bottom_name.equals_nocase(other.bottom_name) && right_name.equals_nocase(other.right_name);
}

bool t_part_edge_bands::differs(const t_part_edge_bands& other) const
{
    return !equals(other);
}

bool t_part_edge_bands::is_empty() const
{
    // A thickness without a name still counts as no band.
    return top_name.is_empty() && left_name.is_empty() && bottom_name.is_empty() && right_name.is_empty();
}

t_string t_part_edge_bands::describe(char separator) const
{
    // The separator is made a string so that it can be appended like the names. Empty names keep
    // their place: with ';' and only the left side named PVC the result is ";PVC;;".
    const char between[2] = {separator, '\0'};
    t_string text(top_name);
    text += between;
    text += left_name;
    text += between;
    text += bottom_name;
    text += between;
    text += right_name;
    return text;
}

int32_t t_part_edge_bands::write_xml(pugi::xml_node node) const
{
    const t_string* names[4] = {&top_name, &left_name, &bottom_name, &right_name};
    const t_measure* thicks[4] = {&top_thick, &left_thick, &bottom_thick, &right_thick};
    // The pointer arrays run top, left, bottom, right and share their index with the key tables,
    // so the orders have to agree here and in read_xml. rotated is not written.
    for (int side = 0; side < 4; ++side)
    {
        append_string_child(node, k_side_band_names[side], *names[side]);
        append_measure_child(node, k_side_thick_names[side], *thicks[side]);
    }
    return 1;
}

int32_t t_part_edge_bands::read_xml(pugi::xml_node node)
{
    t_string* names[4] = {&top_name, &left_name, &bottom_name, &right_name};
    t_measure* thicks[4] = {&top_thick, &left_thick, &bottom_thick, &right_thick};
    for (int side = 0; side < 4; ++side)
    {
        // A missing name leaves the held one, while a missing thickness is reset to the default
        // measure. rotated is left as it was, so the sides are taken as the file gives them.
        read_string_keep(node, k_side_band_names[side], *names[side]);
        read_measure_or(node, k_side_thick_names[side], *thicks[side], t_measure());
    }
    return 1;
}
