/*
 * Drives the insert-piece window and the sort dialog without a user. Where a modal loop is needed,
 * run_modal queues an action, enters ShowModal and returns its result; the action fills fields,
 * sends events straight to the handlers and has to make sure that the loop ends. Hooks catch
 * message boxes and colour dialogs, which would otherwise wait for an answer. The fixtures make a
 * new window for each test, but the cases of a table share one, so fields and recorded values are
 * reset between cases.
 */
#include "zarn2/entry/insert_piece_window.h"
#include "zarn2/entry/sort_options_dialog.h"

#include "project/job/part.h"
#include "zarn2/entry/entry_icons.h"

#include "entry_test_support.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

namespace
{

// wxWidgets windows are to be destroyed with Destroy() and not with delete, so the unique_ptrs of
// the fixtures need this deleter.
struct DialogDeleter
{
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};

// Runs action inside the dialog's modal loop, then returns ShowModal's result.
// Message boxes shown meanwhile are caught by messages.
int run_modal(wxDialog* dialog, std::function<void(wxDialog*)> action)
{
    // The action has to be queued before ShowModal, which does not return until the dialog ends;
    // the modal loop then runs it as a pending event. If the action leaves the dialog open,
    // run_modal hangs.
    dialog->CallAfter([dialog, action]() { action(dialog); });
    return dialog->ShowModal();
}

void press(wxWindow* button, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    // ProcessEvent runs the handler at once, so its effects can be checked right after this call.
    button->GetEventHandler()->ProcessEvent(click);
}

// Answers every colour dialog with Cancel without showing it.
class t_colour_cancel : public wxModalDialogHook
{
  public:
    // The hook works from construction to destruction, so a block around the object limits which
    // dialogs it answers.
    t_colour_cancel() { Register(); }
    ~t_colour_cancel() override { Unregister(); }
    int shown = 0;

  protected:
    int Enter(wxDialog* dialog) override
    {
        // wxID_NONE lets a dialog be shown as usual. Another value is returned from its ShowModal
        // straight away, without the dialog appearing.
        if (dynamic_cast<wxColourDialog*>(dialog) == nullptr)
            return wxID_NONE;
        ++shown;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class InsertPieceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        window.reset(new t_insert_piece_rectangular_window(nullptr, "Insert piece", wxPoint(50, 50),
                                                           wxSize(450, 340), settings.parameters));
        window->reset_fields();
    }

    // Types the two sizes and presses OK inside the modal loop; the dialog
    // is ended with Cancel when OK left it open.
    int type_and_press_ok(const char* length, const char* width)
    {
        return run_modal(window.get(),
                         [this, length, width](wxDialog* dialog)
                         {
                             window->length_text->ChangeValue(length);
                             window->width_text->ChangeValue(width);
                             press(dialog->FindWindow(wxID_OK), wxID_OK);
                             // An accepted OK has already ended the loop with its own code, so
                             // Cancel is given just for a refused one. The focus is read first,
                             // while the dialog is still open.
                             if (dialog->IsModal())
                             {
                                 focus_after_ok = wxWindow::FindFocus();
                                 dialog->EndModal(wxID_CANCEL);
                             }
                         });
    }

    // Declared before the window, so it is destroyed after it. The cases change the rounding index
    // here after the window was built and expect the change to take effect.
    t_entry_settings settings;
    std::unique_ptr<t_insert_piece_rectangular_window, DialogDeleter> window;
    wxWindow* focus_after_ok = nullptr;
};

TEST_F(InsertPieceTest, SizesAreRoundedOrRefused)
{
    struct Case
    {
        int round_index;
        const char* length;
        const char* width;
        int result;
        const char* length_after;
        size_t messages;
        const char* last_message;
        bool focus_in_width;
        const char* why;
    };
    // 3 1/3 is 53.3 sixteenths, rounded up to 54, which is 3 3/8; in halves it is 6.7, rounded up
    // to 7, which is 3 1/2. The last case shows that the second size is still checked after the
    // first one was refused.
    const std::vector<Case> cases = {
        {3, "3 1/3", "10", wxID_OK, "3 3/8", 0, "", false, "rounded up to sixteenths"},
        {0, "3 1/3", "10", wxID_OK, "3 1/2", 0, "", false, "rounded up to halves"},
        {3, "1e-7", "10", wxID_CANCEL, "1e-7", 1, "Invalid number: 1e-7", false, "not above 0 within 1e-6"},
        {3, "0", "10", wxID_CANCEL, "0", 1, "Invalid number: 0", false, "a size must be above 0"},
        {3, "100", "", wxID_CANCEL, "100", 1, "Invalid number: ", true,
         "an empty width: one message, the length stays"},
        {3, "", "", wxID_CANCEL, "", 2, "Invalid number: ", true,
         "both empty: two messages, the focus ends in the width"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        settings.parameters.round_to_fractional_index = c.round_index;
        window->reset_fields();
        focus_after_ok = nullptr;
        // A new catcher for each case, so the count of messages starts at 0.
        t_message_catcher messages;
        EXPECT_EQ(type_and_press_ok(c.length, c.width), c.result);
        EXPECT_EQ(window->length_text->GetValue(), c.length_after);
        // A different count ends the test here, so back() below is not called on an empty list.
        ASSERT_EQ(messages.shown.size(), c.messages);
        for (const t_shown_message& m : messages.shown)
            EXPECT_EQ(m.caption, "Message");
        if (c.messages > 0)
        {
            EXPECT_EQ(messages.shown.back().text, c.last_message);
        }
        // The flag being false means that the focus is not checked, not that it must be elsewhere.
        if (c.focus_in_width)
        {
            EXPECT_EQ(focus_after_ok, window->width_text);
        }
        if (c.result == wxID_OK)
        {
            t_part part;
            window->get_piece(part);
            const t_string length = part.length.to_string();
            EXPECT_STREQ(length.text, c.length_after) << "the part takes the rounded size";
        }
    }
}

TEST_F(InsertPieceTest, PieceTakesLabelColourAndRotation)
{
    struct Case
    {
        bool rotation;
        int allow_rotation;
        double step;
        const char* why;
    };
    // The unticked case expects the step of a new t_part, 0, because get_piece then sets
    // allow_rotation alone.
    const std::vector<Case> cases = {
        {true, 1, 90.0, "ticked: a quarter-turn step"},
        {false, 0, 0.0, "unticked: the step keeps its value"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        window->reset_fields();
        window->length_text->ChangeValue("600");
        window->width_text->ChangeValue("400");
        // The trailing blanks are there to be cut off: the label is expected as "shelf".
        window->label_text->ChangeValue("shelf  ");
        window->rotation_check->SetValue(c.rotation);
        window->color_swatch->SetBackgroundColour(wxColour(1, 2, 3));
        t_part part;
        part.quantity = 5;
        window->get_piece(part);
        EXPECT_EQ(part.length.to_double(), 600.0);
        EXPECT_EQ(part.width.to_double(), 400.0);
        EXPECT_STREQ(part.label.text, "shelf");
        // Red is in the lowest byte, then green, then blue: 1 + 512 + 196608 = 197121.
        EXPECT_EQ(part.color, 1 + 256 * 2 + 65536 * 3);
        EXPECT_EQ(part.allow_rotation, c.allow_rotation);
        EXPECT_EQ(part.rotation_step, c.step);
        EXPECT_EQ(part.quantity, 5) << "other fields are the caller's";
    }
    // The reset clears the width left from the last case, so this time just the length is filled
    // in.
    window->reset_fields();
    window->length_text->ChangeValue("600");
    t_part untouched;
    untouched.quantity = 9;
    window->get_piece(untouched);
    EXPECT_EQ(untouched.length.to_double(), 0.0) << "an empty width leaves the part untouched";
    // -1 is what a new t_part holds, neither of the two values that the check box writes.
    EXPECT_EQ(untouched.allow_rotation, -1);
}

TEST_F(InsertPieceTest, ResetCancelledColourAndShownTexts)
{
    window->color_swatch->SetBackgroundColour(wxColour(10, 200, 30));
    {
        t_colour_cancel cancel;
        // Letting go of the left button over the swatch is what opens the colour dialog. The event
        // is sent directly, so no pointer has to move.
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.SetEventObject(window->color_swatch);
        window->color_swatch->GetEventHandler()->ProcessEvent(release);
        EXPECT_EQ(cancel.shown, 1);
    }
    EXPECT_EQ(window->color_swatch->GetBackgroundColour(), wxColour(10, 200, 30))
        << "Cancel keeps the colour";
    window->length_text->ChangeValue("12");
    // Unticked first, as the reset is expected to tick it again; otherwise the check below would
    // prove nothing.
    window->rotation_check->SetValue(false);
    window->reset_fields();
    EXPECT_EQ(window->color_swatch->GetBackgroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(window->length_text->GetValue(), "");
    EXPECT_TRUE(window->rotation_check->GetValue());

    window->length_text->ChangeValue("1200");
    window->Show();
    EXPECT_EQ(window->GetTitle(), "Insert piece");
    EXPECT_EQ(window->rotation_check->GetLabel(), "Allow rotation");
    EXPECT_EQ(window->color_label->GetLabel(), "Color");
    EXPECT_EQ(window->length_text->GetValue(), "1200") << "showing keeps the fields";
    EXPECT_TRUE(capture_window(window.get(), "insert_piece"));
    window->Hide();
}

class SortDialogTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The English texts are loaded before the dialog is built, since the tests compare its
        // captions with English words.
        init_texts_english();
        dialog.reset(new t_sort_options_dialog(nullptr, "Sort", wxDefaultPosition, wxDefaultSize, wxIcon()));
    }
    std::unique_ptr<t_sort_options_dialog, DialogDeleter> dialog;
};

void send_key(wxDialog* dialog, int key, bool control)
{
    // The key goes in as a char hook event, which wxWidgets offers to a dialog ahead of normal key
    // handling, so it does not matter which control has the focus.
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = key;
    event.m_controlDown = control;
    event.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(event);
}

TEST_F(SortDialogTest, ButtonsAndKeysGiveTheirCodes)
{
    struct Case
    {
        std::function<void(t_sort_options_dialog*)> act;
        int result;
        const char* why;
    };
    // Both closing keys give 0, which differs from wxID_CANCEL. The last case can therefore tell
    // that W alone left the dialog open: its Cancel comes from the fallback in the loop below.
    const std::vector<Case> cases = {
        {[](t_sort_options_dialog* d) { press(d->ascending_button, d->ascending_button->GetId()); }, -4,
         "Ascending"},
        {[](t_sort_options_dialog* d) { press(d->descending_button, d->descending_button->GetId()); }, -5,
         "Descending"},
        {[](t_sort_options_dialog* d) { send_key(d, WXK_ESCAPE, false); }, 0, "Escape"},
        {[](t_sort_options_dialog* d) { send_key(d, 'W', true); }, 0, "Ctrl+W"},
        {[](t_sort_options_dialog* d) { send_key(d, 'W', false); }, wxID_CANCEL, "W alone does not close"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_sort_options_dialog* d = dialog.get();
        // The same dialog goes through a modal loop once per case, so it must be able to open
        // again after it has ended.
        const int result = run_modal(d,
                                     [d, &c](wxDialog*)
                                     {
                                         c.act(d);
                                         if (d->IsModal())
                                             d->EndModal(wxID_CANCEL);
                                     });
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(SortDialogTest, ShownItTakesItsTextsAndKeepsTheBlankMessage)
{
    EXPECT_EQ(dialog->message_text->GetLabel(), wxString(22, ' '));
    // Taken before Show, so that the check below notices if setting the captions shrinks the
    // button to its text.
    const int fitted_width = dialog->ascending_button->GetSize().x;
    dialog->Show();
    EXPECT_EQ(dialog->GetTitle(), "Sort");
    EXPECT_EQ(dialog->ascending_button->GetLabel(), "Ascending");
    EXPECT_EQ(dialog->descending_button->GetLabel(), "Descending");
    EXPECT_EQ(dialog->ascending_button->GetSize().x, fitted_width) << "the padded width stays";
    EXPECT_EQ(dialog->message_text->GetLabel(), wxString(22, ' '));
    EXPECT_TRUE(capture_window(dialog.get(), "sort_options"));
    dialog->set_message("Sort by length");
    EXPECT_EQ(dialog->message_text->GetLabel(), "Sort by length");
    dialog->Hide();
}

} // namespace
