#ifndef ZARN_PROJECT_PROJECT_FILE_H
#define ZARN_PROJECT_PROJECT_FILE_H

#include <cstdint>

struct t_interface_settings;
struct t_labels_print_settings;
struct t_linear_material_list;
struct t_list;
struct t_material_list;
struct t_parts_list;
struct t_project_info;
struct t_stock_list;
struct t_string;
struct t_technical_parameters;

// The project file: one XML document, root "data", holding in this order
// "parts", "stock", "materials" > "rectangular", "technical_parameters",
// "interface_settings" (with "adhesive_labels"), "results" ("rectangular",
// "linear", "true_shape") and the project-information keys; every section
// optional. Paths are UTF-8. The result lists are t_list of owned record
// pointers (result_record_lists.h): t_sheet_result for the rectangular
// results, t_bar_result for the bars, t_nest_sheet for the true shapes.
// Saves go through a temporary file beside path, so a failed save leaves an
// existing file as it was, and returns with the system's reason in errno.
// Numbers are written and read with a decimal point whatever the locale; the
// process locale is never changed. No message is shown; main thread only.

// Writes the selected sections: parts and stock (full row form) and the
// technical parameters (every mode, so that no mode's settings are lost on
// the way through a project) under their flags;
// the materials when given; the interface settings when given, with
// "adhesive_labels" when both label records are given; under write_results
// "results", holding each given, non-empty list; the information keys when
// given. True when the file was written.
bool save_project_file(const char* path, const t_parts_list& parts, bool write_parts,
                       const t_stock_list& stock, bool write_stock, const t_technical_parameters& parameters,
                       bool write_parameters, const t_material_list* materials, const t_list* sheet_results,
                       const t_list* bar_results, const t_list* nest_results, bool write_results,
                       const t_project_info* info, const t_interface_settings* interface_settings,
                       const t_labels_print_settings* demand_labels,
                       const t_labels_print_settings* inventory_labels);

// Returns 0, changing nothing, when the file does not parse or has no root
// "data". Otherwise: a selected parts or stock list is emptied and filled
// from its section when present; selected parameters are read over their
// current values; selected interface settings are read when present, with
// each given label record whose element is present; a given, selected
// material list replaces its content; the three result lists are emptied,
// whatever the flags, and each selected one filled in document order; the
// parts in holes of the true-shape layouts read are counted as a run counts
// them, with the nesting precision of parameters as they stand after the
// read. The information keys are not read. Returns 1.
// Rows the lists leave out (a size, trim or grinding that is not a valid
// number; rows_left_out and rows_left_out_for_allowance count them) move the
// rows after them up: the part and stock indices of the results read from
// the same file are moved with them, and a piece or sheet whose row was left
// out gets none (-1). results_without_row, when given, receives how many did.
// The lists, parameters and results are read aside and take the place of the
// caller's only once the whole file has been read: a file, list or record
// that cannot get its memory throws std::bad_alloc with them as they were
// (the interface settings, label records and material list, read in place,
// may then be read in part). The variants below read the same way.
int32_t load_project_file(const char* path, t_parts_list& parts, bool read_parts, t_stock_list& stock,
                          bool read_stock, t_technical_parameters& parameters, bool read_parameters,
                          t_material_list* materials, bool read_materials, t_list& sheet_results,
                          bool read_sheets, t_list& bar_results, bool read_bars, t_list& nest_results,
                          bool read_nests, t_interface_settings& interface_settings, bool read_interface,
                          t_labels_print_settings* demand_labels, t_labels_print_settings* inventory_labels,
                          int32_t* results_without_row = nullptr);

// Clears the nine flags, then returns 0 when the file does not parse or has
// no root "data" (comments left as they were). Otherwise sets each flag whose
// section "data" holds: "parts", "stock", "technical_parameters", "results",
// "materials" > "rectangular", "linear", "edge_bands", "extra_components",
// and "products"; comments becomes the text of "comments" ("" when missing).
// Returns 1. Reads no values. A file that cannot be had in memory throws
// std::bad_alloc.
int32_t probe_project_file(const char* path, uint8_t& parts, uint8_t& stock, uint8_t& parameters,
                           uint8_t& results, uint8_t& rectangular_materials, uint8_t& linear_materials,
                           uint8_t& edge_bands, uint8_t& extra_components, uint8_t& products,
                           t_string& comments);

// ---- The variants of the other modes --------------------------------------

// Each section when its record is given: parts and stock in the rectangular
// row form, the materials, the technical parameters (every mode), the interface
// settings with each given label record in "adhesive_labels", "results" with
// "rectangular" and "linear" when either list is given and not empty, and
// the information keys.
bool save_project_file_rectangular(const char* path, const t_parts_list* parts, const t_stock_list* stock,
                                   const t_technical_parameters* parameters, const t_material_list* materials,
                                   const t_list* sheet_results, const t_list* bar_results,
                                   const t_project_info* info, const t_interface_settings* interface_settings,
                                   const t_labels_print_settings* demand_labels,
                                   const t_labels_print_settings* inventory_labels);

// Each section when its record is given: parts and stock in the linear row
// form, "materials" > "linear", the technical parameters (every mode),
// "interface_settings" when the settings or a label record is given
// (always holding "adhesive_labels", with each given label record), then
// "results" > "linear" always, and the information keys.
bool save_project_file_linear(const char* path, const t_parts_list* parts, const t_stock_list* stock,
                              const t_technical_parameters* parameters,
                              const t_linear_material_list* materials, const t_list& bar_results,
                              const t_project_info* info, const t_interface_settings* interface_settings,
                              const t_labels_print_settings* demand_labels,
                              const t_labels_print_settings* inventory_labels);

// As load_project_file without true-shape results: a given, selected
// material list is emptied before "materials" > "rectangular" is read; the
// two result lists are emptied only when given; the information keys are
// read into info when given. The results' rows follow the rows left out as
// there.
int32_t load_project_file_rectangular(
    const char* path, t_parts_list& parts, bool read_parts, t_stock_list& stock, bool read_stock,
    t_technical_parameters& parameters, bool read_parameters, t_material_list* materials, bool read_materials,
    t_list* sheet_results, bool read_sheets, t_list* bar_results, bool read_bars,
    t_interface_settings& interface_settings, bool read_interface, t_labels_print_settings* demand_labels,
    t_labels_print_settings* inventory_labels, t_project_info* info, int32_t* results_without_row = nullptr);

// As load_project_file for parts, stock, parameters and interface settings;
// a given, selected linear material list reads "materials" > "linear"; only
// the bar results are emptied and, when selected, filled.
int32_t load_project_file_linear(const char* path, t_parts_list& parts, bool read_parts, t_stock_list& stock,
                                 bool read_stock, t_technical_parameters& parameters, bool read_parameters,
                                 t_linear_material_list* materials, bool read_materials, t_list& bar_results,
                                 bool read_bars, t_interface_settings& interface_settings,
                                 bool read_interface, t_labels_print_settings* demand_labels,
                                 t_labels_print_settings* inventory_labels);

// The nine flags of the rectangular variant: "parts", "stock",
// "technical_parameters", "materials" > "rectangular", "edge_bands" and
// "extra_components", "products", "results" > "rectangular" and "results" >
// "linear". Failure as probe_project_file; no comments.
int32_t probe_project_file_rectangular(const char* path, uint8_t& parts, uint8_t& stock, uint8_t& parameters,
                                       uint8_t& rectangular_materials, uint8_t& edge_bands,
                                       uint8_t& extra_components, uint8_t& products,
                                       uint8_t& rectangular_results, uint8_t& linear_results);

// The parts alone: 0, changing nothing, when the file does not parse or has
// no root "data"; else the list is emptied, filled from "data" > "parts"
// when present and marked saved, and the result is 1.
int32_t load_project_parts(t_parts_list& parts, const char* path);
// "data" > "parts" in the rectangular row form; the list is marked saved
// when the file was written and unsaved when not. Returns the save result.
int32_t save_project_parts(t_parts_list& parts, const char* path);

#endif
