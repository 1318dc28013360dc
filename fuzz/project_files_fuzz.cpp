// The program's XML files on any bytes: the project file in its three forms
// and their probes, the parts, stock, technical-settings, interface and
// material files. A project that loads is written again and must load again
// with the same rows: a file the program accepted must never lose parts or
// stock on its way through a save. The written copy must also be made only
// of what XML 1.0 allows, whatever texts the input brought, so that every
// other reader takes it.
#include "fuzz/fuzz_input.h"

#include "geometry/list.h"
#include "geometry/string_type.h"
#include "geometry/xml_characters.h"
#include "project/results/bar_result.h"
#include "project/files/interface_file.h"
#include "project/settings/interface_settings.h"
#include "project/settings/interface_store.h"
#include "project/settings/labels_print_settings.h"
#include "project/job/linear_material_list.h"
#include "project/job/material_list.h"
#include "project/results/nest_sheet.h"
#include "project/files/parts_file.h"
#include "project/job/parts_list.h"
#include "project/files/project_file.h"
#include "project/files/project_info.h"
#include "project/results/result_record_lists.h"
#include "project/results/sheet_result.h"
#include "project/files/stock_file.h"
#include "project/job/stock_list.h"
#include "project/files/technical_file.h"
#include "project/settings/technical_parameters.h"
#include "tests/support/xml/xml_file_checks.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

const char* const k_target = "project_files";

// Everything a project file holds; the result lists own their records.
struct t_loaded_project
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

    t_loaded_project() = default;
    t_loaded_project(const t_loaded_project&) = delete;
    t_loaded_project& operator=(const t_loaded_project&) = delete;
    ~t_loaded_project()
    {
        delete_result_records<t_sheet_result>(sheets);
        delete_result_records<t_bar_result>(bars);
        delete_result_records<t_nest_sheet>(nests);
    }

    int32_t load(const char* path)
    {
        return load_project_file(path, parts, true, stock, true, parameters, true, &materials, true, sheets,
                                 true, bars, true, nests, true, settings, true, &demand_labels,
                                 &inventory_labels);
    }
    bool save(const char* path) const
    {
        return save_project_file(path, parts, true, stock, true, parameters, true, &materials, &sheets, &bars,
                                 &nests, true, nullptr, &settings, &demand_labels, &inventory_labels);
    }
};

// The bytes of a file ("" when it cannot be read).
std::string file_bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A size that is not a number leaves its row out, never an infinite or
// undefined length in the list.
template <typename List> void check_sizes(const List& list)
{
    for (int32_t i = 0; i < list.count; ++i)
        if (!std::isfinite(list.items[i].length.to_double()) ||
            !std::isfinite(list.items[i].width.to_double()))
            fuzz_fault(k_target, "a loaded row has a size that is not finite");
}

// Every text a reader gives is UTF-8 made only of what XML 1.0 allows,
// whatever encoding and characters the file held: the window shows it as it
// is, and a save writes it as it reads.
void check_text(const char* text)
{
    if (!is_xml_clean_text(text))
        fuzz_fault(k_target, "a loaded text is not clean UTF-8");
}

// The texts of the parts, the stock and the settings, one a line, each
// checked as it is taken.
std::string texts_of(const t_loaded_project& project)
{
    std::string texts;
    const auto add = [&texts](const char* text)
    {
        check_text(text);
        texts += text != nullptr ? text : "";
        texts += '\n';
    };
    for (int32_t i = 0; i < project.parts.count; ++i)
    {
        const t_part& part = project.parts.items[i];
        for (const t_string* text : {&part.label, &part.material, &part.customer, &part.edge_band.top_name,
                                     &part.edge_band.left_name, &part.edge_band.bottom_name,
                                     &part.edge_band.right_name, &part.shape.filename})
            add(text->text);
    }
    for (int32_t i = 0; i < project.stock.count; ++i)
    {
        add(project.stock.items[i].label.text);
        add(project.stock.items[i].material.text);
    }
    add(project.settings.language.text);
    add(project.settings.my_company.name.text);
    add(project.settings.font.face);
    add(project.demand_labels.text1.text);
    return texts;
}

void load_whole_project(const char* path)
{
    t_loaded_project project;
    if (project.load(path) == 0)
        return;
    check_sizes(project.parts);
    check_sizes(project.stock);
    texts_of(project);
    // The written copy goes beside the input under a name of its own.
    const std::string copy = std::string(path) + ".again.xml";
    if (!project.save(copy.c_str()))
        return; // a full disc is not the reader's fault
    const std::string fault = xml_character_fault(file_bytes(copy));
    t_loaded_project again;
    const int32_t loaded = again.load(copy.c_str());
    std::remove(copy.c_str());
    if (!fault.empty())
        fuzz_fault(k_target, ("a project written from a loaded one holds " + fault).c_str());
    if (loaded == 0)
        fuzz_fault(k_target, "a project written from a loaded one does not load");
    if (again.parts.count != project.parts.count || again.stock.count != project.stock.count)
        fuzz_fault(k_target, "a project written from a loaded one lost parts or stock rows");
    // Its texts read back as they were read: nothing of them changes from
    // the first save on.
    if (loaded != 0 && texts_of(again) != texts_of(project))
        fuzz_fault(k_target, "a project written from a loaded one reads back with other texts");
}

void load_other_forms(const char* path)
{
    {
        t_loaded_project project;
        t_project_info info;
        load_project_file_rectangular(path, project.parts, true, project.stock, true, project.parameters,
                                      true, &project.materials, true, &project.sheets, true, &project.bars,
                                      true, project.settings, true, &project.demand_labels,
                                      &project.inventory_labels, &info);
    }
    {
        t_loaded_project project;
        t_linear_material_list linear;
        load_project_file_linear(path, project.parts, true, project.stock, true, project.parameters, true,
                                 &linear, true, project.bars, true, project.settings, true,
                                 &project.demand_labels, &project.inventory_labels);
    }
    uint8_t flags[9] = {};
    t_string comments;
    probe_project_file(path, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6], flags[7],
                       flags[8], comments);
    probe_project_file_rectangular(path, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6],
                                   flags[7], flags[8]);
    t_parts_list parts;
    load_project_parts(parts, path);
}

void load_single_files(const char* path)
{
    t_parts_list parts;
    read_parts_file(parts, path);
    t_stock_list stock;
    read_stock_file(stock, path);
    t_technical_parameters parameters;
    read_technical_file(parameters, path);
    t_interface_store store;
    read_interface_file(store, path);
    t_material_list materials;
    materials.load_file(path);
    t_linear_material_list linear;
    linear.load_file(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const t_fuzz_file file(data, size, ".xml");
    if (file.name().empty())
        return 0;
    const char* path = file.name().c_str();
    load_whole_project(path);
    load_other_forms(path);
    load_single_files(path);
    return 0;
}
