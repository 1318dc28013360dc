#ifndef ZARN_PROJECT_DISPLAY_OPTIONS_2D_H
#define ZARN_PROJECT_DISPLAY_OPTIONS_2D_H

#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// What sheet diagrams show (element "show_info_2d"). Owns its custom text
// (t_string); copies are deep.
struct t_display_options_2d
{
    uint8_t show_part_size_2d;
    uint8_t show_part_label_2d;
    uint8_t show_customer_name_2d;
    uint8_t reserved; // 0; neither stored nor read
    uint8_t show_edge_band;
    uint8_t show_color_pieces_2d;
    uint8_t show_custom_text_for_parts;
    uint8_t horizontal_labels_always;
    t_string custom_text_for_parts;
    uint8_t show_edge_band_color;
    uint8_t show_piece_index;
    uint8_t show_waste_size_2d;
    uint8_t show_waste_label_2d;
    uint8_t show_cut_index;
    uint8_t show_cut_length;

    t_display_options_2d();
    void reset();

    // One child per stored field. A missing field reads its default, except
    // show_edge_band, which reads 0 though its default is 1, and the custom
    // text, which reads empty. Both return true.
    bool write_xml(pugi::xml_node node) const;
    bool read_xml(pugi::xml_node node);
};

#endif
