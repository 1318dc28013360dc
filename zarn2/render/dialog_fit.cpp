#include "zarn2/render/dialog_fit.h"

#include "zarn2/render/window_relayout.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

namespace
{

// Room beside the title for the frame's buttons (close, maximise, minimise)
// and the window's icon.
constexpr int k_title_bar_buttons = 120;
constexpr float k_title_font_scale = 1.2f;

// A size event that leaves a window less room than its sizer needs is held
// back, from the library's layout and from the window's own handlers alike.
// While the window manager is still giving a dialog the size it was fitted
// to (in a new language, say), the toolkit first hands the dialog and its
// pages their former sizes again: laid out in them, check boxes and radio
// buttons were squeezed below their boxes.
void hold_back_size_without_room(wxSizeEvent& event)
{
    const wxWindow* window = static_cast<const wxWindow*>(event.GetEventObject());
    if (has_room_for_its_sizer(*window))
        event.Skip();
}

// The rule above for window and each window below it that has a sizer; a
// window that has it already keeps one handler.
void hold_back_sizes_without_room(wxWindow* window)
{
    if (window->GetSizer() != nullptr)
    {
        window->Unbind(wxEVT_SIZE, hold_back_size_without_room);
        window->Bind(wxEVT_SIZE, hold_back_size_without_room);
    }
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            hold_back_sizes_without_room(child);
}

// Lays out each window below window that has a sizer and room for what the
// sizer needs, outer ones first. A page the toolkit has not yet given its
// size is left to its own size event: laid out in too little room, its
// controls would get negative sizes.
void lay_out_where_there_is_room(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        if (child->GetSizer() != nullptr)
        {
            if (!has_room_for_its_sizer(*child))
                continue;
            child->Layout();
        }
        lay_out_where_there_is_room(child);
    }
}

} // namespace

bool has_room_for_its_sizer(const wxWindow& window)
{
    wxSizer* sizer = window.GetSizer();
    if (sizer == nullptr)
        return true;
    const wxSize room = window.GetClientSize();
    const wxSize needed = sizer->GetMinSize();
    return room.GetWidth() >= needed.GetWidth() && room.GetHeight() >= needed.GetHeight();
}

int title_bar_width(const wxTopLevelWindow& window)
{
    wxFont title_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    title_font.MakeBold();
    title_font.Scale(k_title_font_scale);
    int title_width = 0;
    window.GetTextExtent(window.GetTitle(), &title_width, nullptr, nullptr, nullptr, &title_font);
    return title_width + k_title_bar_buttons;
}

void widen_to_title(wxTopLevelWindow& window)
{
    const int least_width = title_bar_width(window);
    const wxSize size = window.GetSize();
    if (size.GetWidth() >= least_width)
        return;
    // Client sizes, as a fit sets them: the toolkit then shows the window at
    // once, with the frame's width added, instead of waiting for the window
    // manager to tell the frame's width.
    const int least_client_width = least_width - (size.GetWidth() - window.GetClientSize().GetWidth());
    window.SetMinClientSize(wxSize(least_client_width, window.GetMinClientSize().GetHeight()));
    window.SetClientSize(wxSize(least_client_width, window.GetClientSize().GetHeight()));
}

void fit_dialog(wxTopLevelWindow& dialog)
{
    const wxRect before = dialog.GetRect();
    wxSizer* sizer = dialog.GetSizer();
    if (sizer != nullptr)
    {
        forget_best_sizes(&dialog);
        // The least size too: a caption that became shorter lets the dialog
        // shrink again.
        const wxSize fitting = sizer->ComputeFittingClientSize(&dialog);
        dialog.SetMinClientSize(fitting);
        wxSize client = fitting;
        // kept: a size the user gave a dialog that can be resized
        if (dialog.HasFlag(wxRESIZE_BORDER))
            client.IncTo(dialog.GetClientSize());
        if (!dialog.IsMaximized())
            dialog.SetClientSize(client);
    }
    widen_to_title(dialog);
    // Every panel and page too, now: a size that did not change sends no
    // size event, so a page whose captions changed would keep the places of
    // the old ones.
    dialog.Layout();
    lay_out_where_there_is_room(&dialog);
    hold_back_sizes_without_room(&dialog);
    const wxSize after = dialog.GetSize();
    if (dialog.IsShown() && after != before.GetSize())
        dialog.Move(before.x + (before.width - after.GetWidth()) / 2,
                    before.y + (before.height - after.GetHeight()) / 2);
}
