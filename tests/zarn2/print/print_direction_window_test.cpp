/*
 * Drives the print direction dialog, first shown without a modal loop and then through scripted
 * modal showings, where a script entry plays the user. The chosen direction lives in the radio
 * box, so one dialog object is shown several times to see what it keeps. Its texts come from
 * global buffers that a test overwrites, so the fixture loads the English ones before and after
 * each test.
 */
#include "zarn2/print/print_direction_window.h"

#include "texts/init_texts.h"
#include "texts/ui_text_table.h"

#include "zarn2/dialog_script.h"
#include "zarn2/print/window_capture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/icon.h>
#include <wx/radiobox.h>

#include <cstring>

namespace
{

wxRadioBox* direction_box(wxWindow* dialog)
{
    // Found by window name; the result is null when no window has that name and also when the one
    // found is not a radio box.
    return dynamic_cast<wxRadioBox*>(dialog->FindWindow("radioBox"));
}

class PrintDirectionWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override { init_texts_english(); }
    void TearDown() override
    {
        // The test of the shared pointer leaves this member null, as its dialog is held by the
        // global alone.
        if (dialog != nullptr)
            dialog->Destroy();
        init_texts_english();
    }
    t_print_direction_selector_window* dialog = nullptr;
};

TEST_F(PrintDirectionWindowTest, ThreeDirectionsInOneColumnStartingAsItIs)
{
    dialog = new t_print_direction_selector_window(nullptr, wxString::FromUTF8(g_txt_print),
                                                   wxDefaultPosition, wxDefaultSize, wxNullIcon);
    wxRadioBox* box = direction_box(dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetTitle(), "Print");
    EXPECT_EQ(box->GetLabel(), "Direction");
    ASSERT_EQ(box->GetCount(), 3u);
    EXPECT_EQ(box->GetString(0), "As it is");
    EXPECT_EQ(box->GetString(1), "Rotated");
    EXPECT_EQ(box->GetString(2), "Automatic");
    EXPECT_EQ(box->GetColumnCount(), 1u);
    EXPECT_EQ(dialog->get_direction(), k_print_as_it_is);

    // Show returns at once, unlike ShowModal, so the test itself can take the picture while the
    // dialog is up.
    dialog->Centre(wxBOTH);
    dialog->Show();
    const wxImage picture = capture_window(dialog, "print_direction_window");
    EXPECT_GT(colour_count(picture), 4u) << "the box, its items and the buttons, not a blank area";
    dialog->Hide();
}

TEST_F(PrintDirectionWindowTest, KeepsTheLastChoiceAndTakesTheTextsOfEachShowing)
{
    dialog = new t_print_direction_selector_window(nullptr, wxString::FromUTF8(g_txt_print),
                                                   wxDefaultPosition, wxDefaultSize, wxNullIcon);
    {
        // One entry per ShowModal, in order: the first picks and confirms, the second looks at
        // what the first left behind and cancels.
        t_dialog_script script({[](wxDialog* shown)
                                {
                                    direction_box(shown)->SetSelection(k_print_rotated);
                                    press_button(shown, wxID_OK);
                                },
                                [](wxDialog* shown)
                                {
                                    EXPECT_EQ(direction_box(shown)->GetSelection(), k_print_rotated)
                                        << "the choice of the last use is preselected";
                                    shown->EndModal(wxID_CANCEL);
                                }});
        EXPECT_EQ(dialog->ShowModal(), wxID_OK);
        EXPECT_EQ(dialog->get_direction(), k_print_rotated);
        EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
        EXPECT_EQ(script.shown, 2);
    }

    std::strcpy(g_txt_rotated, "Um eine Vierteldrehung gedreht");
    std::strcpy(g_txt_print, "Drucken");
    EXPECT_EQ(direction_box(dialog)->GetString(1), "Rotated") << "texts stay until the next showing";
    {
        // A showing that is cancelled at once is enough to take up the new texts.
        t_dialog_script script({[](wxDialog* shown) { shown->EndModal(wxID_CANCEL); }});
        dialog->ShowModal();
    }
    EXPECT_EQ(direction_box(dialog)->GetString(1), "Um eine Vierteldrehung gedreht");
    // The best size is what the box needs for its present items, so a smaller width would cut the
    // long one off.
    EXPECT_GE(direction_box(dialog)->GetSize().x, direction_box(dialog)->GetBestSize().x)
        << "a longer item shows whole";
    EXPECT_EQ(dialog->GetTitle(), "Drucken");
    EXPECT_EQ(dialog->get_direction(), k_print_rotated) << "new texts keep the choice";
}

TEST_F(PrintDirectionWindowTest, DestroyingTheSharedDialogClearsItsPointer)
{
    g_print_direction_dialog =
        new t_print_direction_selector_window(nullptr, "Print", wxDefaultPosition, wxDefaultSize, wxNullIcon);
    // Destroy only queues a top-level window; the idle pass below deletes it, and the pointer is
    // checked after that.
    g_print_direction_dialog->Destroy();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(g_print_direction_dialog, nullptr);
}

} // namespace
