/*
 * Drives the progress, about and updates dialogs through real modal runs and checks their labels,
 * sizes, results and language changes. Each test sets the English texts before it builds a dialog,
 * then hands run_modal a lambda that runs inside the modal loop, where it captures the picture and
 * presses a button or closes the window. What the lambda sees is stored in locals and mostly
 * checked once ShowModal has returned. Dialogs are owned by pointers that call Destroy, and a
 * DialogServices object must live through a test that opens web addresses, so that they are
 * recorded instead of launched.
 */
#include "texts/init_texts.h"
#include "texts/ui_text_table.h"
#include "zarn2/dialogs/about_window.h"
#include "zarn2/dialogs/maker_addresses.h"
#include "zarn2/dialogs/progress_dialog_window.h"
#include "zarn2/dialogs/updates_window.h"

#include "dialog_test_support.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/icon.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <memory>
#include <string>

namespace
{

using Progress = std::unique_ptr<t_progress_dialog_window, DialogDeleter>;
using About = std::unique_ptr<t_about_window_zarn, DialogDeleter>;
using Updates = std::unique_ptr<t_updates_window, DialogDeleter>;

// Each call gives a separate dialog, and the texts go back to English first, so a language set by
// an earlier test does not leak in. The requested size of 550 by 340 is the one the size check in
// the first test compares against.
Progress make_progress()
{
    init_texts_english();
    return Progress(new t_progress_dialog_window(nullptr, "Optimizing...", wxPoint(50, 50), wxSize(550, 340),
                                                 wxCAPTION, wxIcon()));
}

// Follows one dialog from construction through direct gauge changes to a modal run, in that order,
// because each later check relies on the gauge value left by the step before.
TEST(ProgressDialog, ACaptionOnlyWindowWithAGaugeOfAHundredSteps)
{
    Progress dialog = make_progress();
    EXPECT_EQ(dialog->GetTitle(), "Optimizing...");
    const long style = dialog->GetWindowStyleFlag();
    EXPECT_NE(style & wxCAPTION, 0);
    // The mask joins the three styles, so the result is 0 just when none of them is set; one stray
    // bit is enough to fail.
    EXPECT_EQ(style & (wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER), 0) << "no way out but Cancel";
    EXPECT_EQ(dialog->gauge->GetRange(), 100);
    EXPECT_EQ(dialog->gauge->GetValue(), 0) << "the first run starts at 0";
    EXPECT_NE(dialog->GetSize(), wxSize(550, 340)) << "fitted to its content";

    struct Step
    {
        int value;
        const char* why;
    };
    // The values are absolute positions, not increments: the gauge goes to 1, jumps to 99 and then
    // back to 0. The wrap is not computed by the dialog here; the test passes the 0 itself.
    for (const Step& s : {Step{1, "the first step"}, Step{99, "the last before wrapping"},
                          Step{0, "the 100th step wraps to 0"}})
    {
        dialog->set_progress(s.value);
        EXPECT_EQ(dialog->gauge->GetValue(), s.value) << s.why;
    }
    // Left at a value other than 0 on purpose: if opening or cancelling the dialog reset the
    // gauge, the check for 37 after the run would fail.
    dialog->set_progress(37);
    dialog->Centre(wxBOTH);
    size_t colours = 0;
    EXPECT_EQ(run_modal(dialog.get(),
                        [&]()
                        {
                            // The picture has to be taken before Cancel is pressed, since the
                            // press ends the modal run and the window is hidden afterwards.
                            colours = capture(dialog.get(), "progress");
                            press_id(dialog.get(), wxID_CANCEL);
                        }),
              wxID_CANCEL);
    // capture returns 0 when the window did not settle and one or two for a blank one, so this
    // bound catches both.
    EXPECT_GT(colours, 4u);
    EXPECT_EQ(dialog->gauge->GetValue(), 37) << "a later run shows where the last one ended";
}

// The fitted dialog is narrower than "Optimizing..." with the title bar's
// buttons; it was shown as "Op... ...", and at the GUI font's width plus 100
// pixels still as "Opti… ng…": the title bar's font is bold and larger.
TEST(ProgressDialog, TitleFitsItsTitleBar)
{
    wxFont title_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    title_font.MakeBold();
    title_font.Scale(1.2f);
    constexpr int title_bar_buttons = 120;
    // Gives the least outer width at which a title should fit: its text measured in the bold,
    // enlarged font plus 120 pixels for the buttons. A text 150 pixels wide therefore asks for
    // 270.
    const auto title_width = [&](wxWindow* window, const wxString& title)
    {
        int width = 0;
        window->GetTextExtent(title, &width, nullptr, nullptr, nullptr, &title_font);
        return width + title_bar_buttons;
    };
    init_texts_english();
    // A title shorter than the content changes nothing: the fitted size.
    Progress fitted(
        new t_progress_dialog_window(nullptr, "x", wxPoint(50, 50), wxSize(550, 340), wxCAPTION, wxIcon()));
    // Guards the baseline: if even "x" needed more room than the content, this dialog would be
    // widened for its title too and would no longer show the plain fitted size.
    ASSERT_LT(title_width(fitted.get(), "x"), fitted->GetSize().x) << "the content is wider than x";
    // Compared as client sizes: once a window manager has framed a window,
    // the outer sizes of later dialogs include the title bar.
    const wxSize content = fitted->GetClientSize();

    struct Case
    {
        const char* why;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"the run's own title", "Optimizing..."},
        {"a longer title widens it further", "Optimizing the parts of a long project, please wait..."},
    };
    // Starts at 0 so that the first case passes on any real width; the second case must then be
    // strictly wider than the first, which shows that the width follows the title.
    int previous_width = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        Progress dialog(new t_progress_dialog_window(nullptr, c.title, wxPoint(50, 50), wxSize(550, 340),
                                                     wxCAPTION, wxIcon()));
        const wxSize size = dialog->GetSize();
        EXPECT_GE(size.x, title_width(dialog.get(), c.title));
        EXPECT_GT(size.x, previous_width);
        EXPECT_EQ(dialog->GetClientSize().y, content.y) << "the fitted height stays";
        previous_width = size.x;

        size_t colours = 0;
        // The two widths start unequal, 0 and -1, so the later comparison cannot pass by accident
        // if the lambda does not run.
        int gauge_width = 0;
        int client_width = -1;
        dialog->Centre(wxBOTH);
        EXPECT_EQ(run_modal(dialog.get(),
                            [&]()
                            {
                                gauge_width = dialog->gauge->GetSize().x;
                                client_width = dialog->GetClientSize().x;
                                // Compares pointers, not text. That works because c refers to an
                                // element of cases itself, so only the first case holds the same
                                // pointer as cases[0].
                                colours =
                                    capture(dialog.get(), c.title == cases[0].title ? "progress_title"
                                                                                    : "progress_long_title");
                                EXPECT_GE(dialog->GetSize().x, size.x) << "shown at its width";
                                press_id(dialog.get(), wxID_CANCEL);
                            }),
                  wxID_CANCEL);
        EXPECT_EQ(gauge_width, client_width) << "the gauge spans the wider dialog";
        EXPECT_GT(colours, 4u);
    }
}

TEST(ProgressDialog, EveryWayOutEndsWithCancel)
{
    struct Case
    {
        const char* why;
        std::function<void(wxDialog*)> end;
    };
    const std::vector<Case> cases = {
        {"the user presses Cancel", [](wxDialog* d) { press_id(d, wxID_CANCEL); }},
        {"the finished event closes it", [](wxDialog* d) { d->Close(); }},
        {"a close queued from the event loop", [](wxDialog* d) { d->CallAfter([d]() { d->Close(); }); }},
    };
    // One dialog serves all three cases, so each run also proves that the way out before it left
    // the dialog fit to be shown again.
    Progress dialog = make_progress();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(run_modal(dialog.get(), [&]() { c.end(dialog.get()); }), wxID_CANCEL);
        EXPECT_FALSE(dialog->IsShown());
    }
    dialog->Close();
    EXPECT_FALSE(dialog->IsShown()) << "a close after the run ends changes nothing";
}

TEST(AboutWindow, ShowsTheProgramAndOpensTheWebSite)
{
    // Must exist before the web site button is pressed. Its constructor empties the static lists
    // and installs the recording launcher, which is why exactly one launch can be expected below.
    const DialogServices services;
    init_texts_english();
    About dialog(new t_about_window_zarn(nullptr, "About", wxPoint(50, 50), wxSize(450, 340)));
    EXPECT_EQ(dialog->title_text->GetLabel(), "Zarnline - beta test");
    EXPECT_EQ(dialog->title_text->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(dialog->version_text->GetLabel(), wxString(' ', 19)) << "room for the version";
    EXPECT_EQ(dialog->web_site_button->GetLabel(), k_maker_web_site);
    EXPECT_NE(dialog->web_site_button->GetWindowStyleFlag() & wxBORDER_NONE, 0);
    EXPECT_EQ(dialog->email_text->GetLabel(), k_maker_email);
    ASSERT_EQ(dialog->GetIcons().GetIconCount(), 1u) << "its own icon";
    EXPECT_EQ(dialog->GetIcons().GetIconByIndex(0).GetWidth(), 16);

    dialog->version_text->SetLabel("2021.12.16.0.beta");
    size_t colours = 0;
    bool open_after_site = false;
    EXPECT_EQ(run_modal(dialog.get(),
                        [&]()
                        {
                            press(dialog->web_site_button);
                            // Read right after the press and before OK, as the dialog is no longer
                            // modal once the run has ended.
                            open_after_site = dialog->IsModal();
                            colours = capture(dialog.get(), "about");
                            press_id(dialog.get(), wxID_OK);
                        }),
              wxID_OK);
    EXPECT_TRUE(open_after_site) << "the site opens beside the dialog";
    ASSERT_EQ(DialogServices::launched().size(), 1u);
    EXPECT_EQ(DialogServices::launched()[0], k_maker_web_site);
    EXPECT_GT(colours, 4u);
    EXPECT_EQ(dialog->GetTitle(), "About");
    EXPECT_EQ(dialog->version_text->GetLabel(), "2021.12.16.0.beta");

    // A language chosen later shows in the title at the next opening only.
    init_texts_german();
    EXPECT_EQ(dialog->GetTitle(), "About");
    run_modal(dialog.get(), [&]() { dialog->Close(); });
    EXPECT_EQ(dialog->GetTitle().utf8_string(), "Über");
    EXPECT_EQ(dialog->title_text->GetLabel(), "Zarnline - beta test");
    EXPECT_EQ(dialog->web_site_button->GetLabel(), k_maker_web_site);
    // The texts are shared by the whole program, so the German ones are replaced before the next
    // test.
    init_texts_english();
}

TEST(UpdatesWindow, ShowsBothVersionsAndOpensTheDownloadPage)
{
    const DialogServices services;
    init_texts_english();
    // The title is read from the text table at this moment, so the English texts have to be loaded
    // first. The dialog keeps this string as its title even after the language changes.
    Updates dialog(new t_updates_window(nullptr, wxString::FromUTF8(g_txt_updates), wxDefaultPosition,
                                        wxDefaultSize, wxIcon()));
    // Both labels are padded to the same length of 46 characters: 15 letters and blanks plus 31
    // here, 11 plus 35 for the new version.
    EXPECT_EQ(dialog->current_version_text->GetLabel(), "Current version" + wxString(' ', 31));
    EXPECT_EQ(dialog->new_version_text->GetLabel(), "New version" + wxString(' ', 35));
    EXPECT_EQ(dialog->new_version_text->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_TRUE(dialog->download_address.empty());

    dialog->current_version_text->SetLabel("Current version: 2021.12.16.0");
    dialog->new_version_text->SetLabel("New version: 2022.1.1.0");
    // The address is empty until the caller fills it in, so it must be set before the download
    // button is pressed.
    dialog->download_address = k_maker_download_page;
    size_t colours = 0;
    EXPECT_EQ(run_modal(dialog.get(),
                        [&]()
                        {
                            colours = capture(dialog.get(), "updates");
                            // The download press must leave the dialog open: the result
                            // wxID_CANCEL is expected from the Close that follows it.
                            press(dialog->download_button);
                            dialog->Close();
                        }),
              wxID_CANCEL);
    ASSERT_EQ(DialogServices::launched().size(), 1u);
    EXPECT_EQ(DialogServices::launched()[0], k_maker_download_page);
    EXPECT_GT(colours, 4u);
    EXPECT_EQ(dialog->download_button->GetLabel(), "Download");
    EXPECT_EQ(dialog->current_version_text->GetLabel(), "Current version: 2021.12.16.0");
    EXPECT_EQ(dialog->new_version_text->GetLabel(), "New version: 2022.1.1.0");

    init_texts_german();
    // The second opening is what brings the German button text; the labels set by the caller and
    // the title are expected to survive it.
    EXPECT_EQ(run_modal(dialog.get(), [&]() { dialog->Close(); }), wxID_CANCEL);
    EXPECT_EQ(dialog->download_button->GetLabel().utf8_string(), "Herunterladen") << "follows the language";
    EXPECT_EQ(dialog->GetTitle(), "Updates") << "keeps the language of its creation";
    EXPECT_EQ(dialog->new_version_text->GetLabel(), "New version: 2022.1.1.0") << "the caller's labels stay";
    init_texts_english();
}

} // namespace
