/*
 * Runs the print and preview commands for sheets. Both first get a direction from one shared modal
 * dialog and end quietly when it gives none. Printing then sends a single printout to
 * print_with_report, while the preview builds two alike and hands them to a frame.
 */
#include "zarn2/print/print_sheets_commands.h"

#include "texts/ui_text_table.h"
#include "zarn2/print/print_direction_window.h"
#include "zarn2/print/print_preview_frame.h"
#include "zarn2/print/print_runner.h"
#include "zarn2/print/printout_sheets.h"

#include <wx/cmndata.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/prntbase.h>
#include <wx/print.h>

namespace
{

// The direction chosen in the shared dialog; false when nothing is shown or
// the dialog was cancelled.
bool ask_direction(wxWindow* parent, const wxIcon& icon, const t_print_sheets_sources& sources,
                   int32_t* direction)
{
    if (sources.shown_nest_sheet == nullptr && sources.shown_sheet == nullptr)
        return false;
    // Made once, with the parent and icon of that first call; later calls reuse it. Its destructor
    // clears the pointer, so a non-null one can be shown again.
    if (g_print_direction_dialog == nullptr)
        g_print_direction_dialog = new t_print_direction_selector_window(
            parent, wxString::FromUTF8(g_txt_print), wxDefaultPosition, wxDefaultSize, icon);
    g_print_direction_dialog->Centre(wxBOTH);
    if (g_print_direction_dialog->ShowModal() != wxID_OK)
        return false;
    *direction = g_print_direction_dialog->get_direction();
    return true;
}

// Made on the heap because wxPrintPreview deletes its printouts. It needs two: one to draw the
// pages on screen, the other to print from the preview.
t_printout_sheets* new_printout(const wxString& title, const t_print_sheets_sources& sources,
                                int32_t direction)
{
    t_printout_sheets* printout =
        new t_printout_sheets(title, sources.results_nest, sources.results_2d, sources.settings);
    // The constructor takes no direction, so it is set before the printout is handed on.
    printout->direction = direction;
    return printout;
}

} // namespace

void OnPrintImageClicked(wxWindow* parent, const wxIcon& icon, const t_print_sheets_sources& sources)
{
    int32_t direction = k_print_as_it_is;
    if (!ask_direction(parent, icon, sources, &direction))
        return;
    // Can live on the stack, since wxPrinter does not take ownership of what it prints.
    t_printout_sheets printout("Print", sources.results_nest, sources.results_2d, sources.settings);
    printout.direction = direction;
    print_with_report(parent, printout);
}

void on_print_preview_image_clicked(wxWindow* parent, const wxIcon& icon,
                                    const t_print_sheets_sources& sources)
{
    int32_t direction = k_print_as_it_is;
    if (!ask_direction(parent, icon, sources, &direction))
        return;
    wxPrintData print_data;
    wxPrintDialogData dialog_data(print_data);
    // the preview owns both printouts from here on
    wxPrintPreview* preview =
        new wxPrintPreview(new_printout("My printout", sources, direction),
                           new_printout("My printout", sources, direction), &dialog_data);
    if (!preview->IsOk())
    {
        // No frame has taken the preview yet, so it is deleted here, and both printouts go with
        // it.
        delete preview;
        wxLogError("%s", "Error!");
        return;
    }
    // the frame owns the preview and destroys itself when closed
    open_print_preview_frame(preview, parent);
}
