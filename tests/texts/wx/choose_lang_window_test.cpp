/*
 * Builds the language dialog with wxWidgets and checks its radio box, its buttons and the name
 * left selected after it has been shown modally. make_dialog creates a fresh dialog for each check
 * and hands it over in a pointer that destroys it the wxWidgets way. The modal test queues its
 * user actions before ShowModal, because that call blocks until the dialog ends.
 */
#include "texts/wx/choose_lang_window.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/radiobox.h>

#include <memory>

namespace
{

// The pixels are never set or looked at; the bitmap just gives the dialog's constructor an icon to
// take.
wxIcon make_test_icon()
{
    wxBitmap bitmap(16, 16);
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    return icon;
}

struct DialogDeleter
{
    // wxWidgets wants top-level windows released through Destroy, which puts off the deletion
    // until pending events are handled; a plain delete could leave such events pointing at a dead
    // window.
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};

using DialogPtr = std::unique_ptr<t_choose_lang_window, DialogDeleter>;

DialogPtr make_dialog()
{
    return DialogPtr(
        new t_choose_lang_window(nullptr, "Language", wxDefaultPosition, wxDefaultSize, make_test_icon()));
}

TEST(ChooseLangWindow, OffersTheLanguagesInThreeColumnsWithEnglishSelected)
{
    DialogPtr dialog = make_dialog();
    wxRadioBox* box = dialog->radio_box;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Language");
    EXPECT_EQ(box->GetLabel(), "Language");
    EXPECT_EQ(box->GetName(), "radioBox");
    EXPECT_EQ(box->GetColumnCount(), 3u);

    const char* const alphabetical[] = {
        "Afrikaans", "Albanian",   "Arabic",     "Bulgarian", "Croatian",  "Czech",      "Danish",
        "Dutch",     "English",    "Estonian",   "Finnish",   "French",    "German",     "Greek",
        "Hungarian", "Indonesian", "Italian",    "Korean",    "Latvian",   "Lithuanian", "Malaysian",
        "Norwegian", "Polish",     "Portuguese", "Romana",    "Russian",   "Slovak",     "Slovenian",
        "Spanish",   "Swedish",    "Thai",       "Turkish",   "Ukrainian", "Vietnamese",
    };
    // Fatal, because the loop below indexes the array by the box's own count and would run past it
    // if the box had more entries.
    ASSERT_EQ(box->GetCount(), sizeof(alphabetical) / sizeof(alphabetical[0]));
    for (unsigned int i = 0; i < box->GetCount(); ++i)
    {
        EXPECT_EQ(box->GetString(i), alphabetical[i]) << "entry " << i;
    }
    // Positions count from 0, so English, the ninth name, is 8.
    EXPECT_EQ(box->GetSelection(), 8);
    EXPECT_EQ(box->GetStringSelection(), "English");
}

TEST(ChooseLangWindow, HasAnOkButtonAndNoCancel)
{
    DialogPtr dialog = make_dialog();
    EXPECT_NE(wxDynamicCast(dialog->FindWindow(wxID_OK), wxButton), nullptr);
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL), nullptr);
}

struct ModalCase
{
    const char* why;
    int select;        // entry chosen while the dialog is shown, -1 for none
    bool by_close_box; // ends by the close box instead of OK
    const char* expected;
};

TEST(ChooseLangWindow, ShownModallyTheSelectedNameIsTheChoice)
{
    // The numbers are positions in the alphabetical list of the first test: French is 11 and
    // Romana is 24. A new language placed before them shifts both.
    const ModalCase cases[] = {
        {"OK without a change keeps English", -1, false, "English"},
        {"OK after choosing Romana", 24, false, "Romana"},
        {"the close box after choosing French counts like OK", 11, true, "French"},
    };
    for (const ModalCase& c : cases)
    {
        DialogPtr dialog = make_dialog();
        t_choose_lang_window* window = dialog.get();
        // The queued function runs once ShowModal has started its event loop. It copies c and
        // holds a plain pointer to the window, which stays valid because dialog lives until the
        // end of this pass.
        window->CallAfter(
            [window, c]()
            {
                if (c.select >= 0)
                {
                    // Selecting from code sends no event, so the result must be read from the
                    // radio box itself.
                    window->radio_box->SetSelection(c.select);
                }
                if (c.by_close_box)
                {
                    window->Close();
                }
                else
                {
                    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                    click.SetEventObject(window->FindWindow(wxID_OK));
                    // Stands in for a mouse click: a command event travels from the button up to
                    // the dialog. If neither this nor Close ended the dialog, ShowModal would not
                    // return and the test would hang.
                    window->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
                }
            });
        window->Centre(wxBOTH);
        window->ShowModal();
        EXPECT_FALSE(window->IsModal()) << c.why;
        // The controls can still be read here, since leaving the modal loop does not destroy the
        // dialog.
        EXPECT_EQ(window->radio_box->GetStringSelection(), c.expected) << c.why;
    }
}

} // namespace
