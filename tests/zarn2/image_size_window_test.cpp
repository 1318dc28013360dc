/*
 * Drives the dialog for the picture height through its own modal loop. A test queues a function
 * with CallAfter and then calls ShowModal; the function runs inside that loop, fills the field,
 * presses a button or reads labels, and the dialog has to be ended for ShowModal to return.
 * Messages go to a recorder in place of a box that would wait for a click. The texts and the
 * message function are global, so the fixture sets them before each test and puts them back after
 * it.
 */
#include "zarn2/render/image_size_window.h"

#include "texts/init_texts.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"

#include "zarn2/dialog_script.h"
#include "tests/support/gui/painted_window.h"
#include "tests/support/output_folder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <set>
#include <string>
#include <vector>

namespace
{

struct Message
{
    wxString text;
    wxString caption;
};

// Global because the recorder is a plain function without a place for a context. SetUp empties it,
// and so does each case that counts messages.
std::vector<Message> g_messages;

// Returns at once with wxOK, as if the box had been confirmed, so the handler that asked for the
// message goes on.
int record_message(const wxString& message, const wxString& caption, long, wxWindow*)
{
    g_messages.push_back({message, caption});
    return wxOK;
}

wxIcon test_icon()
{
    wxBitmap bitmap(16, 16);
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    return icon;
}

template <typename T> std::vector<T*> children_of(wxWindow* window)
{
    // Looks at direct children only and keeps the order in which the dialog created them. The
    // callers pick controls by index, so a control added ahead of another of its type shifts what
    // they get; at() throws when there are too few.
    std::vector<T*> found;
    for (wxWindow* child : window->GetChildren())
        if (T* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
    return found;
}

wxTextCtrl* height_field(wxWindow* dialog)
{
    return children_of<wxTextCtrl>(dialog).at(0);
}

// "Save the current image", then "Save all images".
std::vector<wxRadioButton*> radios(wxWindow* dialog)
{
    return children_of<wxRadioButton>(dialog);
}

class ImageSizeWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        init_texts_english();
        g_messages.clear();
        previous = set_message_box_function(record_message);
        // Made with new because a wxWidgets top-level window is deleted by the library after
        // Destroy, not by its creator.
        dialog = new t_image_size_window(nullptr, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                         test_icon(), 720);
    }
    void TearDown() override
    {
        dialog->Destroy();
        set_message_box_function(previous);
        // A test may have loaded German, and the text buffers are shared by the whole program.
        init_texts_english();
    }

    t_message_box_function previous = nullptr;
    t_image_size_window* dialog = nullptr;
};

TEST_F(ImageSizeWindowTest, OkEndsTheDialogOnlyWithAHeightFrom1To4096)
{
    struct Case
    {
        const char* why;
        const char* typed;
        const char* message; // null: accepted
        int32_t height;
    };
    // The message repeats the text as typed, without trimming: for two blanks it ends in three,
    // one of its own and the two from the field.
    const std::vector<Case> cases = {
        {"the largest height", "4096", nullptr, 4096},
        {"blanks around the number", " 720 ", nullptr, 720},
        {"the smallest height", "1", nullptr, 1},
        {"one too many", "4097", "The number is too big!: 4097", 0},
        {"zero", "0", "The value must be greater than zero: 0", 0},
        {"a negative height", "-5", "The value must be greater than zero: -5", 0},
        {"not a whole number", "12a", "Invalid number: 12a", 0},
        {"an empty field", "", "Invalid number: ", 0},
        {"blanks only read as 0", "  ", "The value must be greater than zero:   ", 0},
        {"far beyond any integer", "99999999999999999999999",
         "The number is too big!: 99999999999999999999999", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        g_messages.clear();
        bool stayed_open = false;
        t_image_size_window* window = dialog;
        // The function waits in the event queue until ShowModal runs its loop. It may hold
        // stayed_open by reference because ShowModal does not return before the function has ended
        // the dialog.
        window->CallAfter(
            [window, c, &stayed_open]()
            {
                height_field(window)->SetValue(wxString::FromUTF8(c.typed));
                press_button(window, wxID_OK);
                // Still modal after OK means the height was refused. The dialog must then be ended
                // here, or ShowModal would wait for ever.
                if (window->IsModal())
                {
                    stayed_open = true;
                    window->EndModal(wxID_CANCEL);
                }
            });
        const int result = dialog->ShowModal();
        if (c.message == nullptr)
        {
            EXPECT_EQ(result, wxID_OK);
            EXPECT_FALSE(stayed_open);
            EXPECT_TRUE(g_messages.empty());
            EXPECT_EQ(dialog->get_height(), c.height);
        }
        else
        {
            EXPECT_TRUE(stayed_open) << "the dialog stays open";
            EXPECT_EQ(result, wxID_CANCEL);
            ASSERT_EQ(g_messages.size(), 1u);
            EXPECT_EQ(g_messages[0].text, wxString::FromUTF8(c.message));
            EXPECT_EQ(g_messages[0].caption, "Message");
        }
    }
}

TEST_F(ImageSizeWindowTest, StartsFromTheStoredHeightAndKeepsWhatWasChosen)
{
    t_image_size_window* fresh =
        new t_image_size_window(nullptr, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxNullIcon, 1234);
    EXPECT_EQ(height_field(fresh)->GetValue(), "1234");
    EXPECT_TRUE(radios(fresh).at(0)->GetValue()) << "a new dialog starts on the current image";
    EXPECT_FALSE(fresh->get_save_all());
    // TearDown only knows the fixture's dialog, so this one is destroyed here.
    fresh->Destroy();

    t_image_size_window* window = dialog;
    window->CallAfter(
        [window]()
        {
            radios(window).at(1)->SetValue(true);
            height_field(window)->SetValue("300");
            press_button(window, wxID_OK);
        });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(dialog->get_save_all());
    EXPECT_EQ(dialog->get_height(), 300);

    // The same dialog is shown a second time and cancelled, to see that neither showing nor
    // cancelling resets its controls.
    window->CallAfter([window]() { press_button(window, wxID_CANCEL); });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(height_field(dialog)->GetValue(), "300") << "the field keeps the last typed value";
    EXPECT_TRUE(dialog->get_save_all()) << "and the radio buttons the last choice";
}

TEST_F(ImageSizeWindowTest, TextsFollowTheLanguageAtEveryShow)
{
    struct Seen
    {
        wxString title, caption, current, all;
    };
    Seen seen;
    t_image_size_window* window = dialog;
    // Reads the labels while the dialog is shown, then ends it so that ShowModal returns. The same
    // function is queued once per language.
    const auto look = [window, &seen]()
    {
        seen.title = window->GetTitle();
        seen.caption = children_of<wxStaticText>(window).at(0)->GetLabel();
        seen.current = radios(window).at(0)->GetLabel();
        seen.all = radios(window).at(1)->GetLabel();
        window->EndModal(wxID_CANCEL);
    };
    window->CallAfter(look);
    dialog->ShowModal();
    EXPECT_EQ(seen.title, "Save");
    EXPECT_EQ(seen.caption, "Height (pixels) [1..4096]");
    EXPECT_EQ(seen.current, "Save the current image");
    EXPECT_EQ(seen.all, "Save all images");

    init_texts_german();
    // Were the German word also "Save", the title check below would pass even with texts that
    // never changed.
    ASSERT_NE(wxString::FromUTF8(g_txt_save), "Save");
    window->CallAfter(look);
    dialog->ShowModal();
    EXPECT_EQ(seen.title, wxString::FromUTF8(g_txt_save));
    EXPECT_EQ(seen.caption, wxString::FromUTF8(g_txt_height) + " (pixels) [1..4096]");
    EXPECT_EQ(seen.all, wxString::FromUTF8(g_txt_save_all_images));
}

TEST_F(ImageSizeWindowTest, DestroyingTheSharedDialogClearsItsPointer)
{
    g_image_size_dialog = dialog;
    dialog->Destroy();
    // Destroy only marks a top-level window for deletion; idle processing deletes it, and only
    // then does the destructor clear the pointer.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(g_image_size_dialog, nullptr);
    // TearDown calls Destroy on dialog, so it needs a living one again.
    dialog =
        new t_image_size_window(nullptr, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxNullIcon, 720);
}

// The dialog as it appears on screen, written below the test's working folder.
TEST_F(ImageSizeWindowTest, CaptureOfTheDialog)
{
    wxInitAllImageHandlers();
    dialog->Centre(wxBOTH);
    // Shown without a modal loop, so the test goes on and can grab the window itself.
    dialog->Show();
    const wxImage image = grab_painted_window(dialog);
    ASSERT_GT(image.GetWidth(), 50);
    ASSERT_GT(image.GetHeight(), 50);
    // A set counts each colour once: a blank area would give one, while text, borders and buttons
    // add more.
    std::set<unsigned long> colours;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            colours.insert(static_cast<unsigned long>(image.GetRed(x, y)) << 16 | image.GetGreen(x, y) << 8 |
                           image.GetBlue(x, y));
    EXPECT_GT(colours.size(), 4u) << "labels, field and buttons, not a blank area";
    make_output_folder("captures");
    EXPECT_TRUE(image.SaveFile("captures/image_size_window.png", wxBITMAP_TYPE_PNG));
    dialog->Hide();
}

} // namespace
