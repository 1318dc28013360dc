/*
 * Sets, writes and reads the options of a sheet of adhesive labels. Two tables pair element names
 * with members, one for the margins and one for the show flags, and reset, write_xml and read_xml
 * all loop over them, so the three agree on which fields exist. The remaining fields are handled
 * one by one. The defaults of a new record and the values given to missing elements differ for
 * several fields, so reading a sparse file does not give the same result as reset.
 */
#include "project/settings/labels_print_settings.h"

#include "geometry/xml_text.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

namespace
{
// The row and column counts are also read_xml's values for missing elements; the row distance and
// the two margins are used by reset alone.
constexpr int32_t k_rows = 8;
constexpr int32_t k_cols = 3;
constexpr int32_t k_distance_between_rows = 10;
constexpr double k_paper_margin = 1.0;
constexpr double k_label_margin = 0.1;

// Pairs an element name with a pointer to a double member, so that a loop can reach the field of
// any record as this->*e.margin.
struct t_margin_element
{
    const char* name;
    double t_labels_print_settings::*margin;
};

// The ten margins in the order they are written; each reads 0 when missing.
constexpr t_margin_element k_margins[] = {
    {"paper_top_margin_percent", &t_labels_print_settings::paper_top_margin_percent},
    {"paper_left_margin_percent", &t_labels_print_settings::paper_left_margin_percent},
    {"paper_bottom_margin_percent", &t_labels_print_settings::paper_bottom_margin_percent},
    {"paper_right_margin_percent", &t_labels_print_settings::paper_right_margin_percent},
    {"label_margin_percent", &t_labels_print_settings::label_margin_percent},
    {"paper_top_margin", &t_labels_print_settings::paper_top_margin},
    {"paper_left_margin", &t_labels_print_settings::paper_left_margin},
    {"paper_bottom_margin", &t_labels_print_settings::paper_bottom_margin},
    {"paper_right_margin", &t_labels_print_settings::paper_right_margin},
    {"label_margin", &t_labels_print_settings::label_margin},
};

struct t_show_element
{
    const char* name;
    uint8_t t_labels_print_settings::*flag;
};

// The eight show flags in the order they are written; each reads 1 when missing.
constexpr t_show_element k_show_flags[] = {
    {"show_company", &t_labels_print_settings::show_company},
    {"show_customer", &t_labels_print_settings::show_customer},
    {"show_label", &t_labels_print_settings::show_label},
    {"show_size", &t_labels_print_settings::show_size},
    {"show_edge_band", &t_labels_print_settings::show_edge_band},
    {"show_material", &t_labels_print_settings::show_material},
    {"show_date", &t_labels_print_settings::show_date},
    {"show_custom_text1", &t_labels_print_settings::show_custom_text1},
};
} // namespace

t_labels_print_settings::t_labels_print_settings()
{
    reset();
}

void t_labels_print_settings::reset()
{
    print_1d = 0;
    print_2d = 1;
    num_rows = k_rows;
    num_cols = k_cols;
    distance_between_rows = k_distance_between_rows;
    // The loop gives 1.0 to each margin in the table, label_margin included, so the line that sets
    // label_margin to 0.1 has to follow it. label_margin_percent has no such exception and stays
    // at 1.0.
    for (const t_margin_element& e : k_margins)
        this->*e.margin = k_paper_margin;
    label_margin = k_label_margin;
    for (const t_show_element& e : k_show_flags)
        this->*e.flag = 1;
    text1.clear();
    print_all_parts = 1;
    font.reset();
}

bool t_labels_print_settings::write_xml(pugi::xml_node node) const
{
    font.write_xml(node.append_child("font"));
    for (const t_margin_element& e : k_margins)
        append_real_child(node, e.name, this->*e.margin);
    append_int_child(node, "num_rows", num_rows);
    append_int_child(node, "num_cols", num_cols);
    for (const t_show_element& e : k_show_flags)
        append_int_child(node, e.name, this->*e.flag);
    append_int_child(node, "print_1d", print_1d);
    append_int_child(node, "print_2d", print_2d);
    append_text_child(node, "text1", text1.text);
    append_int_child(node, "print_all_parts", print_all_parts);
    append_int_child(node, "distance_between_rows", distance_between_rows);
    return true;
}

// Apart from the font, the fields do not keep their old values when an element is missing. A new
// record read from an empty node ends with num_rows 8 and the show flags 1, as before, but with
// label_margin 0 instead of 0.1 and print_2d 0 instead of 1.
bool t_labels_print_settings::read_xml(pugi::xml_node node)
{
    pugi::xml_node font_node = node.child("font");
    if (font_node)
        font.read_xml(font_node);
    for (const t_margin_element& e : k_margins)
        this->*e.margin = read_real_or(node, e.name, 0.0);
    num_rows = read_int_or(node, "num_rows", k_rows);
    num_cols = read_int_or(node, "num_cols", k_cols);
    for (const t_show_element& e : k_show_flags)
        this->*e.flag = read_flag_or(node, e.name, 1);
    print_1d = read_flag_or(node, "print_1d", 0);
    // kept: an older file without the element prints no sheet labels.
    print_2d = read_flag_or(node, "print_2d", 0);
    read_string_or(node, "text1", text1, "");
    print_all_parts = read_flag_or(node, "print_all_parts", 1);
    // The fallback is a literal 0, not k_distance_between_rows, so a file without the element
    // loads with no distance rather than 10.
    distance_between_rows = read_int_or(node, "distance_between_rows", 0);
    return true;
}
