/*
 * Prints or previews the editor's drawing on one page. Both commands do nothing for an empty list,
 * then ask for the direction and stop on a cancel. The printouts point at the editor's own drawing
 * rather than at a copy, so it has to stay alive as long as they do.
 */
#include "zarn2/entry/shape_editor_window.h"

#include "project/settings/interface_settings.h"
#include "texts/ui_text_table.h"
#include "zarn2/entry/shape_editor_printout.h"
#include "zarn2/entry/shape_pictures.h"
#include "zarn2/print/print_direction_window.h"
#include "zarn2/print/print_preview_frame.h"
#include "zarn2/print/print_runner.h"

#include <wx/icon.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/printdlg.h>

namespace
{

// The direction asked for, or -1 when the user cancels.
int32_t ask_direction(wxWindow* parent)
{
    // Built once and reused, so parent, title and icon count on the first call only.
    if (g_print_direction_dialog == nullptr)
        g_print_direction_dialog =
            new t_print_direction_selector_window(parent, wxString::FromUTF8(g_txt_print), wxDefaultPosition,
                                                  wxDefaultSize, shape_picture_icon(t_shape_picture::print));
    g_print_direction_dialog->Centre(wxBOTH);
    if (g_print_direction_dialog->ShowModal() != wxID_OK)
        return -1;
    return g_print_direction_dialog->get_direction();
}

} // namespace

void t_manual_draw_shapes_window::OnPrintImageClicked()
{
    if (shapes.entries.count == 0)
        return;
    const int32_t direction = ask_direction(this);
    if (direction < 0)
        return;
    // fresh settings each time: nothing carries over to the next print; a
    // printer error is logged, a cancel is not
    t_printout_cad printout("Print", direction, &drawing, sources.interface->font_print);
    // The printout lives on the stack, so printing must be done with it when this call returns.
    print_with_report(this, printout);
}

void t_manual_draw_shapes_window::on_print_preview_image_clicked()
{
    if (shapes.entries.count == 0)
        return;
    const int32_t direction = ask_direction(this);
    if (direction < 0)
        return;
    wxPrintData data;
    wxPrintDialogData dialog_data(data);
    // the preview owns both printouts
    wxPrintPreview* preview = new wxPrintPreview(
        new t_printout_cad("My printout", direction, &drawing, sources.interface->font_print),
        new t_printout_cad("My printout", direction, &drawing, sources.interface->font_print), &dialog_data);
    if (!preview->IsOk())
    {
        // Also frees both printouts; the frame has not taken over the preview yet.
        delete preview;
        wxLogError("Error!");
        return;
    }
    open_print_preview_frame(preview, this);
}
