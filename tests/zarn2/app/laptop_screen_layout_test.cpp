// The main window on a laptop's screen (1366 x 768) with the stored sashes
// of a first start (500 / 400): every control lies inside its panel and gets
// the room its caption needs, in every language, side by side and in tabs,
// with a true-shape and a rectangular result shown. The test program runs
// this on such a screen; on a smaller one (1024 x 768) it lists what still
// does not fit instead of failing.

#include "zarn2/app/app_globals.h"

#include "caption_walk.h"
#include "every_language.h"
#include "result_sheets_fixture.h"
#include "shown_window.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/sizer.h>

#include <iostream>
#include <string>
#include <vector>

namespace
{

// The screen on which everything must fit; on a larger one the caption
// room test does the work, on a smaller one what overflows is listed.
constexpr int k_laptop_width = 1366;
constexpr int k_laptop_height = 768;

// The languages whose windows are captured to be looked at: the longest
// captions and the tallest scripts.
const char* const k_captured_languages[] = {"Greek", "Russian", "Hindi", "Thai", "German"};

// The true-shape result comes first in the strip, the rectangular one after it.
constexpr int k_true_shape_entry = 0;
constexpr int k_rectangular_entry = 1;
constexpr int k_data_page = 0;
constexpr int k_results_page = 1;

struct t_arrangement
{
    const char* name;
    uint8_t two_panels;
};

void PrintTo(const t_arrangement& arrangement, std::ostream* out)
{
    *out << arrangement.name;
}

std::string size_text(const wxSize& size)
{
    return std::to_string(size.GetWidth()) + "x" + std::to_string(size.GetHeight());
}

// What a control shows to be named in a report: its caption, else its kind.
std::string name_of(const wxWindow* window)
{
    wxString label = window->GetLabel();
    if (!label.Trim().empty())
        return "\"" + utf8(label) + "\"";
    return utf8(window->GetClassInfo()->GetClassName());
}

// Every control shown below top that reaches out of its parent's client
// area, and every captioned one shown smaller than its best size. A page of
// a notebook is placed by the notebook itself and is not looked at.
std::vector<std::string> controls_out_of_room(wxWindow* top)
{
    std::vector<std::string> out;
    for_each_shown_window(
        top,
        [&out, top](wxWindow* w)
        {
            if (inside_scrolled_area(w, top))
                return;
            const wxWindow* parent = w->GetParent();
            if (dynamic_cast<const wxBookCtrlBase*>(parent) == nullptr &&
                !wxRect(wxPoint(0, 0), parent->GetClientSize()).Contains(w->GetRect()))
                out.push_back(name_of(w) + " at " + std::to_string(w->GetPosition().x) + "," +
                              std::to_string(w->GetPosition().y) + " size " + size_text(w->GetSize()) +
                              " leaves its " + utf8(parent->GetClassInfo()->GetClassName()) + " of " +
                              size_text(parent->GetClientSize()));
            const wxSize shown = w->GetSize();
            const wxSize best = w->GetBestSize();
            if (shows_caption(w) && !w->GetLabel().Trim().empty() &&
                (shown.GetWidth() < best.GetWidth() || shown.GetHeight() < best.GetHeight()))
                out.push_back(name_of(w) + " shown " + size_text(shown) + ", needs " + size_text(best));
        });
    return out;
}

bool captured_language(const char* language)
{
    for (const char* captured : k_captured_languages)
        if (std::string(captured) == language)
            return true;
    return false;
}

class LaptopScreenLayoutTest : public ShownWindowTest, public ::testing::WithParamInterface<t_arrangement>
{
  protected:
    void TearDown() override
    {
        ShownWindowTest::TearDown();
        set_language_by_name("English");
    }

    // The main window as a start in English shows it, in the stored
    // arrangement, with the stored sashes applied at the maximised size.
    t_main_zarn_window* start()
    {
        g_sashes_applied = 0;
        t_main_zarn_window* w = make_window(false);
        w->Show();
        w->Maximize();
        wait_until_maximised(w);
        return w;
    }

    // The window in language as a switch at run time leaves it: the texts
    // step that the Interface dialog's OK runs, after English so that every
    // caption is of the language or English whatever came before.
    static void switch_to(t_main_zarn_window* w, const char* language)
    {
        g_interface_store.settings.language = language;
        set_language_by_name("English");
        set_language_by_name(language);
        w->apply_language_texts();
        pump_events();
    }

    // What does not fit with the strip's entry shown, each line marked with
    // where it was found.
    static std::vector<std::string> out_of_room_with(t_main_zarn_window* w, int entry,
                                                     const std::string& where)
    {
        w->show_result(entry);
        pump_events();
        std::vector<std::string> out;
        for (const std::string& line : controls_out_of_room(w))
            out.push_back(where + ": " + line);
        return out;
    }
};

// With a true-shape and a rectangular result, in each language in turn:
// each control of the main window inside its panel and none cut; in tabs the
// data page and the results page each in turn. One window serves every
// language of an arrangement: a start per language would take minutes under
// the sanitizers, and the start lays the frame out with the same step.
TEST_P(LaptopScreenLayoutTest, EveryControlLiesInsideItsPanelInEveryLanguage)
{
    const t_arrangement& arrangement = GetParam();
    const wxSize screen = wxGetDisplaySize();
    const bool must_fit = screen.GetWidth() >= k_laptop_width && screen.GetHeight() >= k_laptop_height;
    add_nest_result(1);
    add_rectangular_result(1);
    g_interface_layout->two_panels = arrangement.two_panels;
    ASSERT_EQ(g_interface_layout->BasicDataWidth, 500);
    ASSERT_EQ(g_interface_layout->PartsPanelHeight, 400);
    t_main_zarn_window* w = start();
    ASSERT_EQ(w->data_splitter->GetSashPosition(), 400) << "the stored sash";
    if (arrangement.two_panels != 0)
    {
        ASSERT_EQ(w->view_notebook->GetPageCount(), 2u) << "the window opens in tabs";
    }
    else
    {
        ASSERT_EQ(w->main_splitter->GetSashPosition(), 500) << "the stored sash";
    }

    std::vector<std::string> out;
    for (const char* language : k_every_language)
    {
        switch_to(w, language);
        const std::string where = std::string(language) + ", " + arrangement.name;
        if (arrangement.two_panels != 0)
        {
            w->view_notebook->SetSelection(k_data_page);
            pump_events();
            for (const std::string& line : controls_out_of_room(w))
                out.push_back(where + ", data page: " + line);
            w->view_notebook->SetSelection(k_results_page);
            pump_events();
        }
        const std::vector<std::string> nest = out_of_room_with(w, k_true_shape_entry, where + ", true shape");
        out.insert(out.end(), nest.begin(), nest.end());
        const std::vector<std::string> rect =
            out_of_room_with(w, k_rectangular_entry, where + ", rectangular");
        out.insert(out.end(), rect.begin(), rect.end());
        if (captured_language(language))
        {
            const std::string name = "laptop_screen_" + std::to_string(screen.GetWidth()) + "_" +
                                     arrangement.name + "_" + language;
            EXPECT_TRUE(capture_window(w, name.c_str()));
        }
    }

    if (must_fit)
    {
        EXPECT_TRUE(out.empty()) << "on " << size_text(screen) << ":" << joined(out);
        return;
    }
    std::cout << "On " << size_text(screen) << ", " << arrangement.name << ", " << out.size()
              << " controls want more room:" << joined(out) << std::endl;
}

INSTANTIATE_TEST_SUITE_P(EachArrangement, LaptopScreenLayoutTest,
                         ::testing::Values(t_arrangement{"SideBySide", 0}, t_arrangement{"TwoPanels", 1}),
                         [](const ::testing::TestParamInfo<t_arrangement>& info) { return info.param.name; });

} // namespace
