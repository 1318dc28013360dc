/*
 * Gives the interface preferences their default values and moves them to and from XML. The
 * constructor goes through reset, so a record holds usable values before anything is read into it.
 * write_xml and read_xml map the fields to children of one element and find them again by name, so
 * a name changed in one must be changed in the other. The two file functions wrap that pair: each
 * builds or loads a whole document, with "interface_settings" below the root "data", and passes
 * the inner element on.
 */
#include "project/settings/interface_settings.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/xml_text.h"
#include "project/xml_document_load.h"
#include "project/xml_document_save.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

namespace
{
// The language, line thickness and picture size serve twice: reset assigns them and read_xml hands
// them over as values for missing elements. Changing one therefore also changes how a file without
// that element loads. The margins and the grid font size are used by reset alone.
constexpr const char* k_language = "English";
constexpr int32_t k_line_thickness = 1;
constexpr int32_t k_image_margin = 20;
constexpr int32_t k_cell_margin = 1;
constexpr int32_t k_design_margin = 5;
constexpr int32_t k_grid_font_size = 14;
constexpr int32_t k_image_size_to_file = 720;

// Works for a record type T with a read_xml that takes a node. child() returns a null node when
// the name is absent, and passing that on would let the record's own reader replace its fields
// with if-missing values; the test keeps the record as it was instead.
template <class T> void read_member(pugi::xml_node node, const char* name, T& member)
{
    pugi::xml_node child = node.child(name);
    if (child)
        member.read_xml(child);
}
} // namespace

// The scalar members have no initializers in the struct, so without this call they would start
// with indeterminate values.
t_interface_settings::t_interface_settings()
{
    reset();
}

// Works on a record already in use as well as on a new one: texts, fonts and option records are
// reset in place and each scalar is assigned. A scalar added to the struct needs a line here,
// since the constructor relies on this function for its starting value.
void t_interface_settings::reset()
{
    language = k_language;
    show_info_1d.reset();
    show_info_2d.reset();
    line_thickness_cuts = k_line_thickness;
    line_thickness_edge_bands = k_line_thickness;
    group_similar_layout = 1;
    show_edge_band_setting_in_new_window = 0;
    show_trim_setting_in_new_window = 0;
    group_parts_after_loading_from_file = 0;
    show_grinding_setting_in_new_window = 0;
    group_identical_parts_in_a_single_row = 0;
    same_grinding_for_all_edges = 0;
    same_edge_bands_for_all_edges = 0;
    same_trim_for_all_edges = 0;
    image_margin_2d = k_image_margin;
    image_margin_1d = k_image_margin;
    cell_margin = k_cell_margin;
    design_margin = k_design_margin;
    print_options.reset();
    print_statistics_options_1d.reset();
    print_statistics_options_2d.reset();
    print_statistics_options_true_shape.reset();
    print_statistics_options_extra.reset();
    my_company.reset();
    font.reset();
    font_grid.reset();
    font_print.reset();
    // Has to come after font_grid.reset(), so that 14 is the size that remains whatever the font's
    // own reset puts there. The other two fonts keep the size their reset gives them.
    font_grid.size = k_grid_font_size;
    mirror = 1;
    move_pieces = 0;
    display_the_size_for_small_waste = 1;
    image_size_to_file = k_image_size_to_file;
    // read_xml does not touch these two, so a record that is read from a file keeps the values set
    // here.
    reserved_1 = 32;
    reserved_2 = 64;
    save_image_filter_index = 0;
    save_all_images = 0;
    dxf_export_options.reset();
}

// Expects a fresh node. append_child adds an element without looking for an existing one, so a
// second call on the same node would leave two "font" children, and the reader's lookup by name
// would take the first, older one.
bool t_interface_settings::write_xml(pugi::xml_node node) const
{
    append_int_child(node, "line_thickness_cuts", line_thickness_cuts);
    append_int_child(node, "line_thickness_edge_bands", line_thickness_edge_bands);
    // The element is created before the record writes into it, so it exists even if the record
    // adds no children, and the reader then finds it present.
    show_info_1d.write_xml(node.append_child("show_info_1d"));
    show_info_2d.write_xml(node.append_child("show_info_2d"));
    append_int_child(node, "display_the_size_for_small_waste", display_the_size_for_small_waste);
    font.write_xml(node.append_child("font"));
    font_grid.write_xml(node.append_child("font_grid"));
    font_print.write_xml(node.append_child("font_print"));
    append_int_child(node, "group_similar_layout", group_similar_layout);
    append_int_child(node, "show_edge_band_setting_in_new_window", show_edge_band_setting_in_new_window);
    append_int_child(node, "show_trim_setting_in_new_window", show_trim_setting_in_new_window);
    append_int_child(node, "group_parts_after_loading_from_file", group_parts_after_loading_from_file);
    append_int_child(node, "show_grinding_setting_in_new_window", show_grinding_setting_in_new_window);
    append_int_child(node, "same_grinding_for_all_edges", same_grinding_for_all_edges);
    append_int_child(node, "same_edge_bands_for_all_edges", same_edge_bands_for_all_edges);
    append_int_child(node, "same_trim_for_all_edges", same_trim_for_all_edges);
    append_int_child(node, "mirror", mirror);
    append_int_child(node, "move_pieces", move_pieces);
    append_int_child(node, "image_margin_2d", image_margin_2d);
    append_int_child(node, "image_margin_1d", image_margin_1d);
    append_int_child(node, "image_size_to_file", image_size_to_file);
    append_int_child(node, "save_image_filter_index", save_image_filter_index);
    append_int_child(node, "save_all_images", save_all_images);
    append_int_child(node, "cell_margin", cell_margin);
    append_int_child(node, "design_margin", design_margin);
    append_int_child(node, "group_identical_parts_in_a_single_row", group_identical_parts_in_a_single_row);
    append_text_child(node, "language", language.text);
    my_company.write_xml(node.append_child("my_company"));
    print_statistics_options_1d.write_xml(node.append_child("print_statistics_options_1d"));
    print_statistics_options_2d.write_xml(node.append_child("print_statistics_options_2d"));
    print_statistics_options_true_shape.write_xml(node.append_child("print_statistics_options_true_shape"));
    print_statistics_options_extra.write_xml(node.append_child("print_statistics_options_extra"));
    print_options.write_xml(node.append_child("print_options"));
    dxf_export_options.write_xml(node.append_child("dxf_export_options"));
    return true;
}

// Meant to be run over a record that already holds values, because absent parts are treated in two
// ways. With line_thickness_cuts at 3 and a node that has neither "line_thickness_cuts" nor
// "font", the thickness goes back to 1 while the font stays as it was.
bool t_interface_settings::read_xml(pugi::xml_node node)
{
    line_thickness_cuts = read_int_or(node, "line_thickness_cuts", k_line_thickness);
    line_thickness_edge_bands = read_int_or(node, "line_thickness_edge_bands", k_line_thickness);
    read_member(node, "show_info_1d", show_info_1d);
    read_member(node, "show_info_2d", show_info_2d);
    // The fallbacks 1 and 0 of the flags repeat the literals in reset. Both places have to change
    // together if a file without the element is to load like a new record.
    display_the_size_for_small_waste = read_flag_or(node, "display_the_size_for_small_waste", 1);
    read_member(node, "font", font);
    read_member(node, "font_grid", font_grid);
    read_member(node, "font_print", font_print);
    group_similar_layout = read_flag_or(node, "group_similar_layout", 1);
    show_edge_band_setting_in_new_window = read_flag_or(node, "show_edge_band_setting_in_new_window", 0);
    show_trim_setting_in_new_window = read_flag_or(node, "show_trim_setting_in_new_window", 0);
    group_parts_after_loading_from_file = read_flag_or(node, "group_parts_after_loading_from_file", 0);
    show_grinding_setting_in_new_window = read_flag_or(node, "show_grinding_setting_in_new_window", 0);
    same_grinding_for_all_edges = read_flag_or(node, "same_grinding_for_all_edges", 0);
    same_edge_bands_for_all_edges = read_flag_or(node, "same_edge_bands_for_all_edges", 0);
    same_trim_for_all_edges = read_flag_or(node, "same_trim_for_all_edges", 0);
    mirror = read_flag_or(node, "mirror", 1);
    move_pieces = read_flag_or(node, "move_pieces", 0);
    // These two calls pass no fallback value, unlike the other integers here, so k_image_margin
    // plays no part in reading.
    read_int_keep(node, "image_margin_2d", image_margin_2d);
    read_int_keep(node, "image_margin_1d", image_margin_1d);
    image_size_to_file = read_int_or(node, "image_size_to_file", k_image_size_to_file);
    save_image_filter_index = read_int_or(node, "save_image_filter_index", 0);
    save_all_images = read_flag_or(node, "save_all_images", 0);
    // kept: cell_margin and design_margin are written for older readers but
    // never taken back from a file.
    group_identical_parts_in_a_single_row = read_flag_or(node, "group_identical_parts_in_a_single_row", 0);
    // Stored as written; a name no language has is the language selection's concern.
    read_string_or(node, "language", language, k_language);
    read_member(node, "my_company", my_company);
    read_member(node, "print_statistics_options_1d", print_statistics_options_1d);
    read_member(node, "print_statistics_options_2d", print_statistics_options_2d);
    read_member(node, "print_statistics_options_true_shape", print_statistics_options_true_shape);
    read_member(node, "print_statistics_options_extra", print_statistics_options_extra);
    read_member(node, "print_options", print_options);
    read_member(node, "dxf_export_options", dxf_export_options);
    return true;
}

bool write_interface_settings_file(const t_interface_settings& settings, const char* path)
{
    // Declared first so that it lasts until the function returns and covers both the building of
    // the tree, where numbers become text, and the save. Under a locale with a decimal comma, 0.5
    // could otherwise be written as 0,5.
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    // The result of write_xml is not looked at; what the caller gets is the result of the save
    // alone.
    settings.write_xml(doc.append_child("data").append_child("interface_settings"));
    return save_xml_document(doc, path);
}

// Each test that can fail comes before read_xml, the one call that changes settings. A new check
// belongs above that call too, or a failed load could leave the record half replaced.
bool read_interface_settings_file(t_interface_settings& settings, const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (!load_xml_document_or_fail(doc, path))
        return false;
    pugi::xml_node data = doc.child("data");
    // One test covers two cases: a missing "data" gives a null node, whose first_child() is null
    // as well, and an empty "data" has no first child.
    if (!data.first_child())
        return false;
    pugi::xml_node section = data.child("interface_settings");
    // An empty "interface_settings" element passes, since the node itself exists; the scalars with
    // fallbacks then get them and the member records stay unchanged.
    if (!section)
        return false;
    // Reads over what the caller passed in. A caller that wants defaults for absent member records
    // has to pass a new or freshly reset record.
    settings.read_xml(section);
    return true;
}
