#ifndef ZARN_TESTS_ZARN2_APP_CAPTION_WALK_H
#define ZARN_TESTS_ZARN2_APP_CAPTION_WALK_H

#include "app_test_support.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <string>
#include <vector>

// Walks over the captions of a window and the labels of grids, naming every
// caption given less room than its text needs.

inline std::string utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Controls that show a caption of their own and can be given too little room
// for it. Containers, grids and text fields scroll or stretch instead.
inline bool shows_caption(const wxWindow* window)
{
    return dynamic_cast<const wxButton*>(window) != nullptr ||
           dynamic_cast<const wxCheckBox*>(window) != nullptr ||
           dynamic_cast<const wxStaticText*>(window) != nullptr ||
           dynamic_cast<const wxRadioBox*>(window) != nullptr ||
           dynamic_cast<const wxRadioButton*>(window) != nullptr ||
           dynamic_cast<const wxToggleButton*>(window) != nullptr;
}

// Inside a window that scrolls its contents (a grid, the results strip), a
// control may lie outside the visible part on purpose.
inline bool inside_scrolled_area(const wxWindow* window, const wxWindow* top)
{
    for (const wxWindow* w = window->GetParent(); w != nullptr && w != top; w = w->GetParent())
        if (dynamic_cast<const wxScrolledWindow*>(w) != nullptr || dynamic_cast<const wxGrid*>(w) != nullptr)
            return true;
    return false;
}

// The first window between window and top (window included) that reaches
// out of its parent's client area, or null.
inline const wxWindow* cut_by_parent(const wxWindow* window, const wxWindow* top)
{
    for (const wxWindow* w = window; w != nullptr && w != top && !w->IsTopLevel(); w = w->GetParent())
    {
        const wxWindow* parent = w->GetParent();
        if (parent == nullptr || dynamic_cast<const wxBookCtrlBase*>(parent) != nullptr)
            continue;
        const wxRect area(wxPoint(0, 0), parent->GetClientSize());
        if (!area.Contains(w->GetRect()))
            return w;
    }
    return nullptr;
}

// What the sizer row of the control holds, to name the row in a report.
inline std::string row_of(const wxWindow* control)
{
    const wxSizer* row = control->GetContainingSizer();
    std::string name = utf8(control->GetParent()->GetClassInfo()->GetClassName()) + " row [";
    if (row == nullptr)
        return name + utf8(control->GetLabel()) + "]";
    bool first = true;
    for (const wxSizerItem* item : row->GetChildren())
    {
        if (item->GetWindow() == nullptr)
            continue;
        name += (first ? "" : " | ") + utf8(item->GetWindow()->GetLabel());
        first = false;
    }
    return name + "]";
}

// Calls visit for every window below top that is shown on screen, windows
// of their own (dialogs, frames) and what lies in them left out.
template <typename t_visit> void for_each_shown_window(wxWindow* top, t_visit visit)
{
    std::vector<wxWindow*> pending(top->GetChildren().begin(), top->GetChildren().end());
    while (!pending.empty())
    {
        wxWindow* w = pending.back();
        pending.pop_back();
        if (w->IsTopLevel() || !w->IsShownOnScreen())
            continue;
        for (wxWindow* child : w->GetChildren())
            pending.push_back(child);
        visit(w);
    }
}

// Every captioned control below top that is shown with less room than its
// caption needs: smaller than its best size, or reaching out of a parent.
// Each entry names the control and its row.
inline std::vector<std::string> cut_captions(wxWindow* top)
{
    std::vector<std::string> cut;
    for_each_shown_window(
        top,
        [&cut, top](wxWindow* w)
        {
            if (!shows_caption(w) || inside_scrolled_area(w, top) || w->GetLabel().Trim().empty())
                return;
            const wxSize shown = w->GetSize();
            const wxSize best = w->GetBestSize();
            std::string why;
            if (shown.GetWidth() < best.GetWidth() || shown.GetHeight() < best.GetHeight())
                why = "shown " + std::to_string(shown.GetWidth()) + "x" + std::to_string(shown.GetHeight()) +
                      ", needs " + std::to_string(best.GetWidth()) + "x" + std::to_string(best.GetHeight());
            const wxWindow* outside = cut_by_parent(w, top);
            if (outside != nullptr)
                why += std::string(why.empty() ? "" : "; ") + "cut by the edge of " +
                       utf8(outside->GetParent()->GetClassInfo()->GetClassName());
            if (!why.empty())
                cut.push_back("\"" + utf8(w->GetLabel()) + "\" (" + why + ") in " + row_of(w));
        });
    return cut;
}

// Lets the toolkit give the windows of a top-level window just shown or
// fitted their sizes: the pages of a notebook hear of theirs some events
// later, and later still on a busy machine. Returns once no window below top
// has moved or changed its size over a few rounds of events and every
// caption below top has its room; when the captions do not get it within the
// rounds of run_events_until, once the layout has stayed the same, and the
// walk that follows names what is cut.
inline void settle_layout(wxWindow* top)
{
    t_still_layout still(top, 3);
    const auto laid_out = [&still]()
    {
        // The idle work too: the toolkit hands some sizes on in it.
        pump_events(1);
        return still();
    };
    if (!run_events_until([&]() { return laid_out() && cut_captions(top).empty(); }))
        run_events_until(laid_out);
}

// Labels of the grid cut by their room, in the grid's label font: a column
// label wider than its column or taller than the row of column labels, and,
// when rows is set, a row label wider than the row labels' column.
inline std::vector<std::string> cut_grid_labels(wxGrid* grid, const std::string& name, bool rows)
{
    std::vector<std::string> cut;
    wxClientDC dc(grid);
    dc.SetFont(grid->GetLabelFont());
    for (int col = 0; col < grid->GetNumberCols(); ++col)
    {
        if (!grid->IsColShown(col))
            continue;
        const wxString label = grid->GetColLabelValue(col);
        wxCoord width = 0;
        wxCoord height = 0;
        dc.GetMultiLineTextExtent(label, &width, &height);
        if (width > grid->GetColSize(col) || height > grid->GetColLabelSize())
            cut.push_back(name + " column " + std::to_string(col) + " \"" + utf8(label) + "\" needs " +
                          std::to_string(width) + "x" + std::to_string(height) + ", has " +
                          std::to_string(grid->GetColSize(col)) + "x" +
                          std::to_string(grid->GetColLabelSize()));
    }
    for (int row = 0; rows && row < grid->GetNumberRows(); ++row)
    {
        const wxString label = grid->GetRowLabelValue(row);
        wxCoord width = 0;
        wxCoord height = 0;
        dc.GetMultiLineTextExtent(label, &width, &height);
        if (width > grid->GetRowLabelSize())
            cut.push_back(name + " row " + std::to_string(row) + " \"" + utf8(label) + "\" needs " +
                          std::to_string(width) + ", has " + std::to_string(grid->GetRowLabelSize()));
    }
    return cut;
}

inline void append(std::vector<std::string>& all, const std::vector<std::string>& more)
{
    all.insert(all.end(), more.begin(), more.end());
}

inline std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += "\n  " + line;
    return all;
}

// Each page of the dialog's notebooks in turn, with the cut captions of each.
inline std::vector<std::string> cut_captions_on_every_page(wxDialog* dialog)
{
    std::vector<std::string> cut = cut_captions(dialog);
    std::vector<wxWindow*> pending(dialog->GetChildren().begin(), dialog->GetChildren().end());
    while (!pending.empty())
    {
        wxWindow* w = pending.back();
        pending.pop_back();
        for (wxWindow* child : w->GetChildren())
            pending.push_back(child);
        wxBookCtrlBase* book = dynamic_cast<wxBookCtrlBase*>(w);
        if (book == nullptr)
            continue;
        const int shown_page = book->GetSelection();
        for (size_t page = 0; page < book->GetPageCount(); ++page)
        {
            if (static_cast<int>(page) == shown_page)
                continue;
            book->SetSelection(page);
            settle_layout(dialog);
            append(cut, cut_captions(book->GetPage(page)));
        }
        book->SetSelection(shown_page);
    }
    return cut;
}

#endif
