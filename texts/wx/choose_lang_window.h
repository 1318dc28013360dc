#ifndef ZARN_TEXTS_WX_CHOOSE_LANG_WINDOW_H
#define ZARN_TEXTS_WX_CHOOSE_LANG_WINDOW_H

#include <wx/dialog.h>
#include <wx/icon.h>

class wxRadioBox;

// The language dialog of the first start: the offered language names in a
// three-column radio box with "English" selected, and an OK button only. The
// caller shows it modally and takes the selected entry's text as the chosen
// language, whatever ShowModal returns. Main thread only.
class t_choose_lang_window : public wxDialog
{
  public:
    t_choose_lang_window(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                         const wxIcon& icon);

    wxRadioBox* radio_box; // a child of the dialog, destroyed with it
};

// The one language dialog, created at the first start and null otherwise.
extern t_choose_lang_window* g_choose_lang_window;

#endif
