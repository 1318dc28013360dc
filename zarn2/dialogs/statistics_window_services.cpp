/*
 * Sends the popup through a replaceable function pointer, which is never null because
 * set_statistics_popup turns null into the default.
 */
#include "zarn2/dialogs/statistics_window_services.h"

#include <wx/menu.h>
#include <wx/window.h>

namespace
{

void default_popup(wxWindow* window, wxMenu* menu)
{
    window->PopupMenu(menu);
}

t_statistics_popup g_popup = default_popup;

} // namespace

t_statistics_popup set_statistics_popup(t_statistics_popup popup)
{
    // Read before the overwrite, so that the caller can reinstall it later.
    const t_statistics_popup previous = g_popup;
    g_popup = popup != nullptr ? popup : default_popup;
    return previous;
}

void popup_statistics_menu(wxWindow* window, wxMenu* menu)
{
    g_popup(window, menu);
}
