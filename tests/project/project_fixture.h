#ifndef ZARN_TESTS_PROJECT_PROJECT_FIXTURE_H
#define ZARN_TESTS_PROJECT_PROJECT_FIXTURE_H

#include "geometry/list.h"
#include "project/settings/interface_settings.h"
#include "project/settings/labels_print_settings.h"
#include "project/job/material_list.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "project/settings/technical_parameters.h"

#include <string>

// Everything a project file holds, the result lists owning their records.
struct t_project_records
{
    t_parts_list parts;
    t_stock_list stock;
    t_technical_parameters parameters;
    t_material_list materials;
    t_interface_settings settings;
    t_labels_print_settings demand_labels;
    t_labels_print_settings inventory_labels;
    t_list sheets; // t_sheet_result
    t_list bars;   // t_bar_result
    t_list nests;  // t_nest_sheet

    t_project_records() = default;
    t_project_records(const t_project_records&) = delete;
    t_project_records& operator=(const t_project_records&) = delete;
    ~t_project_records();
};

// A whole job with every section set apart from its defaults: parts with a
// shape and a hole, bands, grinding, fractional sizes and end angles; stock
// with trims and grain; non-default parameters, interface and label
// settings; two materials; two rectangular layouts, two bars and one
// true-shape sheet, each list in a known order (labels "first", "second").
void fill_whole_project(t_project_records& project);

// Saves every section of project to path, with or without the information
// keys of a fixed record holding comments.
bool save_whole_project(const t_project_records& project, const std::string& path, bool with_info,
                        const char* comments = "night shift");
// Loads every section of path into project.
int32_t load_whole_project(t_project_records& project, const std::string& path);

// Checks that every stored field of expected came back in actual.
void expect_same_project(const t_project_records& expected, const t_project_records& actual);

#endif
