/*
 * Runs the save command in a fixed order: size dialog, file chooser, settings, rendering. Both
 * questions come before the first change to settings, so there is nothing to undo when the user
 * cancels. Rendering comes last because the render functions take the picture height from
 * settings, not from the dialog.
 */
#include "zarn2/render/save_image_command.h"

#include "geometry/wx/time_stamp_text.h"
#include "project/settings/interface_settings.h"
#include "texts/ui_text_table.h"
#include "drawing/layout_display_state.h"
#include "zarn2/render/image_size_window.h"
#include "zarn2/render/picture_file_chooser.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/render/results_pictures.h"
#include "zarn2/render/sheet_picture.h"

#include <wx/icon.h>
#include <wx/msgdlg.h>

void on_save_image_clicked(wxWindow* parent, const wxIcon& icon, const t_layout_display_state& view,
                           const t_list* results_nest, const t_list* results_2d,
                           t_interface_settings& settings, t_picture_file_chooser& chooser)
{
    if (view.current_sheet == nullptr && view.current_nest_sheet == nullptr)
        return;
    // While the dialog exists it is reused, so parent, icon and the stored height are read here
    // only when it is created.
    if (g_image_size_dialog == nullptr)
        // the title follows the language at every show
        g_image_size_dialog = new t_image_size_window(parent, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                                      icon, settings.image_size_to_file);
    g_image_size_dialog->Centre(wxBOTH);
    if (g_image_size_dialog->ShowModal() != wxID_OK)
        return;
    wxString path;
    if (!chooser.choose(wxString::FromUTF8(g_txt_sheet) + "_" + make_timestamp_text(), &path))
        return;
    // Must come before the export calls below: they receive settings and would otherwise draw at
    // the previous height.
    settings.image_size_to_file = g_image_size_dialog->get_height();
    settings.save_all_images = g_image_size_dialog->get_save_all() ? 1 : 0;

    // kept: the window writes a picture only for an extension in lower case
    const t_extension_case extension_case = t_extension_case::exact;
    t_picture_result result;
    // Saving all sheets takes precedence over the shown one, and a nest sheet over a plain sheet
    // if the view holds both.
    if (settings.save_all_images != 0)
        result = export_results_images(path, results_nest, results_2d, settings, extension_case);
    else if (view.current_nest_sheet != nullptr)
        result = render_nest_sheet_bitmap(view.current_nest_sheet, path, settings, extension_case);
    else
        result = render_sheet_bitmap(view.current_sheet, path, settings, extension_case);
    if (!result.written())
        show_message_box("Cannot create file: " + path, "Error", wxOK | wxICON_ERROR, parent);
}
