/*
 * Keeps one function pointer for the browser and one for the font chooser, and sends each request
 * through the pointer current at the time of the call. A replacement therefore takes effect from
 * the next call on.
 */
#include "zarn2/dialogs/dialog_services.h"

#include <wx/fontdata.h>
#include <wx/fontdlg.h>
#include <wx/utils.h>

namespace
{

bool launch_default_browser(const wxString& address)
{
    return wxLaunchDefaultBrowser(address, 0);
}

bool run_font_dialog(wxWindow* parent, const wxFontData& data, wxFont* chosen)
{
    wxFontDialog dialog(parent, data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *chosen = dialog.GetFontData().GetChosenFont();
    return true;
}

// Both pointers start at a default and the setters turn null into that default, so launch_browser
// and choose_font call them without a null test.
t_browser_launcher g_browser_launcher = launch_default_browser;
t_font_chooser g_font_chooser = run_font_dialog;

} // namespace

t_browser_launcher set_browser_launcher(t_browser_launcher launcher)
{
    const t_browser_launcher old = g_browser_launcher;
    g_browser_launcher = launcher != nullptr ? launcher : launch_default_browser;
    return old;
}

bool launch_browser(const wxString& address)
{
    return g_browser_launcher(address);
}

t_font_chooser set_font_chooser(t_font_chooser chooser)
{
    const t_font_chooser old = g_font_chooser;
    g_font_chooser = chooser != nullptr ? chooser : run_font_dialog;
    return old;
}

bool choose_font(wxWindow* parent, const wxFontData& data, wxFont* chosen)
{
    return g_font_chooser(parent, data, chosen);
}
