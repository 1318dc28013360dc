/*
 * Holds four side values of a part, turns them with the piece and compares and stores them. The
 * sides pass in the order top, left, bottom, right to the turning and XML helpers; they share one
 * type, so a mixed-up pair would still compile. The rotated flag is bookkeeping beside the values:
 * no method reads it to decide whether to turn.
 */
#include "project/job/grinding.h"

#include "project/four_side_xml.h"
#include "project/side_turns.h"

#include <pugixml.hpp>

#include <utility>

namespace
{
const double k_side_tolerance = 1e-6;
} // namespace

t_grinding::t_grinding() : rotated(0) {}

t_grinding::t_grinding(const t_measure& top_value, const t_measure& left_value, const t_measure& bottom_value,
                       const t_measure& right_value)
    : top(top_value), left(left_value), bottom(bottom_value), right(right_value), rotated(0)
{
}

t_grinding::t_grinding(const char* top_text, const char* left_text, const char* bottom_text,
                       const char* right_text)
    : rotated(0)
{
    top.parse(top_text);
    left.parse(left_text);
    bottom.parse(bottom_text);
    right.parse(right_text);
}

t_grinding::t_grinding(const t_grinding& other)
    : top(other.top), left(other.left), bottom(other.bottom), right(other.right), rotated(other.rotated)
{
}

t_grinding::t_grinding(const t_grinding& other, uint8_t rotated_flag)
    : top(other.top), left(other.left), bottom(other.bottom), right(other.right), rotated(rotated_flag)
{
    // The copied values are turned as they stand, so copying an already turned other with the flag
    // set turns them a second time.
    if (rotated_flag != 0)
        turn_sides_forward(top, left, bottom, right);
}

t_grinding& t_grinding::operator=(const t_grinding& other)
{
    if (this == &other)
        return *this;
    top = other.top;
    left = other.left;
    bottom = other.bottom;
    right = other.right;
    rotated = other.rotated;
    return *this;
}

t_grinding::~t_grinding() = default;

void t_grinding::set_rotated(uint8_t flag)
{
    // Flag 0 clears rotated but leaves the sides where they are; to move them back, turn_back
    // needs a nonzero flag.
    if (flag != 0)
        turn_sides_forward(top, left, bottom, right);
    rotated = flag;
}

void t_grinding::turn_back(uint8_t flag)
{
    if (flag != 0)
        turn_sides_backward(top, left, bottom, right);
    // Records the argument, not the position reached: turn_back(1) turns the sides backward and
    // leaves rotated at 1.
    rotated = flag;
}

void t_grinding::swap(t_grinding& other)
{
    std::swap(top, other.top);
    std::swap(left, other.left);
    std::swap(bottom, other.bottom);
    std::swap(right, other.right);
    std::swap(rotated, other.rotated);
}

bool t_grinding::equals(const t_grinding& other) const
{
    // Sides are compared place by place, so a turned copy differs unless its sides happen to
    // match. Closeness does not chain: 0 equals 0.0000008 and that equals 0.0000016, yet 0 and
    // 0.0000016 differ.
    return top.equals(other.top, k_side_tolerance) && left.equals(other.left, k_side_tolerance) &&
           bottom.equals(other.bottom, k_side_tolerance) && right.equals(other.right, k_side_tolerance);
}

bool t_grinding::differs(const t_grinding& other) const
{
    return !equals(other);
}

bool t_grinding::is_empty() const
{
    // Uses no tolerance, unlike equals: a side of 0.0000005 equals a zero one but makes the record
    // non-empty.
    return top.to_double() == 0.0 && left.to_double() == 0.0 && bottom.to_double() == 0.0 &&
           right.to_double() == 0.0;
}

int32_t t_grinding::write_xml(pugi::xml_node node) const
{
    // The sides are written as they currently stand, turned or not, and the file does not tell
    // which.
    write_side_measures(node, top, left, bottom, right);
    return 1;
}

int32_t t_grinding::read_xml(pugi::xml_node node)
{
    return read_side_measures(node, top, left, bottom, right) ? 1 : 0;
}
