#ifndef ZARN_ZARN2_APP_APP_PATHS_H
#define ZARN_ZARN2_APP_APP_PATHS_H

#include <wx/string.h>

// The program's folders and files, filled by the start-up: full paths, empty
// until set. The two spare strings are kept in their place; nothing uses them.
// Main thread only.
struct t_app_paths
{
    wxString parts_file;         // current parts list file, "" when none
    wxString stock_file;         // the stock library "stock.xml" in the product folder
    wxString batch_project_file; // the project named on the command line in batch mode
    wxString technical_file;     // "technical.xml" in the settings folder
    wxString interface_file;     // "interface.xml" in the settings folder
    wxString spare_1;
    wxString spare_2;
    wxString settings_folder;
    wxString backup_folder; // time-stamped copies of the stock library
};

extern t_app_paths g_app_paths;

// The batch run's stop file: its appearance stops the run; "" when none.
extern wxString g_stop_file_path;

#endif
