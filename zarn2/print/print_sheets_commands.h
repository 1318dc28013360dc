#ifndef ZARN_ZARN2_PRINT_PRINT_SHEETS_COMMANDS_H
#define ZARN_ZARN2_PRINT_PRINT_SHEETS_COMMANDS_H

class wxIcon;
class wxWindow;
struct t_interface_settings;
struct t_list;
struct t_nest_sheet;
struct t_sheet_result;

// What Print and Preview print: every result sheet of the lists (t_list of
// t_nest_sheet* and of t_sheet_result*, the controller's), with the texts and
// display options of settings, but only while the layout view shows a sheet
// (at most one of the two set). Nothing is owned; the lists and settings
// must outlive a preview frame, which reads them whenever it draws a page.
struct t_print_sheets_sources
{
    const t_nest_sheet* shown_nest_sheet = nullptr;
    const t_sheet_result* shown_sheet = nullptr;
    const t_list* results_nest = nullptr;
    const t_list* results_2d = nullptr;
    const t_interface_settings* settings = nullptr;
};

// The main window's Print command, bound by it with itself as parent and its
// icon: nothing while no sheet is shown; otherwise asks for the direction in
// g_print_direction_dialog (made on first use, titled "Print" in the
// language of that moment) and, unless cancelled, prints every sheet titled
// "Print" through print_with_report (print_runner.h). Main thread only.
void OnPrintImageClicked(wxWindow* parent, const wxIcon& icon, const t_print_sheets_sources& sources);

// The Preview command: asks for the direction the same way and opens the
// application-modal "Print Preview" frame (name "frame", floating on parent)
// over two printouts "My printout", one to show and one to print from the
// frame; the frame owns them. A preview that cannot be set up logs "Error!"
// and opens nothing. Main thread only.
void on_print_preview_image_clicked(wxWindow* parent, const wxIcon& icon,
                                    const t_print_sheets_sources& sources);

#endif
