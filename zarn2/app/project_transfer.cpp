/*
 * Translates the section flags into the argument lists of the project file functions and their
 * answers into values for the commands. A load first probes the file to learn what can be offered,
 * then reads the chosen sections, then counts the rows left out, which relies on the counters that
 * the read leaves in the lists. A save needs only the write, on a path that already has its
 * extension.
 */
#include "zarn2/app/project_transfer.h"

#include "controller/optimizer.h"
#include "geometry/list.h"
#include "geometry/string_type.h"
#include "project/settings/interface_settings.h"
#include "project/files/project_file.h"
#include "project/files/project_sections.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "texts/ui_text_table.h"
#include "zarn2/app/run_outcome_message.h"

#include <wx/filename.h>

namespace
{
bool chosen(const t_project_sections& sections, int flag)
{
    return sections.flags[flag] != 0;
}
} // namespace

wxString proposed_project_name(const wxString& time_stamp)
{
    return wxString::FromUTF8(g_txt_project) + "_ZARN_" + time_stamp;
}

wxString with_project_extension(const wxString& path)
{
    // An extension the user typed is kept: "plan.txt" stays, while "plan" becomes "plan.xml".
    wxFileName name(path);
    if (name.HasExt())
        return path;
    name.SetExt("xml");
    return name.GetFullPath();
}

bool probe_project_sections(const wxString& path, t_project_sections& sections)
{
    // Comes before the probe so that flags from an earlier file do not mix with this one's.
    sections.reset();
    uint8_t* flags = sections.flags;
    // This and comments only give the probe somewhere to write; both are dropped on return.
    uint8_t linear_materials = 0;
    t_string comments;
    const int32_t found = probe_project_file(
        path.utf8_str(), flags[k_section_parts_offered], flags[k_section_stock_offered],
        flags[k_section_parameters_offered], flags[k_section_results_offered],
        flags[k_section_rectangular_materials_found], linear_materials, flags[k_section_edge_bands_found],
        flags[k_section_extra_components_found], flags[k_section_products_found], comments);
    return found != 0;
}

bool write_project(const wxString& path, const t_project_sections& sections, const t_optimizer& optimizer,
                   const t_project_info* info, const t_interface_settings* interface_settings)
{
    // One results choice covers all three result lists here, unlike in read_project. info and
    // interface_settings may be null, as in a save of chosen sections only.
    return save_project_file(path.utf8_str(), *optimizer.parts, chosen(sections, k_section_parts_chosen),
                             *optimizer.stock, chosen(sections, k_section_stock_chosen),
                             *optimizer.parameters, chosen(sections, k_section_parameters_chosen), nullptr,
                             optimizer.results_2d, optimizer.results_1d, optimizer.results_nest,
                             chosen(sections, k_section_results_chosen), info, interface_settings, nullptr,
                             nullptr);
}

int32_t read_project(const wxString& path, const t_project_sections& sections, t_optimizer& optimizer,
                     t_interface_settings& interface_settings, int32_t* results_without_row)
{
    // The results choice governs results_2d and results_nest; results_1d gets a fixed false. All
    // three lists are dereferenced below, so they must exist even when results were not chosen.
    const bool results = chosen(sections, k_section_results_chosen);
    return load_project_file(path.utf8_str(), *optimizer.parts, chosen(sections, k_section_parts_chosen),
                             *optimizer.stock, chosen(sections, k_section_stock_chosen),
                             *optimizer.parameters, chosen(sections, k_section_parameters_chosen), nullptr,
                             false, *optimizer.results_2d, results, *optimizer.results_1d, false,
                             *optimizer.results_nest, results, interface_settings, false, nullptr, nullptr,
                             results_without_row);
}

t_rows_left_out rows_left_out_by_read(const t_project_sections& sections, const t_optimizer& optimizer,
                                      int32_t results_without_row)
{
    const bool parts_read = chosen(sections, k_section_parts_chosen);
    const bool stock_read = chosen(sections, k_section_stock_chosen);
    t_rows_left_out left_out;
    // A list that was not chosen counts as 0, since its counter does not belong to this read. If
    // parts left out 2 rows and an unchosen stock list still holds 3, the sum is 2.
    left_out.sizes =
        (parts_read ? optimizer.parts->rows_left_out : 0) + (stock_read ? optimizer.stock->rows_left_out : 0);
    left_out.allowances = (parts_read ? optimizer.parts->rows_left_out_for_allowance : 0) +
                          (stock_read ? optimizer.stock->rows_left_out_for_allowance : 0);
    // Taken without looking at the results choice, so the caller must start the count at 0 before
    // the read.
    left_out.results = results_without_row;
    return left_out;
}
