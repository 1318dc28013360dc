#include "project/files/project_file.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/settings/interface_settings.h"
#include "project/settings/labels_print_settings.h"
#include "project/job/linear_material_list.h"
#include "project/job/material_list.h"
#include "project/results/nest_part.h"
#include "project/results/nest_sheet.h"
#include "project/job/parts_list.h"
#include "project/files/project_info.h"
#include "project/results/result_record_lists.h"
#include "project/results/placed_piece.h"
#include "project/results/sheet_result.h"
#include "project/job/stock_list.h"
#include "project/settings/technical_parameters.h"

#include <pugixml.hpp>

#include <vector>

namespace
{

// Where each row of the file's parts and stock sections went in the lists
// read from them: the list position, or -1 for a row left out. Empty for a
// section not read.
struct t_row_positions
{
    std::vector<int32_t> parts;
    std::vector<int32_t> stock;
};

// index named a row of the file's section: it now names that row's position
// in the list read, or -1 when the row was left out, which is counted in
// lost. An index that named no row of the file stays as it was.
void map_row_index(int32_t& index, const std::vector<int32_t>& positions, int32_t& lost)
{
    if (index < 0 || static_cast<size_t>(index) >= positions.size())
        return;
    index = positions[static_cast<size_t>(index)];
    if (index < 0)
        ++lost;
}

// Rows left out of a list renumber the rows after them; the results keep
// naming the rows they were made from. Returns how many pieces and sheets
// named a row left out.
int32_t map_result_rows(const t_row_positions& positions, const t_list* sheet_results,
                        const t_list* nest_results)
{
    int32_t lost = 0;
    for (const t_list_node* node = sheet_results != nullptr ? sheet_results->head : nullptr; node != nullptr;
         node = node->next)
    {
        t_sheet_result& sheet = *static_cast<t_sheet_result*>(node->item);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
            map_row_index(sheet.pieces[i].row_index, positions.parts, lost);
    }
    for (const t_list_node* node = nest_results != nullptr ? nest_results->head : nullptr; node != nullptr;
         node = node->next)
    {
        t_nest_sheet& sheet = *static_cast<t_nest_sheet*>(node->item);
        map_row_index(sheet.index, positions.stock, lost);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
            map_row_index(sheet.pieces[i].index, positions.parts, lost);
    }
    return lost;
}

// The sections every loader reads alike: parts, stock, technical parameters
// and interface settings with their labels.
void read_common_sections(pugi::xml_node data, t_parts_list& parts, bool read_parts, t_stock_list& stock,
                          bool read_stock, t_technical_parameters& parameters, bool read_parameters,
                          t_interface_settings& interface_settings, bool read_interface,
                          t_labels_print_settings* demand_labels, t_labels_print_settings* inventory_labels,
                          t_row_positions& positions)
{
    // A selected list is emptied also when the file has no such section.
    if (read_parts)
    {
        parts.clear();
        if (data.child("parts"))
            parts.read_xml(data.child("parts"), &positions.parts);
    }
    if (read_stock)
    {
        stock.clear();
        if (data.child("stock"))
            stock.read_xml(data.child("stock"), &positions.stock);
    }
    // Over the current values: what the file lacks keeps its value.
    if (read_parameters && data.child("technical_parameters"))
        parameters.read_xml(data.child("technical_parameters"));
    pugi::xml_node settings = data.child("interface_settings");
    if (read_interface && settings)
    {
        interface_settings.read_xml(settings);
        pugi::xml_node labels = settings.child("adhesive_labels");
        // A label record is read only from an element present, so that a
        // missing one leaves the record as it was.
        if (demand_labels != nullptr && labels.child("demand_labels"))
            demand_labels->read_xml(labels.child("demand_labels"));
        if (inventory_labels != nullptr && labels.child("inventory_labels"))
            inventory_labels->read_xml(labels.child("inventory_labels"));
    }
}

} // namespace

int32_t load_project_file(const char* path, t_parts_list& parts, bool read_parts, t_stock_list& stock,
                          bool read_stock, t_technical_parameters& parameters, bool read_parameters,
                          t_material_list* materials, bool read_materials, t_list& sheet_results,
                          bool read_sheets, t_list& bar_results, bool read_bars, t_list& nest_results,
                          bool read_nests, t_interface_settings& interface_settings, bool read_interface,
                          t_labels_print_settings* demand_labels, t_labels_print_settings* inventory_labels,
                          int32_t* results_without_row)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (path == nullptr || !doc.load_file(path))
        return 0;
    pugi::xml_node data = doc.child("data");
    if (!data)
        return 0;
    t_row_positions positions;
    read_common_sections(data, parts, read_parts, stock, read_stock, parameters, read_parameters,
                         interface_settings, read_interface, demand_labels, inventory_labels, positions);
    pugi::xml_node rectangular_materials = data.child("materials").child("rectangular");
    if (materials != nullptr && read_materials && rectangular_materials)
        materials->read_xml(rectangular_materials);
    // The result lists never keep the results of another project.
    delete_result_records<t_sheet_result>(sheet_results);
    delete_result_records<t_bar_result>(bar_results);
    delete_result_records<t_nest_sheet>(nest_results);
    pugi::xml_node results = data.child("results");
    if (read_sheets)
        read_result_records<t_sheet_result>(results.child("rectangular"), "sheet", sheet_results);
    if (read_bars)
        read_result_records<t_bar_result>(results.child("linear"), "bar", bar_results);
    if (read_nests)
    {
        read_result_records<t_nest_sheet>(results.child("true_shape"), "sheet_true_shape", nest_results);
        // The file does not keep which parts lie in the holes of others; the
        // drawings paint those parts above their host's hole fills.
        for (t_list_node* node = nest_results.head; node != nullptr; node = node->next)
            recount_parts_in_holes(*static_cast<t_nest_sheet*>(node->item), parameters);
    }
    const int32_t lost = map_result_rows(positions, &sheet_results, &nest_results);
    if (results_without_row != nullptr)
        *results_without_row = lost;
    return 1;
}

int32_t load_project_file_rectangular(
    const char* path, t_parts_list& parts, bool read_parts, t_stock_list& stock, bool read_stock,
    t_technical_parameters& parameters, bool read_parameters, t_material_list* materials, bool read_materials,
    t_list* sheet_results, bool read_sheets, t_list* bar_results, bool read_bars,
    t_interface_settings& interface_settings, bool read_interface, t_labels_print_settings* demand_labels,
    t_labels_print_settings* inventory_labels, t_project_info* info, int32_t* results_without_row)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (path == nullptr || !doc.load_file(path))
        return 0;
    pugi::xml_node data = doc.child("data");
    if (!data)
        return 0;
    t_row_positions positions;
    read_common_sections(data, parts, read_parts, stock, read_stock, parameters, read_parameters,
                         interface_settings, read_interface, demand_labels, inventory_labels, positions);
    pugi::xml_node material_section = data.child("materials");
    if (materials != nullptr && read_materials && material_section)
    {
        materials->clear();
        if (material_section.child("rectangular"))
            materials->read_xml(material_section.child("rectangular"));
    }
    if (sheet_results != nullptr)
        delete_result_records<t_sheet_result>(*sheet_results);
    if (bar_results != nullptr)
        delete_result_records<t_bar_result>(*bar_results);
    pugi::xml_node results = data.child("results");
    if (sheet_results != nullptr && read_sheets)
        read_result_records<t_sheet_result>(results.child("rectangular"), "sheet", *sheet_results);
    if (bar_results != nullptr && read_bars)
        read_result_records<t_bar_result>(results.child("linear"), "bar", *bar_results);
    const int32_t lost = map_result_rows(positions, sheet_results, nullptr);
    if (results_without_row != nullptr)
        *results_without_row = lost;
    if (info != nullptr)
        info->read_xml(data);
    return 1;
}

int32_t load_project_file_linear(const char* path, t_parts_list& parts, bool read_parts, t_stock_list& stock,
                                 bool read_stock, t_technical_parameters& parameters, bool read_parameters,
                                 t_linear_material_list* materials, bool read_materials, t_list& bar_results,
                                 bool read_bars, t_interface_settings& interface_settings,
                                 bool read_interface, t_labels_print_settings* demand_labels,
                                 t_labels_print_settings* inventory_labels)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (path == nullptr || !doc.load_file(path))
        return 0;
    pugi::xml_node data = doc.child("data");
    if (!data)
        return 0;
    // Bar results keep no rows of the lists in the file.
    t_row_positions positions;
    read_common_sections(data, parts, read_parts, stock, read_stock, parameters, read_parameters,
                         interface_settings, read_interface, demand_labels, inventory_labels, positions);
    pugi::xml_node linear_materials = data.child("materials").child("linear");
    if (materials != nullptr && read_materials && linear_materials)
        materials->read_xml(linear_materials);
    delete_result_records<t_bar_result>(bar_results);
    if (read_bars)
        read_result_records<t_bar_result>(data.child("results").child("linear"), "bar", bar_results);
    return 1;
}

int32_t load_project_parts(t_parts_list& parts, const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (path == nullptr || !doc.load_file(path))
        return 0;
    pugi::xml_node data = doc.child("data");
    if (!data)
        return 0;
    parts.clear();
    if (data.child("parts"))
        parts.read_xml(data.child("parts"));
    parts.saved = 1;
    return 1;
}
