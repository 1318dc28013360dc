/*
 * Sends each colour request through one replaceable function pointer, which starts as the system's
 * dialog and is never null, because installing null puts the dialog back.
 */
#include "zarn2/app/colour_choice.h"

#include <wx/colordlg.h>

namespace
{

bool show_colour_dialog(wxWindow* parent, const wxColour& start, wxColour* chosen)
{
    wxColourData data;
    data.SetColour(start);
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *chosen = dialog.GetColourData().GetColour();
    return true;
}

t_colour_chooser current_chooser = show_colour_dialog;

} // namespace

t_colour_chooser set_colour_chooser(t_colour_chooser chooser)
{
    // Read before the pointer is overwritten, so that the caller can reinstall it later.
    const t_colour_chooser previous = current_chooser;
    current_chooser = chooser != nullptr ? chooser : show_colour_dialog;
    return previous;
}

bool choose_colour(wxWindow* parent, const wxColour& start, wxColour* chosen)
{
    return current_chooser(parent, start, chosen);
}
