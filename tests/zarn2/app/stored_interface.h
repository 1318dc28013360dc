#ifndef ZARN_TESTS_ZARN2_APP_STORED_INTERFACE_H
#define ZARN_TESTS_ZARN2_APP_STORED_INTERFACE_H

#include "project/files/interface_file.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <string>

// The program's settings folder below the documents folder of the current HOME.
inline std::string settings_folder()
{
    const std::string documents = wxStandardPaths::Get().GetDocumentsDir().utf8_str().data();
    return documents + "/velcoria/zarnline/settings";
}

// Writes the "interface.xml" of a program that has started before (no
// Language dialog, no sample project), with layout's pane sizes; false when
// it could not be written.
inline bool write_stored_interface(t_interface_layout& layout)
{
    const std::string folder = settings_folder();
    if (!wxFileName::Mkdir(wxString::FromUTF8(folder.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    g_interface_store.layout = &layout;
    g_interface_store.first_start = 0;
    const bool written =
        write_interface_file(g_interface_store, (folder + "/interface.xml").c_str(), false, true, true);
    g_interface_store.layout = nullptr;
    return written;
}

#endif
