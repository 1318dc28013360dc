#ifndef ZARN_ZARN2_APP_SETTINGS_FILES_H
#define ZARN_ZARN2_APP_SETTINGS_FILES_H

class wxString;
struct t_app_paths;
struct t_interface_store;
struct t_technical_parameters;

// The two settings files of the interactive program, read once at start-up
// and written once at exit. Main thread only.

// Empties the faces of the drawing, print and grid fonts, then reads the
// interface settings from "interface.xml" and the technical parameters from
// "technical.xml"; each file that is missing is replaced on its own by the
// older combined "zarn.xml" when that exists, else the defaults stay.
// Unreadable files are not reported. Fonts are not validated here.
void read_settings_files(t_interface_store& store, t_technical_parameters& parameters,
                         const t_app_paths& paths);

// Writes "interface.xml" and "technical.xml" (the rectangular and true-shape
// layout sections, not the bar ones). A file that cannot be written is
// reported in an "Error" box naming the contact address; the other is
// written all the same. "zarn.xml" is never written.
void write_settings_files(const t_interface_store& store, const t_technical_parameters& parameters,
                          const t_app_paths& paths);

#endif
