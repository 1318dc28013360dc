#ifndef ZARN_ZARN2_DIALOGS_ABOUT_WINDOW_H
#define ZARN_ZARN2_DIALOGS_ABOUT_WINDOW_H

#include <wx/dialog.h>

class wxButton;
class wxShowEvent;
class wxStaticText;

// The About dialog: the program's title in bold, its version text (labelled
// by the caller before each showing), a borderless button that opens the
// maker's web site in the browser and the maker's e-mail address. Its title
// follows the current language at every showing. Main thread only; created
// once and reused.
class t_about_window_zarn : public wxDialog
{
  public:
    t_about_window_zarn(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size);
    ~t_about_window_zarn() override;

    // Children of the dialog, destroyed with it.
    wxStaticText* title_text;
    wxStaticText* version_text;
    wxButton* web_site_button;
    wxStaticText* email_text;

  private:
    void on_web_site(wxCommandEvent& event);
    void on_show(wxShowEvent& event);
};

// The one About dialog, created by the first About command; null before.
extern t_about_window_zarn* g_about_window;

#endif
