#ifndef ZARN_ZARN2_APP_PROGRAM_FOLDERS_H
#define ZARN_ZARN2_APP_PROGRAM_FOLDERS_H

#include <wx/string.h>

struct t_app_paths;

// The program's folders below the user's documents folder: "velcoria", in it
// "zarnline" (the product folder), and in that "settings" and "backup".
// Makes each that is missing (permissions 0777; a folder that cannot be made
// is not reported: later writes into it fail on their own), stores the
// settings and backup folders and the paths of "technical.xml" and
// "interface.xml" in paths, and returns the product folder with a trailing
// separator. An empty documents folder leaves the folders relative to the
// current directory (the caller has said so). Main thread only.
wxString make_program_folders(const wxString& documents_folder, t_app_paths& paths);

// The older combined settings file "zarn.xml" in the settings folder; only
// ever read.
wxString older_settings_file(const t_app_paths& paths);

#endif
