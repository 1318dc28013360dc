#ifndef ZARN_ZARN2_PRINT_PRINT_STATISTICS_OPTIONS_WINDOW_H
#define ZARN_ZARN2_PRINT_PRINT_STATISTICS_OPTIONS_WINDOW_H

#include <wx/dialog.h>

class wxCheckBox;
class wxShowEvent;
struct t_statistics_print_options;

// Which tables of the statistics are saved, and whether with a title: one
// check box for each of eight flags of a t_statistics_print_options (title,
// utilized parts and sheets, reused waste, disposed scrap, material, cuts,
// other statistics); the record's other four flags are not shown and are
// never written. The statistics window loads it with set_options before
// every showing and reads it back with get_options after OK. Its title and
// labels follow the current language at every show. The one instance is
// g_print_statistics_options_dialog, made on the statistics window's first
// Save; destroying it (with its parent) clears that pointer. Main thread only.
class t_print_statistics_options_window : public wxDialog
{
  public:
    t_print_statistics_options_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                      const wxSize& size);
    ~t_print_statistics_options_window() override;

    // Ticks each box whose flag is not 0.
    void set_options(const t_statistics_print_options& options);
    // Writes 1 or 0 into each of the eight flags from its box.
    void get_options(t_statistics_print_options& options) const;
    // Title "Statistics" and the boxes' labels from the message buffers.
    void apply_texts();

  private:
    void on_show(wxShowEvent& event);

    // Children of the dialog, destroyed with it.
    wxCheckBox* utilized_parts;
    wxCheckBox* utilized_sheets;
    wxCheckBox* reused_waste;
    wxCheckBox* disposed_scrap;
    wxCheckBox* material;
    wxCheckBox* cuts;
    wxCheckBox* other_statistics;
    wxCheckBox* title;
};

// Null until the statistics window's first Save makes it.
extern t_print_statistics_options_window* g_print_statistics_options_dialog;

#endif
