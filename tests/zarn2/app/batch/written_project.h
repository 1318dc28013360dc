/*
 * Lets a test load a project file into one object: read() passes every member to the project
 * loader, and the destructor deletes the result records held in the three lists, so a record taken
 * from them must not be used after the object is gone.
 */
#ifndef ZARN_TESTS_ZARN2_APP_BATCH_WRITTEN_PROJECT_H
#define ZARN_TESTS_ZARN2_APP_BATCH_WRITTEN_PROJECT_H

#include "geometry/list.h"
#include "project/files/project_file.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/result_record_lists.h"
#include "project/results/sheet_result.h"
#include "project/settings/interface_settings.h"
#include "project/settings/technical_parameters.h"

#include <string>

// A project file written by a run, read whole; its result records are freed
// with it.
struct t_written_project
{
    t_parts_list parts;
    t_stock_list stock;
    t_technical_parameters parameters;
    t_list sheets;
    t_list bars;
    t_list nests;
    t_interface_settings settings;

    t_written_project() = default;
    // The destructor deletes the lists' records, so two copies sharing them would delete them
    // twice.
    t_written_project(const t_written_project&) = delete;
    t_written_project& operator=(const t_written_project&) = delete;
    ~t_written_project()
    {
        // t_list does not name its record type, so each call's template argument must match what
        // the loader puts in that list.
        delete_result_records<t_sheet_result>(sheets);
        delete_result_records<t_bar_result>(bars);
        delete_result_records<t_nest_sheet>(nests);
    }

    // The loader's result: 1 when the file was read.
    int read(const std::string& path)
    {
        // Each member is followed by true; the one section without a member here gets nullptr and
        // false.
        return load_project_file(path.c_str(), parts, true, stock, true, parameters, true, nullptr, false,
                                 sheets, true, bars, true, nests, true, settings, true, nullptr, nullptr);
    }
};

#endif
