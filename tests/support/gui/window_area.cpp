#include "tests/support/gui/window_area.h"

#include <wx/bookctrl.h>
#include <wx/region.h>
#include <wx/statbox.h>
#include <wx/window.h>

bool draws_through_paint_events(const wxWindow* window)
{
#ifdef __WXGTK__
    // The library's own windows have a drawing area of its own; native
    // controls have none. An OpenGL canvas draws without paint events, and
    // so does a static box: the toolkit draws its frame, and the drawing
    // area the library adds once windows are put in it gets no paint events.
    return window != nullptr && !window->IsOfStandardClass() && !window->m_noExpose &&
           dynamic_cast<const wxStaticBox*>(window) == nullptr;
#else
    return window != nullptr;
#endif
}

namespace
{

// A window's client area in screen coordinates.
wxRect client_on_screen(const wxWindow* window)
{
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

// A notebook shows only its current page; the library leaves the others
// shown as windows and the toolkit hides them.
bool on_a_hidden_page(const wxWindow* window)
{
    for (const wxWindow* w = window; w != nullptr && !w->IsTopLevel(); w = w->GetParent())
    {
        const wxBookCtrlBase* book = dynamic_cast<const wxBookCtrlBase*>(w->GetParent());
        if (book != nullptr && book->GetCurrentPage() != w && book->FindPage(w) != wxNOT_FOUND)
            return true;
    }
    return false;
}

} // namespace

bool shows_area_of_its_own(const wxWindow* window)
{
    if (window == nullptr || !window->IsShownOnScreen() || on_a_hidden_page(window))
        return false;
    wxRect visible = client_on_screen(window);
    for (const wxWindow* w = window; !w->IsTopLevel() && w->GetParent() != nullptr;)
    {
        w = w->GetParent();
        visible.Intersect(client_on_screen(w));
    }
    if (visible.IsEmpty())
        return false;
    wxRegion own(visible);
    for (const wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && child->IsShown())
            own.Subtract(child->GetScreenRect());
    return !own.IsEmpty();
}
