#ifndef ZARN_PROJECT_INTERFACE_SETTINGS_H
#define ZARN_PROJECT_INTERFACE_SETTINGS_H

#include "geometry/string_type.h"
#include "project/settings/company_address.h"
#include "project/settings/display_options_1d.h"
#include "project/settings/display_options_2d.h"
#include "project/settings/drawing_font.h"
#include "project/settings/dxf_export_options.h"
#include "project/settings/sheets_print_options.h"
#include "project/settings/statistics_print_options.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// The user's interface preferences (element "interface_settings"): language,
// what diagrams show, the company address, three fonts and the options of
// printouts, statistics, picture and DXF export. Owns its texts and fonts
// through its members; copies are deep. Main thread only.
struct t_interface_settings
{
    t_string language; // English name of the interface language, stored as read
    t_display_options_2d show_info_2d;
    t_display_options_1d show_info_1d;
    int32_t line_thickness_cuts;
    int32_t line_thickness_edge_bands;
    t_company_address my_company;
    t_drawing_font font;       // diagrams
    t_drawing_font font_grid;  // grids and statistics tables
    t_drawing_font font_print; // printouts
    uint8_t group_similar_layout;
    uint8_t show_edge_band_setting_in_new_window;
    uint8_t show_trim_setting_in_new_window;
    uint8_t group_parts_after_loading_from_file;
    uint8_t show_grinding_setting_in_new_window;
    uint8_t group_identical_parts_in_a_single_row;
    uint8_t same_grinding_for_all_edges;
    uint8_t same_edge_bands_for_all_edges;
    uint8_t same_trim_for_all_edges;
    t_sheets_print_options print_options;
    t_statistics_print_options print_statistics_options_1d;
    t_statistics_print_options print_statistics_options_2d;
    t_statistics_print_options print_statistics_options_true_shape;
    t_statistics_print_options print_statistics_options_extra;
    int32_t image_margin_2d; // pixels around a drawn sheet
    int32_t image_margin_1d;
    int32_t cell_margin;   // written, never read back
    int32_t design_margin; // written, never read back
    uint8_t mirror;
    uint8_t move_pieces;
    uint8_t display_the_size_for_small_waste;
    int32_t image_size_to_file; // pixel size of exported pictures
    uint8_t save_all_images;
    int32_t save_image_filter_index;
    t_dxf_export_options dxf_export_options;
    int32_t reserved_1; // 32; neither stored nor read
    int32_t reserved_2; // 64; neither stored nor read

    t_interface_settings();
    void reset();

    // The children of "interface_settings". The reader reads every member
    // record only when its element is present and gives every missing scalar
    // its own if-missing value; it never reads cell_margin or design_margin.
    // Both return true.
    bool write_xml(pugi::xml_node node) const;
    bool read_xml(pugi::xml_node node);
};

// A file of its own: "data" / "interface_settings", tab indented, saved
// through a temporary file. The writer returns the save result; the reader
// returns false, leaving settings untouched, when the file does not parse or
// lacks a non-empty "data" or "interface_settings". Numbers are read and
// written with a decimal point whatever the locale.
bool write_interface_settings_file(const t_interface_settings& settings, const char* path);
bool read_interface_settings_file(t_interface_settings& settings, const char* path);

#endif
