#include "zarn2/app/window_redraw.h"

#include <wx/dialog.h>
#include <wx/window.h>

void redraw_now(wxWindow& window)
{
    window.Refresh();
    window.Update();
}

void redraw_without_dialog(wxWindow& window, wxDialog& dialog)
{
    if (dialog.IsShown())
        dialog.Hide();
    redraw_now(window);
}
