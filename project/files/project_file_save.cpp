/*
 * Builds a project document in memory and hands it to save_xml_document in one piece. Three savers
 * cover the full, rectangular and linear forms of a project, and a fourth writes the parts alone.
 * Each opens the numeric scope, appends the wanted sections below a single "data" element in a
 * fixed order, and saves last. The savers differ in how a section is left out, by flag or by null
 * pointer, and in when they write "results" and the label settings.
 */
#include "project/files/project_file.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/settings/interface_settings.h"
#include "project/settings/labels_print_settings.h"
#include "project/job/linear_material_list.h"
#include "project/job/material_list.h"
#include "project/results/nest_sheet.h"
#include "project/job/parts_list.h"
#include "project/files/project_info.h"
#include "project/results/result_record_lists.h"
#include "project/results/sheet_result.h"
#include "project/job/stock_list.h"
#include "project/settings/technical_parameters.h"
#include "project/xml_document_save.h"

#include <pugixml.hpp>

namespace
{

// Treats a null list and an empty one alike, so that callers can skip the element of a result kind
// with nothing in it. It must stand before any dereference of the list.
bool has_records(const t_list* list)
{
    return list != nullptr && list->count > 0;
}

// "adhesive_labels" below settings with one element per given label record.
void write_labels(pugi::xml_node settings, const t_labels_print_settings* demand_labels,
                  const t_labels_print_settings* inventory_labels)
{
    // Appended before the records are checked: with both pointers null an empty "adhesive_labels"
    // element still results. Callers that don't want it have to test the pointers first.
    pugi::xml_node labels = settings.append_child("adhesive_labels");
    if (demand_labels != nullptr)
        demand_labels->write_xml(labels.append_child("demand_labels"));
    if (inventory_labels != nullptr)
        inventory_labels->write_xml(labels.append_child("inventory_labels"));
}

} // namespace

bool save_project_file(const char* path, const t_parts_list& parts, bool write_parts,
                       const t_stock_list& stock, bool write_stock, const t_technical_parameters& parameters,
                       bool write_parameters, const t_material_list* materials, const t_list* sheet_results,
                       const t_list* bar_results, const t_list* nest_results, bool write_results,
                       const t_project_info* info, const t_interface_settings* interface_settings,
                       const t_labels_print_settings* demand_labels,
                       const t_labels_print_settings* inventory_labels)
{
    // Has to be in place before the first section is written, because numbers become text while
    // the tree is built, not only at the save. It keeps the decimal point independent of the
    // locale until the function returns.
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child("data");
    if (write_parts)
        parts.write_xml(data.append_child("parts"));
    if (write_stock)
        stock.write_xml(data.append_child("stock"));
    // Materials have no flag of their own: a null pointer is what leaves them out. The outer
    // "materials" element is created here together with its "rectangular" child.
    if (materials != nullptr)
        materials->write_xml(data.append_child("materials").append_child("rectangular"));
    if (write_parameters)
        parameters.write_xml(data.append_child("technical_parameters"));
    // The label records live inside this element, so without interface settings they are not
    // written even when both are given.
    if (interface_settings != nullptr)
    {
        pugi::xml_node settings = data.append_child("interface_settings");
        interface_settings->write_xml(settings);
        // Label records go in pairs.
        if (demand_labels != nullptr && inventory_labels != nullptr)
            write_labels(settings, demand_labels, inventory_labels);
    }
    // The flag alone decides on "results". With write_results set and all three lists empty, the
    // file gets an empty "results" element, and probe_project_file then reports results as 1. The
    // kinds below it appear only when they have records.
    if (write_results)
    {
        pugi::xml_node results = data.append_child("results");
        if (has_records(sheet_results))
            write_result_records<t_sheet_result>(results.append_child("rectangular"), "sheet",
                                                 *sheet_results);
        if (has_records(bar_results))
            write_result_records<t_bar_result>(results.append_child("linear"), "bar", *bar_results);
        if (has_records(nest_results))
            write_result_records<t_nest_sheet>(results.append_child("true_shape"), "sheet_true_shape",
                                               *nest_results);
    }
    // Gets "data" itself and not a new child, so its fields stand beside the sections. That is
    // where probe_project_file looks for "comments".
    if (info != nullptr)
        info->write_xml(data);
    return save_xml_document(doc, path);
}

// Takes its choices from the pointers: a null section is simply not written. Parts and stock use
// their rectangular row form, while materials and parameters are written as in save_project_file.
bool save_project_file_rectangular(const char* path, const t_parts_list* parts, const t_stock_list* stock,
                                   const t_technical_parameters* parameters, const t_material_list* materials,
                                   const t_list* sheet_results, const t_list* bar_results,
                                   const t_project_info* info, const t_interface_settings* interface_settings,
                                   const t_labels_print_settings* demand_labels,
                                   const t_labels_print_settings* inventory_labels)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child("data");
    if (parts != nullptr)
        parts->write_xml_rectangular(data.append_child("parts"));
    if (stock != nullptr)
        stock->write_xml_rectangular(data.append_child("stock"));
    if (materials != nullptr)
        materials->write_xml(data.append_child("materials").append_child("rectangular"));
    if (parameters != nullptr)
        parameters->write_xml(data.append_child("technical_parameters"));
    if (interface_settings != nullptr)
    {
        pugi::xml_node settings = data.append_child("interface_settings");
        interface_settings->write_xml(settings);
        // One label record is enough here, unlike in save_project_file, where a single one is
        // dropped. With neither given, "adhesive_labels" is not created.
        if (demand_labels != nullptr || inventory_labels != nullptr)
            write_labels(settings, demand_labels, inventory_labels);
    }
    // Tested before "results" is created, so a project without any records has no such element.
    // For example, 0 sheets and 2 bars give "results" with only "linear" below it.
    if (has_records(sheet_results) || has_records(bar_results))
    {
        pugi::xml_node results = data.append_child("results");
        if (has_records(sheet_results))
            write_result_records<t_sheet_result>(results.append_child("rectangular"), "sheet",
                                                 *sheet_results);
        if (has_records(bar_results))
            write_result_records<t_bar_result>(results.append_child("linear"), "bar", *bar_results);
    }
    if (info != nullptr)
        info->write_xml(data);
    return save_xml_document(doc, path);
}

bool save_project_file_linear(const char* path, const t_parts_list* parts, const t_stock_list* stock,
                              const t_technical_parameters* parameters,
                              const t_linear_material_list* materials, const t_list& bar_results,
                              const t_project_info* info, const t_interface_settings* interface_settings,
                              const t_labels_print_settings* demand_labels,
                              const t_labels_print_settings* inventory_labels)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child("data");
    if (parts != nullptr)
        parts->write_xml_linear(data.append_child("parts"));
    if (stock != nullptr)
        stock->write_xml_linear(data.append_child("stock"));
    if (materials != nullptr)
        materials->write_xml(data.append_child("materials").append_child("linear"));
    if (parameters != nullptr)
        parameters->write_xml(data.append_child("technical_parameters"));
    // Any one of the three pointers opens "interface_settings", so label records can be saved
    // without the interface settings themselves.
    if (interface_settings != nullptr || demand_labels != nullptr || inventory_labels != nullptr)
    {
        pugi::xml_node settings = data.append_child("interface_settings");
        if (interface_settings != nullptr)
            interface_settings->write_xml(settings);
        // Called without a test of its own: interface settings given alone leave an empty
        // "adhesive_labels" beside them.
        write_labels(settings, demand_labels, inventory_labels);
    }
    // The bar list is a reference and its count is not checked, so "results" and "linear" are
    // present even for an empty list. A probe of such a file reports linear results as 1.
    write_result_records<t_bar_result>(data.append_child("results").append_child("linear"), "bar",
                                       bar_results);
    if (info != nullptr)
        info->write_xml(data);
    return save_xml_document(doc, path);
}

// Writes a document with nothing but "data" and "parts", in the rectangular row form. The outcome
// lands in parts.saved and is also the return value, so a failed save resets an earlier 1 to 0.
int32_t save_project_parts(t_parts_list& parts, const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    parts.write_xml_rectangular(doc.append_child("data").append_child("parts"));
    // The list counts as saved only once its file holds it.
    parts.saved = save_xml_document(doc, path) ? 1 : 0;
    return parts.saved;
}
