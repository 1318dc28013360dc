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
#include "project/xml_document_load.h"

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

// What every loader reads alike, read aside: the caller's lists and
// parameters change only once the whole file has been read, so that a read
// that cannot get its memory leaves them as they were.
struct t_common_read
{
    t_parts_list parts;
    t_stock_list stock;
    t_technical_parameters parameters;
    t_row_positions positions;
};

// Reads the selected parts and stock into read, and the selected technical
// parameters over read's copy of parameters (what the file lacks keeps its
// value). The interface settings and the label records, read only by the
// batch run and the variants, are read in place.
void read_common_sections(pugi::xml_node data, bool read_parts, bool read_stock,
                          const t_technical_parameters& parameters, bool read_parameters,
                          t_interface_settings& interface_settings, bool read_interface,
                          t_labels_print_settings* demand_labels, t_labels_print_settings* inventory_labels,
                          t_common_read& read)
{
    if (read_parts && data.child("parts"))
        read.parts.read_xml(data.child("parts"), &read.positions.parts);
    if (read_stock && data.child("stock"))
        read.stock.read_xml(data.child("stock"), &read.positions.stock);
    read.parameters = parameters;
    if (read_parameters && data.child("technical_parameters"))
        read.parameters.read_xml(data.child("technical_parameters"));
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

// list gets the records of read, as if emptied and read into: its saved mark
// is the one emptying leaves. Takes no memory.
template <typename L> void replace_records(L& list, L& read)
{
    list.clear();
    const uint8_t saved = list.saved;
    list.take_records(read);
    list.saved = saved;
}

// The caller's selected lists and parameters become what was read; a
// selected list is emptied also when the file has no such section. Takes no
// memory.
void take_common_sections(t_common_read& read, t_parts_list& parts, bool read_parts, t_stock_list& stock,
                          bool read_stock, t_technical_parameters& parameters, bool read_parameters)
{
    if (read_parts)
        replace_records(parts, read.parts);
    if (read_stock)
        replace_records(stock, read.stock);
    if (read_parameters)
        parameters = read.parameters;
}

// A result list read aside: its records are deleted unless given away.
template <typename T> class t_records_read
{
  public:
    t_records_read() = default;
    t_records_read(const t_records_read&) = delete;
    t_records_read& operator=(const t_records_read&) = delete;
    ~t_records_read() { delete_result_records<T>(list); }

    t_list list;

    // target's records are deleted and the ones read take their place.
    // Takes no memory.
    void give_to(t_list& target)
    {
        delete_result_records<T>(target);
        target.append_nodes(&list);
    }
};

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
    if (!load_xml_document(doc, path))
        return 0;
    pugi::xml_node data = doc.child("data");
    if (!data)
        return 0;
    t_common_read read;
    read_common_sections(data, read_parts, read_stock, parameters, read_parameters, interface_settings,
                         read_interface, demand_labels, inventory_labels, read);
    pugi::xml_node rectangular_materials = data.child("materials").child("rectangular");
    if (materials != nullptr && read_materials && rectangular_materials)
        materials->read_xml(rectangular_materials);
    t_records_read<t_sheet_result> sheets;
    t_records_read<t_bar_result> bars;
    t_records_read<t_nest_sheet> nests;
    pugi::xml_node results = data.child("results");
    if (read_sheets)
        read_result_records<t_sheet_result>(results.child("rectangular"), "sheet", sheets.list);
    if (read_bars)
        read_result_records<t_bar_result>(results.child("linear"), "bar", bars.list);
    if (read_nests)
    {
        read_result_records<t_nest_sheet>(results.child("true_shape"), "sheet_true_shape", nests.list);
        // The file does not keep which parts lie in the holes of others; the
        // drawings paint those parts above their host's hole fills.
        for (t_list_node* node = nests.list.head; node != nullptr; node = node->next)
            recount_parts_in_holes(*static_cast<t_nest_sheet*>(node->item), read.parameters);
    }
    const int32_t lost = map_result_rows(read.positions, &sheets.list, &nests.list);

    take_common_sections(read, parts, read_parts, stock, read_stock, parameters, read_parameters);
    // The result lists never keep the results of another project.
    sheets.give_to(sheet_results);
    bars.give_to(bar_results);
    nests.give_to(nest_results);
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
    if (!load_xml_document(doc, path))
        return 0;
    pugi::xml_node data = doc.child("data");
    if (!data)
        return 0;
    t_common_read read;
    read_common_sections(data, read_parts, read_stock, parameters, read_parameters, interface_settings,
                         read_interface, demand_labels, inventory_labels, read);
    pugi::xml_node material_section = data.child("materials");
    if (materials != nullptr && read_materials && material_section)
    {
        materials->clear();
        if (material_section.child("rectangular"))
            materials->read_xml(material_section.child("rectangular"));
    }
    t_records_read<t_sheet_result> sheets;
    t_records_read<t_bar_result> bars;
    pugi::xml_node results = data.child("results");
    if (sheet_results != nullptr && read_sheets)
        read_result_records<t_sheet_result>(results.child("rectangular"), "sheet", sheets.list);
    if (bar_results != nullptr && read_bars)
        read_result_records<t_bar_result>(results.child("linear"), "bar", bars.list);
    const int32_t lost = map_result_rows(read.positions, &sheets.list, nullptr);
    if (info != nullptr)
        info->read_xml(data);

    take_common_sections(read, parts, read_parts, stock, read_stock, parameters, read_parameters);
    if (sheet_results != nullptr)
        sheets.give_to(*sheet_results);
    if (bar_results != nullptr)
        bars.give_to(*bar_results);
    if (results_without_row != nullptr)
        *results_without_row = lost;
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
    if (!load_xml_document(doc, path))
        return 0;
    pugi::xml_node data = doc.child("data");
    if (!data)
        return 0;
    // Bar results keep no rows of the lists in the file.
    t_common_read read;
    read_common_sections(data, read_parts, read_stock, parameters, read_parameters, interface_settings,
                         read_interface, demand_labels, inventory_labels, read);
    pugi::xml_node linear_materials = data.child("materials").child("linear");
    if (materials != nullptr && read_materials && linear_materials)
        materials->read_xml(linear_materials);
    t_records_read<t_bar_result> bars;
    if (read_bars)
        read_result_records<t_bar_result>(data.child("results").child("linear"), "bar", bars.list);

    take_common_sections(read, parts, read_parts, stock, read_stock, parameters, read_parameters);
    bars.give_to(bar_results);
    return 1;
}

int32_t load_project_parts(t_parts_list& parts, const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (!load_xml_document(doc, path))
        return 0;
    pugi::xml_node data = doc.child("data");
    if (!data)
        return 0;
    t_parts_list read;
    if (data.child("parts"))
        read.read_xml(data.child("parts"));
    replace_records(parts, read);
    parts.saved = 1;
    return 1;
}
