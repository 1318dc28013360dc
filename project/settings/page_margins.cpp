/*
 * Keeps each page margin as a percentage and as an absolute value and stores both. The percentages
 * are the source: to_device derives the absolute values from them for a given page, while reading
 * takes both from the file and also accepts an older form.
 */
#include "project/settings/page_margins.h"

#include "geometry/xml_text.h"

#include <pugixml.hpp>

namespace
{
constexpr int32_t k_default_margin = 5;
constexpr int32_t k_percent_if_missing = 5;
constexpr int32_t k_absolute_if_missing = 10;

// The cast applies to percent before the multiplication, which makes the whole product 64 bits
// wide. For 5 percent of 2480 it gives 12400 / 100 = 124; for 3508 it gives 17540 / 100 = 175,
// with the remainder dropped.
int32_t percent_of(int32_t percent, int32_t extent)
{
    // 64 bits, so that a large page times a large percentage cannot overflow.
    return static_cast<int32_t>(static_cast<int64_t>(percent) * extent / 100);
}

// With "top" 7 and no "top_percent", the percentage becomes 7 and the absolute value keeps what
// the record held, 5 in a new one.
void read_side(pugi::xml_node node, const char* name, const char* percent_name, int32_t& absolute,
               int32_t& percent)
{
    pugi::xml_node percent_child = node.child(percent_name);
    pugi::xml_node absolute_child = node.child(name);
    if (percent_child)
    {
        percent = text_to_int(percent_child.child_value());
        if (absolute_child)
            absolute = text_to_int(absolute_child.child_value());
    }
    else if (absolute_child)
    {
        // kept: older files stored the percentage under the side's own name.
        percent = text_to_int(absolute_child.child_value());
    }
    else
    {
        percent = k_percent_if_missing;
        absolute = k_absolute_if_missing;
    }
}
} // namespace

t_page_margins::t_page_margins()
{
    reset();
}

void t_page_margins::reset()
{
    top = bottom = left = right = k_default_margin;
    top_percent = bottom_percent = left_percent = right_percent = k_default_margin;
}

// Overwrites the absolute values but leaves the percentages alone, so it can be called again for
// another page size without errors adding up.
void t_page_margins::to_device(int32_t width, int32_t height)
{
    left = percent_of(left_percent, width);
    right = percent_of(right_percent, width);
    top = percent_of(top_percent, height);
    bottom = percent_of(bottom_percent, height);
}

bool t_page_margins::write_xml(pugi::xml_node node) const
{
    append_int_child(node, "top_percent", top_percent);
    append_int_child(node, "left_percent", left_percent);
    append_int_child(node, "bottom_percent", bottom_percent);
    append_int_child(node, "right_percent", right_percent);
    append_int_child(node, "top", top);
    append_int_child(node, "left", left);
    append_int_child(node, "bottom", bottom);
    append_int_child(node, "right", right);
    return true;
}

bool t_page_margins::read_xml(pugi::xml_node node)
{
    read_side(node, "top", "top_percent", top, top_percent);
    read_side(node, "left", "left_percent", left, left_percent);
    read_side(node, "bottom", "bottom_percent", bottom, bottom_percent);
    read_side(node, "right", "right_percent", right, right_percent);
    return true;
}
