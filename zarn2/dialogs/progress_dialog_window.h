#ifndef ZARN_ZARN2_DIALOGS_PROGRESS_DIALOG_WINDOW_H
#define ZARN_ZARN2_DIALOGS_PROGRESS_DIALOG_WINDOW_H

#include <wx/dialog.h>
#include <wx/icon.h>

class wxGauge;

// The small modal dialog shown while a run works on the worker thread: a
// cycling gauge (range 100) and a Cancel button. It does no work of its own;
// its modal loop always ends with wxID_CANCEL, by the Cancel button (or
// Escape) or by Close(), which the run's finished event calls. The fixed size
// passed in is replaced by the size its content needs, widened when needed to
// the room its title needs in a window manager's title bar (fit_dialog).
// Main thread only; the worker never touches it.
class t_progress_dialog_window : public wxDialog
{
  public:
    t_progress_dialog_window(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                             long style, const wxIcon& icon);
    ~t_progress_dialog_window() override;

    // The gauge's position, 0 .. 99 as the run control counts.
    void set_progress(int value);

    wxGauge* gauge; // a child of the dialog, destroyed with it
};

// The one progress dialog, created by the run control at the first run; null
// before. It goes with its parent, the main window.
extern t_progress_dialog_window* g_progress_dialog;

#endif
