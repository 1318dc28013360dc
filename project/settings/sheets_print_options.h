#ifndef ZARN_PROJECT_SHEETS_PRINT_OPTIONS_H
#define ZARN_PROJECT_SHEETS_PRINT_OPTIONS_H

#include "project/settings/page_margins.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// How cutting diagrams are printed (element "print_options"). A plain value.
struct t_sheets_print_options
{
    int32_t sheets_per_page_horizontal;
    int32_t sheets_per_page_vertical;
    double print_magnification; // percent
    uint8_t print_only_usable_parts;
    uint8_t fill_wastes;
    t_page_margins print_margins;

    t_sheets_print_options();
    void reset();

    // One child per field, the margins as the children of "print_margins".
    // The reader gives a missing field its default and reads the margins only
    // when "print_margins" is present. Both return true.
    bool write_xml(pugi::xml_node node) const;
    bool read_xml(pugi::xml_node node);
};

#endif
