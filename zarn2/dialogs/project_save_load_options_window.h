#ifndef ZARN_ZARN2_DIALOGS_PROJECT_SAVE_LOAD_OPTIONS_WINDOW_H
#define ZARN_ZARN2_DIALOGS_PROJECT_SAVE_LOAD_OPTIONS_WINDOW_H

#include <wx/dialog.h>
#include <wx/icon.h>

class wxCheckBox;
class wxShowEvent;
struct t_project_sections;

// Which sections of a project are loaded or saved: parts, stock, technical
// parameters and results, one check box each. A section the caller does not
// offer is unticked and disabled. Results take the other three with them:
// while Results is ticked, the available ones are ticked and disabled. The
// caller prepares it with set_sections before every use (earlier ticks do not
// carry over), shows it modally and, after OK, reads the ticks with
// get_sections. Captions follow the current language at every showing. Main
// thread only; created once and reused.
class t_project_save_load_options_window : public wxDialog
{
  public:
    t_project_save_load_options_window(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, const wxIcon& icon);
    ~t_project_save_load_options_window() override;

    // Enables and ticks each box by its offered flag (bytes 8 to 11), keeps a
    // copy of the whole record in g_project_sections for the Results rule,
    // then applies that rule.
    void set_sections(const t_project_sections& sections);
    // Writes the four ticks into the chosen flags (bytes 0 to 3), 1 when
    // ticked; every other byte stays.
    void get_sections(t_project_sections& sections) const;

    // Children of the dialog, destroyed with it.
    wxCheckBox* parts_box;
    wxCheckBox* stock_box;
    wxCheckBox* parameters_box;
    wxCheckBox* results_box;

  private:
    void apply_results_rule();
    void on_results_clicked(wxCommandEvent& event);
    void on_show(wxShowEvent& event);
};

// The one options dialog, created by the first project command that needs it;
// null before.
extern t_project_save_load_options_window* g_project_options_window;

#endif
