#ifndef ZARN_PROJECT_LABELS_PRINT_SETTINGS_H
#define ZARN_PROJECT_LABELS_PRINT_SETTINGS_H

#include "geometry/string_type.h"
#include "project/settings/drawing_font.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// A sheet of adhesive labels for parts or stock (elements "demand_labels" and
// "inventory_labels"). The settings are kept, stored and read; no printout
// uses them yet. Owns text1 and the font's face; copies are deep.
struct t_labels_print_settings
{
    uint8_t print_1d;
    uint8_t print_2d;
    int32_t num_rows; // label rows per page
    int32_t num_cols; // label columns per page
    int32_t distance_between_rows;
    double paper_top_margin_percent;
    double paper_left_margin_percent;
    double paper_right_margin_percent;
    double paper_bottom_margin_percent;
    double label_margin_percent;
    double paper_top_margin;
    double paper_left_margin;
    double paper_right_margin;
    double paper_bottom_margin;
    double label_margin;
    uint8_t show_company;
    uint8_t show_customer;
    uint8_t show_label;
    uint8_t show_size;
    uint8_t show_edge_band;
    uint8_t show_material;
    uint8_t show_date;
    uint8_t show_custom_text1;
    t_string text1; // the custom text line
    uint8_t print_all_parts;
    t_drawing_font font;

    t_labels_print_settings();
    void reset();

    // The font as the children of "font", then one child per field. The
    // reader reads the font only when "font" is present; a missing field reads
    // its own value, which for print_2d, distance_between_rows and the ten
    // margins is 0 rather than the default. Both return true.
    bool write_xml(pugi::xml_node node) const;
    bool read_xml(pugi::xml_node node);
};

#endif
