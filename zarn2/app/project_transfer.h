#ifndef ZARN_ZARN2_APP_PROJECT_TRANSFER_H
#define ZARN_ZARN2_APP_PROJECT_TRANSFER_H

#include <wx/string.h>

#include <cstdint>

class t_optimizer;
struct t_interface_settings;
struct t_project_info;
struct t_project_sections;
struct t_rows_left_out;

// The file side of the Project command: which sections a project file holds,
// and the controller's lists written to and read from it by the chosen
// sections (t_project_sections). Paths are the user's, as wxString; the
// controller is the caller's. No message is shown. Main thread only.

// The name proposed for a new project file: the text of "Project", "_ZARN_"
// and time_stamp; no extension.
wxString proposed_project_name(const wxString& time_stamp);

// path with the extension "xml" when its file name has none.
wxString with_project_extension(const wxString& path);

// Resets sections, then sets its offered flags (and the further probe bytes)
// to what the file's root "data" holds. False, with the offered flags
// cleared, when the file does not load or has no root "data".
bool probe_project_sections(const wxString& path, t_project_sections& sections);

// Writes the chosen sections of the controller's job: parts, stock and
// technical parameters; the rectangular, bar and true-shape results under
// the results flag; no materials or label settings. info and interface_settings
// are written when given. True when the file was written; a failed write
// leaves an existing file as it was.
bool write_project(const wxString& path, const t_project_sections& sections, const t_optimizer& optimizer,
                   const t_project_info* info, const t_interface_settings* interface_settings);

// Reads the chosen parts, stock and technical parameters into the
// controller, and under the results flag its rectangular and true-shape
// results; bar results, materials, interface and label settings are never
// read, and all three result lists are emptied whatever the flags.
// interface_settings is only passed through, unread. Returns the file
// reader's code: 1 read, 0 when the file does not load (nothing changed).
// results_without_row, when given, receives how many pieces and sheets of
// the results read lost their row to a row left out (load_project_file). A
// file that cannot get its memory throws std::bad_alloc with the
// controller's lists, parameters and results as they were.
int32_t read_project(const wxString& path, const t_project_sections& sections, t_optimizer& optimizer,
                     t_interface_settings& interface_settings, int32_t* results_without_row = nullptr);

// What a read_project of those sections left out: the rows of the parts and
// stock lists read (a list not chosen counts nothing), and the
// results_without_row it gave.
t_rows_left_out rows_left_out_by_read(const t_project_sections& sections, const t_optimizer& optimizer,
                                      int32_t results_without_row);

#endif
