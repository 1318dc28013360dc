#ifndef ZARN_ZARN2_DIALOGS_PROJECT_SELECTOR_WINDOW_H
#define ZARN_ZARN2_DIALOGS_PROJECT_SELECTOR_WINDOW_H

#include <wx/dialog.h>
#include <wx/icon.h>

class wxButton;
class wxKeyEvent;
class wxShowEvent;

// What ShowModal of the project selector returns for its three buttons; a key
// that closes it (Escape, Ctrl+W) gives k_project_choice_none and its close
// box wxID_CANCEL. The caller acts only on the three button codes.
constexpr int k_project_choice_load = -4;
constexpr int k_project_choice_save = -5;
constexpr int k_project_choice_save_everything = -6;
constexpr int k_project_choice_none = 0;

// The Project command's question: load a project, save one with chosen
// sections, or save everything. It answers only by the code its modal loop
// ends with and keeps no state between uses. Captions follow the current
// language at every showing. Main thread only; created once and reused.
class t_project_selector_window : public wxDialog
{
  public:
    t_project_selector_window(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                              const wxIcon& icon);
    ~t_project_selector_window() override;

    // Children of the dialog, destroyed with it.
    wxButton* load_button;
    wxButton* save_button;
    wxButton* save_everything_button;

  private:
    void on_load(wxCommandEvent& event);
    void on_save(wxCommandEvent& event);
    void on_save_everything(wxCommandEvent& event);
    void on_char_hook(wxKeyEvent& event);
    void on_show(wxShowEvent& event);
};

// The one selector, created by the first Project command; null before.
extern t_project_selector_window* g_project_selector_window;

#endif
