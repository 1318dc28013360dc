/*
 * Asks for the DXF options, then for a file, and writes either all result diagrams or the shown
 * sheet. The options are loaded into the dialog on each run and read back on OK, before the file
 * is asked for, so cancelling the file choice still keeps the new options.
 */
#include "zarn2/view/export_dxf_command.h"

#include "geometry/list.h"
#include "geometry/wx/time_stamp_text.h"
#include "project/settings/dxf_export_options.h"
#include "zarn2/dxf/dxf_writer.h"
#include "zarn2/dxf/results_dxf_export.h"
#include "zarn2/view/export_dxf_options_window.h"
#include "zarn2/prompts/file_choice.h"
#include "zarn2/prompts/message_box.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace
{

// Where the command creates its options dialog.
const wxPoint k_dialog_position(50, 50);
const wxSize k_dialog_size(450, 340);

// A missing list counts as empty.
int32_t count_of(const t_list* list)
{
    return list != nullptr ? list->count : 0;
}

} // namespace

void on_export_dxf(wxWindow* parent, const t_export_dxf_sources& sources, t_dxf_export_options& options,
                   t_export_dxf_options_window*& dialog)
{
    if (sources.shown_nest_sheet == nullptr && sources.shown_sheet == nullptr)
        return;
    if (dialog == nullptr)
        dialog = new t_export_dxf_options_window(parent, "DXF Options", k_dialog_position, k_dialog_size);
    dialog->set_options(options);
    // Both lists count together: 3 sheets in results_2d and a null results_nest give 3.
    dialog->enable_for_diagram_count(count_of(sources.results_2d) + count_of(sources.results_nest));
    dialog->Centre();
    if (dialog->ShowModal() != wxID_OK)
        return;
    dialog->get_options(options);

    const wxString path =
        choose_file_to_save(parent, "Save DXF", "DXF (.dxf)|*.dxf", "DXF_" + make_timestamp_text());
    if (path.IsEmpty())
        return;
    if (options.export_all_diagrams != 0)
    {
        const wxFileName chosen(path);
        // Folder and name without the last extension: "/out/part.v2.dxf" becomes "/out/part.v2".
        const wxString base = chosen.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + chosen.GetName();
        // Stands in for a null list, since the export takes its lists by reference.
        const t_list none;
        bool written = false;
        {
            // The inner block ends the busy cursor before a message box can open.
            const wxBusyCursor wait;
            written = export_results_dxf(base.utf8_str().data(),
                                         sources.results_nest != nullptr ? *sources.results_nest : none,
                                         sources.results_2d != nullptr ? *sources.results_2d : none, options);
        }
        if (!written)
            show_message_box("Cannot create file!", "Error", wxOK | wxICON_ERROR, parent);
        return;
    }
    t_dxf_writer writer;
    bool written = false;
    {
        const wxBusyCursor wait;
        // The nest sheet wins if both are set; the else branch dereferences shown_sheet and relies
        // on the check at the top that one of them is there.
        if (sources.shown_nest_sheet != nullptr)
            export_nest_sheet_dxf(writer, *sources.shown_nest_sheet, options);
        else
            export_rect_sheet_dxf(writer, *sources.shown_sheet, options);
        written = writer.save(path.utf8_str().data());
    }
    if (!written)
        show_message_box("Cannot create file: " + path, "Error", wxOK | wxICON_ERROR, parent);
}
