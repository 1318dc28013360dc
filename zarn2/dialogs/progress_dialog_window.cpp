#include "zarn2/dialogs/progress_dialog_window.h"

#include "zarn2/render/dialog_fit.h"

#include <wx/gauge.h>
#include <wx/sizer.h>

t_progress_dialog_window* g_progress_dialog = nullptr;

namespace
{

constexpr int k_gauge_range = 100;
constexpr int k_button_border = 10;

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
    // The content alone is narrower than the title, which the title bar would
    // cut to "Opti… ng…": the fitted dialog is widened to hold it.
    SetSizer(column);
    fit_dialog(*this);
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
