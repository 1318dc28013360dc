#include "zarn2/render/window_relayout.h"

#include <wx/window.h>

namespace
{

void forget_best_sizes(wxWindow* window)
{
    window->InvalidateBestSize();
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            forget_best_sizes(child);
}

void lay_out_from(wxWindow* window)
{
    if (window->GetSizer() != nullptr)
        window->Layout();
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            lay_out_from(child);
}

} // namespace

void lay_out_again(wxWindow* top)
{
    forget_best_sizes(top);
    // An outer layout hands new sizes down; the inner ones then place their
    // controls in them, including panels whose size did not change. Rows
    // that wrap know their width after the first pass, their height after
    // the second.
    lay_out_from(top);
    lay_out_from(top);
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
