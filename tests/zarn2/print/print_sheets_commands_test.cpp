/*
 * Runs the print and preview commands with the printer replaced by a function that draws the pages
 * onto pictures, and with the direction dialog answered by scripted actions. The commands take
 * their sheets from a sources struct that points at one nest sheet and one rectangular sheet, so a
 * whole print has two pages. What the print function saw is kept in file-wide variables and logged
 * errors in the fixture's log target, and the tests compare both once the command has returned.
 * The print function and the log target are global settings, so the fixture puts the former ones
 * back.
 */
#include "zarn2/print/print_direction_window.h"
#include "zarn2/print/print_runner.h"
#include "zarn2/print/print_sheets_commands.h"
#include "zarn2/print/printout_sheets.h"

#include "geometry/list.h"
#include "project/settings/interface_settings.h"
#include "texts/init_texts.h"

#include "zarn2/dialog_script.h"
#include "drawing/result_sheets.h"
#include "zarn2/print/printout_pages.h"
#include "tests/support/gui/captured_stderr.h"
#include "tests/support/temp_path.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/prntbase.h>
#include <wx/radiobox.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// What the replaced print function saw, and what it answers.
struct t_print_call
{
    wxString title;
    // The direction the printout carried, or -1 when it was not a t_printout_sheets.
    int32_t direction;
    size_t pages;
};
// File-wide because print_on_pictures has no argument that could carry them; SetUp clears the
// list.
std::vector<t_print_call> g_calls;
// Set by a test to play a cancelled or failed print; SetUp resets it to success.
wxPrinterError g_answer = wxPRINTER_NO_ERROR;

// Prints onto pictures instead of a printer.
wxPrinterError print_on_pictures(wxWindow*, wxPrintout& printout, wxPrintDialogData&)
{
    const t_printout_sheets* sheets = dynamic_cast<t_printout_sheets*>(&printout);
    // The pages are drawn whatever g_answer holds, so a played error still goes through the whole
    // printout.
    const std::vector<wxImage> pages = print_to_pictures(printout, {500, 700, 72, 72}, "print_command");
    g_calls.push_back({printout.GetTitle(), sheets != nullptr ? sheets->direction : -1, pages.size()});
    return g_answer;
}

// Keeps the errors logged.
class t_error_log : public wxLog
{
  public:
    std::vector<std::string> errors;

  protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        // Warnings and plain messages are dropped here, so a test can compare the list as a whole.
        // Nothing is passed on to another target either.
        if (level == wxLOG_Error)
            errors.push_back(text.ToStdString());
    }
};

// The preview a frame owns, which the frame keeps to itself.
struct t_preview_of_frame : wxPreviewFrame
{
    static wxPrintPreviewBase* of(wxPreviewFrame* frame)
    {
        // The member is protected, and a derived class may name it only through its own type. The
        // pointer formed that way still has the type of a member of wxPreviewFrame, so it applies
        // to any preview frame, although the frame at hand is no t_preview_of_frame, and no cast
        // is needed.
        wxPrintPreviewBase* wxPreviewFrame::*preview = &t_preview_of_frame::m_printPreview;
        return frame->*preview;
    }
};

wxRadioBox* direction_box(wxWindow* dialog)
{
    return dynamic_cast<wxRadioBox*>(dialog->FindWindow("radioBox"));
}

t_dialog_script::t_action choose(int32_t direction)
{
    // The direction is passed on as the position of a radio item, so the k_print values must
    // follow the order of the items. It is captured by value because the action runs during a
    // later showing, when choose has long returned.
    return [direction](wxDialog* shown)
    {
        direction_box(shown)->SetSelection(direction);
        press_button(shown, wxID_OK);
    };
}

class PrintSheetsCommandsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        init_texts_english();
        g_calls.clear();
        g_answer = wxPRINTER_NO_ERROR;
        // Both setters hand back what was in place before, which TearDown needs to restore it.
        previous_print = set_print_function(print_on_pictures);
        previous_log = wxLog::SetActiveTarget(&log);
        main_window = new wxFrame(nullptr, wxID_ANY, "Zarnline", wxDefaultPosition, wxSize(800, 600));
        main_window->Show();
        settings.show_info_2d.show_color_pieces_2d = 1;
        set_nest_layout(nest, rectangle_shape(0, 0, 300, 200),
                        {nest_part_of(rectangle_shape(10, 10, 100, 80), {}, 0, 0x00C000)}, {});
        set_board(rect, 600, 400);
        set_layout(rect, {piece_at(0, 0, 300, 200)}, {cut_of(300, 0, 300, 400)},
                   {waste_at(300, 0, 300, 400)});
        nest_list.append(&nest);
        rect_list.append(&rect);
        sources.results_nest = &nest_list;
        sources.results_2d = &rect_list;
        sources.settings = &settings;
        // Both lists are filled but only the rectangular sheet is named as shown, so a print of
        // the shown sheet alone would differ from a print of all: one page instead of two.
        sources.shown_sheet = &rect;
    }
    void TearDown() override
    {
        // the direction dialog is a child of the main window and goes with it
        main_window->Destroy();
        // Destroy only queues the frame. The idle pass deletes it, and the dialog with it, so the
        // next test starts without a shared direction dialog.
        wxTheApp->ProcessIdle();
        // The log is a member of the fixture and dies with it, so wxLog must stop pointing at it
        // before that.
        wxLog::SetActiveTarget(previous_log);
        set_print_function(previous_print);
    }

    t_print_function previous_print = nullptr;
    wxLog* previous_log = nullptr;
    t_error_log log;
    wxFrame* main_window = nullptr;
    t_interface_settings settings;
    t_nest_sheet nest;
    t_sheet_result rect;
    // The lists hold pointers to the two sheets above. Members are destroyed in reverse order, so
    // declaring the lists after the sheets makes the lists go first.
    t_list nest_list;
    t_list rect_list;
    t_print_sheets_sources sources;
};

TEST_F(PrintSheetsCommandsTest, NothingShownOpensNoDialog)
{
    sources.shown_sheet = nullptr;
    // No entry, as no showing is expected. The null pointer checked below tells further that the
    // dialog was not even created.
    t_dialog_script script({});
    OnPrintImageClicked(main_window, wxNullIcon, sources);
    on_print_preview_image_clicked(main_window, wxNullIcon, sources);
    EXPECT_EQ(script.shown, 0);
    EXPECT_EQ(g_print_direction_dialog, nullptr);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(PrintSheetsCommandsTest, PrintsEverySheetInTheChosenDirection)
{
    {
        // One entry for each of the three commands below: the first is cancelled, the second picks
        // a direction, and the third confirms the one it finds preselected.
        t_dialog_script script({[](wxDialog* shown) { shown->EndModal(wxID_CANCEL); },
                                choose(k_print_rotated),
                                [](wxDialog* shown)
                                {
                                    EXPECT_EQ(direction_box(shown)->GetSelection(), k_print_rotated)
                                        << "the last choice is preselected";
                                    press_button(shown, wxID_OK);
                                }});
        OnPrintImageClicked(main_window, wxNullIcon, sources);
        EXPECT_TRUE(g_calls.empty()) << "a cancelled direction prints nothing";
        ASSERT_NE(g_print_direction_dialog, nullptr);
        EXPECT_EQ(g_print_direction_dialog->GetTitle(), "Print");
        EXPECT_EQ(g_print_direction_dialog->GetParent(), main_window);

        // From here on a nest sheet is the shown one, which must be enough for the command to
        // print.
        sources.shown_sheet = nullptr;
        sources.shown_nest_sheet = &nest;
        OnPrintImageClicked(main_window, wxNullIcon, sources);
        OnPrintImageClicked(main_window, wxNullIcon, sources);
        EXPECT_EQ(script.shown, 3);
    }
    // Three commands but two prints, since the first was cancelled.
    ASSERT_EQ(g_calls.size(), 2u);
    for (const t_print_call& call : g_calls)
    {
        EXPECT_EQ(call.title, "Print");
        EXPECT_EQ(call.direction, k_print_rotated);
        EXPECT_EQ(call.pages, 2u) << "every sheet, not only the shown one";
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PrintSheetsCommandsTest, OnlyAPrinterErrorIsReported)
{
    struct Case
    {
        const char* why;
        wxPrinterError answer;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"printed", wxPRINTER_NO_ERROR, {}},
        {"cancelled by the user", wxPRINTER_CANCELLED, {}},
        {"a printer error",
         wxPRINTER_ERROR,
         {"There was a problem printing. Perhaps your current printer is not set correctly?"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The log lives through all three cases, so it is emptied before each; otherwise the
        // message of one case would count in the next.
        log.errors.clear();
        g_answer = c.answer;
        t_dialog_script script({choose(k_print_as_it_is)});
        OnPrintImageClicked(main_window, wxNullIcon, sources);
        EXPECT_EQ(log.errors, c.errors);
    }
}

TEST_F(PrintSheetsCommandsTest, PreviewOpensItsFrame)
{
    t_dialog_script script({choose(k_print_automatic)});
    // Shown and laid out, the frame makes the toolkit complain about no
    // control squeezed below its least size (at 600 pixels the bar's Close
    // was cut down to a sliver).
    const std::string stderr_file = own_temp_path("print_preview_stderr.txt");
    // Capturing has to start before the command, because the toolkit writes its complaints while
    // the frame is being shown and laid out.
    t_captured_stderr captured(stderr_file);
    on_print_preview_image_clicked(main_window, wxNullIcon, sources);
    wxPreviewFrame* frame = nullptr;
    // The command hands no frame back, so it is looked for among the top-level windows. The main
    // window has the name "frame" too, by the wx default, and it is the cast that tells the two
    // apart.
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetName() == "frame" && dynamic_cast<wxPreviewFrame*>(window) != nullptr)
            frame = dynamic_cast<wxPreviewFrame*>(window);
    ASSERT_NE(frame, nullptr);
    // Laid out and painted at the size the window manager gave it, the frame
    // has said all it would.
    EXPECT_TRUE(wait_until_painted(frame));
    // The text is taken and the file removed ahead of the checks below, so an ASSERT among them
    // that ends the test cannot leave the file behind.
    const std::string written = captured.text();
    std::remove(stderr_file.c_str());
    // GTK starts its messages with its log domain, as in Gtk-WARNING or Gtk-CRITICAL, so one
    // search finds them all; other output on stderr does not fail the test.
    EXPECT_EQ(written.find("Gtk-"), std::string::npos) << written;
    ASSERT_EQ(script.shown, 1);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(frame->GetTitle(), "Print Preview");
    EXPECT_EQ(frame->GetParent(), main_window);
    EXPECT_TRUE(frame->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_FALSE(main_window->IsEnabled()) << "application-modal";
    wxPrintPreviewBase* preview = t_preview_of_frame::of(frame);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->GetPrintout(), nullptr);
    // A wx preview holds two printouts, one to draw the pages on the screen and one for its Print
    // button, so both must be there and bear the title.
    ASSERT_NE(preview->GetPrintoutForPrinting(), nullptr);
    EXPECT_EQ(preview->GetPrintout()->GetTitle(), "My printout");
    EXPECT_EQ(preview->GetPrintoutForPrinting()->GetTitle(), "My printout");
    EXPECT_EQ(dynamic_cast<t_printout_sheets*>(preview->GetPrintout())->direction, k_print_automatic);

    const wxImage picture = capture_window(frame, "print_preview");
    EXPECT_GT(colour_count(picture), 4u) << "the preview's tools and page, not a blank area";
    EXPECT_EQ(preview->GetMaxPage(), 2) << "counted when the first page was drawn";
    // A forced close cannot be vetoed, and the idle pass carries out the deletion still pending.
    // The main window, disabled while the preview was open, must then take input again.
    frame->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(main_window->IsEnabled());
    EXPECT_TRUE(g_calls.empty()) << "nothing printed";
}

} // namespace
