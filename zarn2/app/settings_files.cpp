/*
 * Reads the interface and technical settings at their two paths and writes them back there. On
 * reading, one older combined file stands in for whichever of the two is missing. Writing does not
 * touch the older path by name, and a kind whose own file exists is no longer read from the older
 * one.
 */
#include "zarn2/app/settings_files.h"

#include "project/files/interface_file.h"
#include "project/settings/interface_store.h"
#include "project/files/technical_file.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/app/app_paths.h"
#include "zarn2/app/app_version.h"
#include "zarn2/app/program_folders.h"

#include <wx/defs.h>
#include <wx/filefn.h>

namespace
{
// The layout sections written at exit: bar, rectangular, true shape.
constexpr bool k_write_bar_sections = false;
constexpr bool k_write_rectangular_sections = true;
constexpr bool k_write_true_shape_sections = true;

// The file itself when it exists, else the older combined file when that
// exists, else "".
wxString existing_or_older(const wxString& path, const wxString& older)
{
    // Existence alone decides: a file that is there but cannot be read is still chosen, and the
    // older one is not tried after it.
    if (wxFileExists(path))
        return path;
    if (wxFileExists(older))
        return older;
    return wxString();
}
} // namespace

void read_settings_files(t_interface_store& store, t_technical_parameters& parameters,
                         const t_app_paths& paths)
{
    // Empty faces mark fonts that no file named, for the validation after reading.
    store.settings.font.set_face("");
    store.settings.font_print.set_face("");
    store.settings.font_grid.set_face("");

    const wxString older = older_settings_file(paths);
    // Each kind is looked up separately, so one may come from its own file and the other from the
    // older one. With neither file present the reader is not called, and the store keeps its
    // values except the three cleared faces.
    const wxString interface_source = existing_or_older(paths.interface_file, older);
    if (!interface_source.empty())
        read_interface_file(store, interface_source.utf8_str());
    const wxString technical_source = existing_or_older(paths.technical_file, older);
    if (!technical_source.empty())
        read_technical_file(parameters, technical_source.utf8_str());
}

void write_settings_files(const t_interface_store& store, const t_technical_parameters& parameters,
                          const t_app_paths& paths)
{
    const wxString contact = wxString::FromUTF8(k_app_contact_address);
    // The three flags go by position as plain bools, so two swapped ones would still compile.
    if (!write_interface_file(store, paths.interface_file.utf8_str(), k_write_bar_sections,
                              k_write_rectangular_sections, k_write_true_shape_sections))
        show_message_box("Cannot save interface settings! Please contact us at " + contact, "Error",
                         wxOK | wxCENTRE, nullptr);
    // Tried even when the interface file failed, so one call may show both boxes.
    if (!write_technical_file(parameters, paths.technical_file.utf8_str(), k_write_bar_sections,
                              k_write_rectangular_sections, k_write_true_shape_sections))
        show_message_box("Cannot save technical settings! Please contact us at " + contact, "Error",
                         wxOK | wxCENTRE, nullptr);
}
