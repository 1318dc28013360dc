#include "texts/set_language_by_name.h"
#include "zarn2/app/dialog_windows.h"
#include "zarn2/dialogs/about_window.h"
#include "zarn2/dialogs/project_selector_window.h"
#include "zarn2/dialogs/statistics_zarn_window.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include "result_sheets_fixture.h"
#include "shown_window.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace
{

// The screen on which every caption must show whole; on a smaller one the
// rows that do not fit are only listed.
constexpr int k_full_screen_width = 1600;
constexpr int k_full_screen_height = 1000;

const char* const k_languages[] = {
    "Afrikaans", "Albanian",   "Arabic",    "Bulgarian", "Chinese", "Croatian",   "Czech",     "Danish",
    "Dutch",     "English",    "Estonian",  "Finnish",   "French",  "German",     "Greek",     "Hindi",
    "Hungarian", "Indonesian", "Italian",   "Korean",    "Latvian", "Lithuanian", "Malaysian", "Norwegian",
    "Polish",    "Portuguese", "Romana",    "Russian",   "Slovak",  "Slovenian",  "Spanish",   "Swedish",
    "Thai",      "Turkish",    "Ukrainian", "Vietnamese"};

std::string utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Controls that show a caption of their own and can be given too little room
// for it. Containers, grids and text fields scroll or stretch instead.
bool shows_caption(const wxWindow* window)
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
bool inside_scrolled_area(const wxWindow* window, const wxWindow* top)
{
    for (const wxWindow* w = window->GetParent(); w != nullptr && w != top; w = w->GetParent())
        if (dynamic_cast<const wxScrolledWindow*>(w) != nullptr || dynamic_cast<const wxGrid*>(w) != nullptr)
            return true;
    return false;
}

// The first window between window and top (window included) that reaches
// out of its parent's client area, or null.
const wxWindow* cut_by_parent(const wxWindow* window, const wxWindow* top)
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
std::string row_of(const wxWindow* control)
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

// Every captioned control below top that is shown with less room than its
// caption needs: smaller than its best size, or reaching out of a parent.
// Each entry names the control and its row.
std::vector<std::string> cut_captions(wxWindow* top)
{
    std::vector<std::string> cut;
    std::vector<wxWindow*> pending(top->GetChildren().begin(), top->GetChildren().end());
    while (!pending.empty())
    {
        wxWindow* w = pending.back();
        pending.pop_back();
        if (w->IsTopLevel() || !w->IsShownOnScreen())
            continue;
        for (wxWindow* child : w->GetChildren())
            pending.push_back(child);
        if (!shows_caption(w) || inside_scrolled_area(w, top) || w->GetLabel().Trim().empty())
            continue;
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
    }
    return cut;
}

// Column labels of the grid wider than their columns, in the grid's label font.
std::vector<std::string> cut_column_labels(wxGrid* grid, const std::string& name)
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
        if (width > grid->GetColSize(col))
            cut.push_back(name + " column " + std::to_string(col) + " \"" + utf8(label) + "\" needs " +
                          std::to_string(width) + ", has " + std::to_string(grid->GetColSize(col)));
    }
    return cut;
}

void append(std::vector<std::string>& all, const std::vector<std::string>& more)
{
    all.insert(all.end(), more.begin(), more.end());
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += "\n  " + line;
    return all;
}

// Each page of the dialog's notebooks in turn, with the cut captions of each.
std::vector<std::string> cut_captions_on_every_page(wxDialog* dialog)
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
            pump_events(2);
            append(cut, cut_captions(book->GetPage(page)));
        }
        book->SetSelection(shown_page);
    }
    return cut;
}

class CaptionRoomTest : public ShownWindowTest, public ::testing::WithParamInterface<const char*>
{
  protected:
    void TearDown() override
    {
        // Children of the window, gone with it.
        g_technical_settings_window = nullptr;
        g_interface_settings_window = nullptr;
        g_statistics_window = nullptr;
        g_project_selector_window = nullptr;
        g_about_window = nullptr;
        ShownWindowTest::TearDown();
        set_language_by_name("English");
    }

    // The main window as the start-up shows it in language: English first,
    // then the language, shown and maximised.
    t_main_zarn_window* start_in(const char* language)
    {
        g_interface_store.settings.language = language;
        t_main_zarn_window* w = make_window(false);
        set_language_by_name("English");
        set_language_by_name(language);
        w->Show();
        w->Maximize();
        wait_until_maximised(w);
        return w;
    }

    // Opens a dialog by a click on the button; the walk runs inside its
    // modal loop, then the dialog is cancelled.
    std::vector<std::string> cut_in_dialog(wxButton* button, const std::string& name)
    {
        std::vector<std::string> cut;
        t_modal_script dialogs({[&cut, &name](wxDialog* dialog)
                                {
                                    pump_events(5);
                                    for (const std::string& line : cut_captions_on_every_page(dialog))
                                        cut.push_back(name + ": " + line);
                                    if (dialog == g_statistics_window)
                                        append(cut, statistics_labels());
                                    dialog->EndModal(wxID_CANCEL);
                                }});
        click_button(button);
        pump_events();
        EXPECT_EQ(dialogs.shown, 1) << name << " opens";
        return cut;
    }

    static std::vector<std::string> statistics_labels()
    {
        std::vector<std::string> cut;
        const wxNotebook* pages = g_statistics_window->page_notebook();
        for (size_t page = 0; page < pages->GetPageCount(); ++page)
            append(cut, cut_column_labels(g_statistics_window->page_grid(static_cast<int>(page)),
                                          "statistics " + utf8(pages->GetPageText(page))));
        return cut;
    }
};

// Every caption of the main window, of the dialogs its tool buttons open and
// of the statistics window gets the room its text needs, and no column label
// of a grid is wider than its column, in each language; on a screen smaller
// than the full one the rows that overflow are listed.
TEST_P(CaptionRoomTest, EveryCaptionShowsWhole)
{
    const char* language = GetParam();
    add_rectangular_result(2);
    t_main_zarn_window* w = start_in(language);
    std::vector<std::string> cut = cut_captions(w);
    append(cut, cut_column_labels(w->parts_grid, "parts grid"));
    append(cut, cut_column_labels(w->stock_grid, "stock grid"));
    append(cut, cut_in_dialog(w->project_button, "project"));
    append(cut, cut_in_dialog(w->settings_button, "technical settings"));
    append(cut, cut_in_dialog(w->interface_button, "interface settings"));
    append(cut, cut_in_dialog(w->about_button, "about"));
    append(cut, cut_in_dialog(w->statistics_button, "statistics"));

    const wxSize screen = wxGetDisplaySize();
    if (screen.GetWidth() >= k_full_screen_width && screen.GetHeight() >= k_full_screen_height)
    {
        EXPECT_TRUE(cut.empty()) << language << ":" << joined(cut);
        return;
    }
    std::cout << "On " << screen.GetWidth() << " x " << screen.GetHeight() << " in " << language << ", "
              << cut.size() << " captions want more room:" << joined(cut) << std::endl;
}

typedef CaptionRoomTest LanguageSwitchRoomTest;

// The captions a language switch at run time brings (the Interface dialog's
// OK) get their room too, not only those of the start: the frame is laid out
// again with them, main tools and panel heads included.
TEST_F(LanguageSwitchRoomTest, ASwitchAtRunTimeLaysOutEveryPanelAgain)
{
    t_main_zarn_window* w = start_in("English");
    for (const char* language : {"German", "Korean", "Arabic", "Thai", "English"})
    {
        SCOPED_TRACE(language);
        set_language_by_name("English");
        set_language_by_name(language);
        w->apply_language_texts();
        pump_events();
        const std::vector<std::string> cut = cut_captions(w);
        EXPECT_TRUE(cut.empty()) << joined(cut);
    }
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, CaptionRoomTest, ::testing::ValuesIn(k_languages),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

} // namespace
