#include "zarn2/render/window_relayout.h"

#include <wx/sizer.h>
#include <wx/window.h>

void forget_best_sizes(wxWindow* window)
{
    window->InvalidateBestSize();
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            forget_best_sizes(child);
}

namespace
{

void lay_out_from(wxWindow* window)
{
    if (window->GetSizer() != nullptr)
        window->Layout();
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            lay_out_from(child);
}

void lay_out_inside(wxWindow* top, const wxSize& room)
{
    if (top->GetSizer() != nullptr)
        top->GetSizer()->SetDimension(wxPoint(0, 0), room);
    for (wxWindow* child : top->GetChildren())
        if (!child->IsTopLevel())
            lay_out_from(child);
}

} // namespace

void lay_out_again(wxWindow* top, const wxSize& room)
{
    forget_best_sizes(top);
    // An outer layout hands new sizes down; the inner ones then place their
    // controls in them, including panels whose size did not change. Rows
    // that wrap know their width after the first pass, their height after
    // the second.
    lay_out_inside(top, room);
    lay_out_inside(top, room);
}

void lay_out_twice_on_size(wxWindow* panel)
{
    panel->Bind(wxEVT_SIZE,
                [panel](wxSizeEvent&)
                {
                    panel->Layout();
                    panel->Layout();
                });
}
