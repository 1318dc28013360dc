#ifndef ZARN_PROJECT_PAGE_MARGINS_H
#define ZARN_PROJECT_PAGE_MARGINS_H

#include <cstdint>

namespace pugi
{
class xml_node;
}

// The margins of a printed page, each side as an absolute value and as a
// percentage of the page's width (left, right) or height (top, bottom). A
// plain value; every field defaults to 5.
struct t_page_margins
{
    int32_t top;
    int32_t bottom;
    int32_t left;
    int32_t right;
    int32_t top_percent;
    int32_t bottom_percent;
    int32_t left_percent;
    int32_t right_percent;

    t_page_margins();
    void reset();

    // The absolute margins from the percentages for a page of width x height
    // device units, each quotient truncated toward zero.
    void to_device(int32_t width, int32_t height);

    // One child per field. The reader takes each side's percentage from
    // "S_percent" and then the absolute value from "S" when present; a file
    // with only "S" (the older form, which stored the percentage under the
    // side's name) gives the percentage and keeps the absolute value; neither
    // gives 5 percent and 10 absolute. Both return true.
    bool write_xml(pugi::xml_node node) const;
    bool read_xml(pugi::xml_node node);
};

#endif
