#ifndef ZARN_ZARN2_DIALOGS_UPDATES_WINDOW_H
#define ZARN_ZARN2_DIALOGS_UPDATES_WINDOW_H

#include <wx/dialog.h>
#include <wx/icon.h>

class wxButton;
class wxShowEvent;
class wxStaticText;

// The dialog the update check shows when the server holds a newer version:
// the installed version, the newer one in red and a Download button that
// opens download_address in the browser. The caller sets both labels and the
// address before each showing; the address is the program's own download
// page, never a text from the server. The title keeps the language of its
// creation; the button's caption follows the current language at every
// showing. Main thread only; created once and reused.
class t_updates_window : public wxDialog
{
  public:
    t_updates_window(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                     const wxIcon& icon);
    ~t_updates_window() override;

    // Children of the dialog, destroyed with it.
    wxButton* download_button;
    wxStaticText* current_version_text;
    wxStaticText* new_version_text;
    // Opened by Download; empty after construction.
    wxString download_address;

  private:
    void on_download(wxCommandEvent& event);
    void on_show(wxShowEvent& event);
};

// The one updates window, created by the first update check that finds a
// newer version; null before.
extern t_updates_window* g_updates_window;

#endif
