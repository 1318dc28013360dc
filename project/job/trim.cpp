/*
 * Keeps four side margins as one value that can be copied, exchanged, compared and stored as XML.
 * Comparing two trims allows a tolerance, but the test for emptiness does not. Reading a record
 * first chooses between two layouts and then fills the same four fields from either.
 */
#include "project/job/trim.h"

#include "project/four_side_xml.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

#include <utility>

namespace
{
const double k_side_tolerance = 1e-6;
} // namespace

t_trim::t_trim() = default;

t_trim::t_trim(const t_measure& top_value, const t_measure& left_value, const t_measure& bottom_value,
               const t_measure& right_value)
    : top(top_value), left(left_value), bottom(bottom_value), right(right_value)
{
}

t_trim::t_trim(const char* top_text, const char* left_text, const char* bottom_text, const char* right_text)
{
    top.parse(top_text);
    left.parse(left_text);
    bottom.parse(bottom_text);
    right.parse(right_text);
}

t_trim::t_trim(const t_trim& other) = default;

t_trim& t_trim::operator=(const t_trim& other)
{
    if (this == &other)
        return *this;
    top = other.top;
    left = other.left;
    bottom = other.bottom;
    right = other.right;
    return *this;
}

t_trim::~t_trim() = default;

void t_trim::set_all(const t_measure& value)
{
    // value may be one of this trim's own sides: each assignment writes that same value, so it
    // stays intact to the end.
    top = value;
    left = value;
    bottom = value;
    right = value;
}

void t_trim::swap(t_trim& other)
{
    std::swap(top, other.top);
    std::swap(left, other.left);
    std::swap(bottom, other.bottom);
    std::swap(right, other.right);
}

bool t_trim::equals(const t_trim& other) const
{
    return top.equals(other.top, k_side_tolerance) && left.equals(other.left, k_side_tolerance) &&
           bottom.equals(other.bottom, k_side_tolerance) && right.equals(other.right, k_side_tolerance);
}

bool t_trim::differs(const t_trim& other) const
{
    return !equals(other);
}

bool t_trim::is_empty() const
{
    // No tolerance here: a top of 0.0000001 with three zeros is not empty, though equals() finds
    // it equal to four zeros.
    return top.to_double() == 0.0 && left.to_double() == 0.0 && bottom.to_double() == 0.0 &&
           right.to_double() == 0.0;
}

int32_t t_trim::write_xml(pugi::xml_node node) const
{
    write_side_measures(node, top, left, bottom, right);
    return 1;
}

int32_t t_trim::read_xml(pugi::xml_node node)
{
    return read_side_measures(node, top, left, bottom, right) ? 1 : 0;
}

bool t_trim::read_xml_of_record(pugi::xml_node record)
{
    const pugi::xml_node trim_node = record.child("trim");
    // A trim child settles the result alone: if it fails to read, the older elements are not
    // tried.
    if (trim_node)
        return read_xml(trim_node) == 1;
    // kept: older files held the trims directly in the record.
    const bool top_read = read_measure_or(record, "trim_top", top, t_measure());
    const bool left_read = read_measure_or(record, "trim_left", left, t_measure());
    const bool bottom_read = read_measure_or(record, "trim_bottom", bottom, t_measure());
    const bool right_read = read_measure_or(record, "trim_right", right, t_measure());
    // All four reads have already run, so one that fails does not keep the later sides from being
    // filled, as chaining the calls with && would.
    return top_read && left_read && bottom_read && right_read;
}
