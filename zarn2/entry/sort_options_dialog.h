#ifndef ZARN_ZARN2_ENTRY_SORT_OPTIONS_DIALOG_H
#define ZARN_ZARN2_ENTRY_SORT_OPTIONS_DIALOG_H

#include <wx/dialog.h>

class wxButton;
class wxIcon;
class wxKeyEvent;
class wxShowEvent;
class wxStaticText;

// Asks for a sort direction with two buttons under a message line. The modal
// result is k_sort_ascending or k_sort_descending after a button, 0 after
// Escape or Ctrl+W, and the standard cancel code after the close box. Every
// control is a child of the dialog, destroyed with it. Main thread only.
class t_sort_options_dialog : public wxDialog
{
  public:
    static constexpr int k_sort_ascending = -4;
    static constexpr int k_sort_descending = -5;

    t_sort_options_dialog(wxWindow* parent, const wxString& title, const wxPoint& position,
                          const wxSize& size, const wxIcon& icon);

    void set_message(const wxString& text);

    wxButton* ascending_button;
    wxButton* descending_button;
    wxStaticText* message_text;

  private:
    void on_char_hook(wxKeyEvent& event);
    void on_show(wxShowEvent& event);
};

#endif
