#ifndef ZARN_ZARN2_DIALOGS_EXPORT_DXF_COMMAND_H
#define ZARN_ZARN2_DIALOGS_EXPORT_DXF_COMMAND_H

class t_export_dxf_options_window;
class wxWindow;
struct t_dxf_export_options;
struct t_list;
struct t_nest_sheet;
struct t_sheet_result;

// What the Export DXF command exports: the sheet the layout view shows (at
// most one of the two set; neither: the command does nothing) and the result
// lists (t_list of t_nest_sheet* and of t_sheet_result*), read, never changed.
struct t_export_dxf_sources
{
    const t_nest_sheet* shown_nest_sheet = nullptr;
    const t_sheet_result* shown_sheet = nullptr;
    const t_list* results_nest = nullptr;
    const t_list* results_2d = nullptr;
};

// The Export DXF command of the window parent. Asks for the options in
// dialog (made on first use as a child of parent, titled "DXF Options", and
// kept in dialog for the next use), filled from options and copied back into
// it only on OK; then asks for the file (through choose_file_to_save) and
// writes the shown sheet to the chosen path as it is, or with "Export all
// diagrams" every sheet to files named after the chosen one without its
// extension. A cancel at either step writes nothing; a file that cannot be
// written is reported in an error box. Main thread only.
void on_export_dxf(wxWindow* parent, const t_export_dxf_sources& sources, t_dxf_export_options& options,
                   t_export_dxf_options_window*& dialog);

#endif
