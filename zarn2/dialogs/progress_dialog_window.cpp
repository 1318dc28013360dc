#include "zarn2/dialogs/progress_dialog_window.h"

#include <wx/gauge.h>
#include <wx/settings.h>
#include <wx/sizer.h>

t_progress_dialog_window* g_progress_dialog = nullptr;

namespace
{

constexpr int k_gauge_range = 100;
constexpr int k_button_border = 10;
// Room beside the title for the buttons a window manager puts in the title bar.
constexpr int k_title_bar_buttons = 100;

} // namespace

t_progress_dialog_window::t_progress_dialog_window(wxWindow* parent, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size, long style,
                                                   const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, pos, size, style, "dialog"), gauge(nullptr)
{
    if (icon.IsOk())
        SetIcon(icon);
    wxSizer* buttons = CreateButtonSizer(wxCANCEL);
    gauge = new wxGauge(this, wxID_ANY, k_gauge_range, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                        wxDefaultValidator, "gauge");
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(gauge, 1, wxEXPAND, 0);
    if (buttons != nullptr)
        column->Add(buttons, 0, wxEXPAND, k_button_border);
    SetSizerAndFit(column);

    // The content alone is narrower than the title, which the title bar would
    // cut to "Op... ...": widen the fitted dialog to hold it.
    const wxFont title_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    int title_width = 0;
    GetTextExtent(title, &title_width, nullptr, nullptr, nullptr, &title_font);
    const wxSize fitted = GetSize();
    const int least_width = title_width + k_title_bar_buttons;
    if (fitted.x < least_width)
    {
        SetMinSize(wxSize(least_width, fitted.y));
        // kept: widened through the client size, as the last change of
        // size. A dialog given its outer size before its first showing is
        // shown by the toolkit only once the window manager has told the
        // frame's sizes, and then at the screen's top-left corner whatever
        // Centre() set, when the toolkit knew frame sizes from an earlier
        // window already (a maximised main window, a dialog shown before).
        const wxSize client = GetClientSize();
        SetClientSize(wxSize(client.x + least_width - fitted.x, client.y));
    }
}

t_progress_dialog_window::~t_progress_dialog_window()
{
    // It goes with its parent window; a later run makes a new one.
    if (g_progress_dialog == this)
        g_progress_dialog = nullptr;
}

void t_progress_dialog_window::set_progress(int value)
{
    gauge->SetValue(value);
}
