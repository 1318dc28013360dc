#include "zarn2/app/stock_library_not_saved.h"

#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"

#include <wx/defs.h>

void report_stock_library_not_saved(const wxString& backup, bool backup_written, wxWindow* parent)
{
    wxString text = wxString::FromUTF8(g_txt_stock_library_was_not_saved);
    if (backup_written)
    {
        // The path on a line of its own, as the start-up's box shows the library's.
        text += "\n" + wxString::FromUTF8(g_txt_session_stock_in_backup) + ":\n" + backup;
        show_message_box(text, "Info", wxOK | wxICON_INFORMATION, parent);
        return;
    }
    if (!backup.empty())
        text += "\n" + wxString::FromUTF8(g_txt_cannot_save_file) + ": " + backup;
    show_message_box(text, "Error", wxOK | wxICON_ERROR, parent);
}
