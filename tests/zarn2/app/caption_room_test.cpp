#include "texts/set_language_by_name.h"
#include "zarn2/app/dialog_windows.h"
#include "zarn2/dialogs/about_window.h"
#include "zarn2/dialogs/project_selector_window.h"
#include "zarn2/dialogs/statistics_zarn_window.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include "caption_walk.h"
#include "every_language.h"
#include "result_sheets_fixture.h"
#include "shown_window.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/notebook.h>

#include <iostream>
#include <string>
#include <vector>

namespace
{

// The screen on which every caption must show whole; on a smaller one the
// rows that do not fit are only listed.
constexpr int k_full_screen_width = 1600;
constexpr int k_full_screen_height = 1000;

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
                                    settle_layout(dialog);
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
            append(cut, cut_grid_labels(g_statistics_window->page_grid(static_cast<int>(page)),
                                        "statistics " + utf8(pages->GetPageText(page)), true));
        return cut;
    }

    // Every caption of the main window and its grids' column labels, then of
    // the dialogs its tool buttons open, each page of them, and the labels of
    // the statistics window's tables.
    std::vector<std::string> cut_everywhere(t_main_zarn_window* w)
    {
        std::vector<std::string> cut = cut_captions(w);
        append(cut, cut_grid_labels(w->parts_grid, "parts grid", false));
        append(cut, cut_grid_labels(w->stock_grid, "stock grid", false));
        append(cut, cut_in_dialog(w->project_button, "project"));
        append(cut, cut_in_dialog(w->settings_button, "technical settings"));
        append(cut, cut_in_dialog(w->interface_button, "interface settings"));
        append(cut, cut_in_dialog(w->about_button, "about"));
        append(cut, cut_in_dialog(w->statistics_button, "statistics"));
        return cut;
    }

    // On the full screen nothing may be cut; on a smaller one the cut
    // captions are listed.
    static void expect_whole(const std::string& when, const std::vector<std::string>& cut)
    {
        const wxSize screen = wxGetDisplaySize();
        if (screen.GetWidth() >= k_full_screen_width && screen.GetHeight() >= k_full_screen_height)
        {
            EXPECT_TRUE(cut.empty()) << when << ":" << joined(cut);
            return;
        }
        std::cout << "On " << screen.GetWidth() << " x " << screen.GetHeight() << " " << when << ", "
                  << cut.size() << " captions want more room:" << joined(cut) << std::endl;
    }
};

// Every caption of the main window, of the dialogs its tool buttons open and
// of the statistics window gets the room its text needs, and no label of a
// grid is wider or taller than its room, in each language; on a screen
// smaller than the full one the rows that overflow are listed.
TEST_P(CaptionRoomTest, EveryCaptionShowsWhole)
{
    const char* language = GetParam();
    add_rows_and_a_result();
    t_main_zarn_window* w = start_in(language);
    expect_whole(std::string("in ") + language, cut_everywhere(w));
}

typedef CaptionRoomTest CaptionRoomAfterASwitchTest;

// A switch from English at run time (the step OK in the Interface dialog
// runs, which also reaches the languages its list does not offer) gives
// every window what a start in the language gives: the grids' default
// columns fitted to their new labels, and the dialogs already built in
// English (the technical settings lost the last check box of a page in
// Thai) and the statistics window laid out and fitted again when next shown.
TEST_P(CaptionRoomAfterASwitchTest, EveryCaptionShowsWholeAfterASwitchFromEnglish)
{
    const char* language = GetParam();
    add_rows_and_a_result();
    t_main_zarn_window* w = start_in("English");
    const std::vector<std::string> in_english = cut_everywhere(w);
    ASSERT_TRUE(g_technical_settings_window != nullptr && g_statistics_window != nullptr)
        << "the dialogs are built in English and kept";

    g_interface_store.settings.language = language;
    w->apply_interface_settings();
    pump_events();
    expect_whole(std::string("after a switch from English into ") + language, cut_everywhere(w));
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

INSTANTIATE_TEST_SUITE_P(EachLanguage, CaptionRoomTest, ::testing::ValuesIn(k_every_language),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

// Every language but the one switched from.
std::vector<const char*> languages_but_english()
{
    std::vector<const char*> others;
    for (const char* language : k_every_language)
        if (std::string(language) != "English")
            others.push_back(language);
    return others;
}

INSTANTIATE_TEST_SUITE_P(FromEnglish, CaptionRoomAfterASwitchTest,
                         ::testing::ValuesIn(languages_but_english()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

} // namespace
