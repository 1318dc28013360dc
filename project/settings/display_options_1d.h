#ifndef ZARN_PROJECT_DISPLAY_OPTIONS_1D_H
#define ZARN_PROJECT_DISPLAY_OPTIONS_1D_H

#include <cstdint>

namespace pugi
{
class xml_node;
}

// What bar diagrams show (element "show_info_1d"). A plain value of six flags.
struct t_display_options_1d
{
    uint8_t show_part_size_1d;
    uint8_t show_part_label_1d;
    uint8_t show_customer_name_1d;
    uint8_t group_identical_parts_1d;
    uint8_t show_waste_size_1d;
    uint8_t as_text;

    t_display_options_1d();
    void reset();

    // One child per flag. A missing flag reads its default, except as_text,
    // which reads 0 though its default is 1. Both return true.
    bool write_xml(pugi::xml_node node) const;
    bool read_xml(pugi::xml_node node);
};

#endif
