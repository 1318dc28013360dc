/*
 * Routes popup menu requests through a replaceable function pointer, which starts at wxWidgets'
 * own modal popup and goes back to it when null is installed, so the call always has a target.
 */
#include "zarn2/app/diagram/popup_menu_choice.h"

#include <wx/menu.h>
#include <wx/window.h>

namespace
{

int default_popup_menu(wxWindow* window, wxMenu& menu)
{
    return window->GetPopupMenuSelectionFromUser(menu);
}

t_popup_menu_function g_popup_menu_function = default_popup_menu;

} // namespace

t_popup_menu_function set_popup_menu_function(t_popup_menu_function function)
{
    const t_popup_menu_function old = g_popup_menu_function;
    g_popup_menu_function = function != nullptr ? function : default_popup_menu;
    return old;
}

int choose_from_popup_menu(wxWindow* window, wxMenu& menu)
{
    return g_popup_menu_function(window, menu);
}
