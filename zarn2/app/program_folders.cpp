/*
 * Builds the folder tree from the outside in, making what is missing, and derives the settings
 * file paths from it. The paths are stored even when a folder could not be made.
 */
#include "zarn2/app/program_folders.h"

#include "zarn2/app/app_paths.h"

#include <wx/filefn.h>
#include <wx/filename.h>

namespace
{
constexpr int k_folder_permissions = 0777;

wxString make_folder(const wxString& parent, const char* name)
{
    // Joined as plain text, so parent must be empty or end with a separator; the result has none,
    // and callers add it.
    const wxString folder = parent + name;
    if (!wxDirExists(folder))
        wxMkdir(folder, k_folder_permissions);
    return folder;
}
} // namespace

wxString make_program_folders(const wxString& documents_folder, t_app_paths& paths)
{
    const wxString separator = wxFileName::GetPathSeparator();
    wxString base;
    if (!documents_folder.empty())
        base = documents_folder.EndsWith(separator) ? documents_folder : documents_folder + separator;
    // Outermost first, because wxMkdir makes a single level.
    const wxString maker = make_folder(base, "velcoria");
    const wxString product = make_folder(maker + separator, "zarnline") + separator;
    paths.settings_folder = make_folder(product, "settings");
    paths.backup_folder = make_folder(product, "backup");
    paths.technical_file = paths.settings_folder + separator + "technical.xml";
    paths.interface_file = paths.settings_folder + separator + "interface.xml";
    return product;
}

wxString older_settings_file(const t_app_paths& paths)
{
    return paths.settings_folder + wxFileName::GetPathSeparator() + "zarn.xml";
}
