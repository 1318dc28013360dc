#include "zarn2/render/dialog_fit.h"

#include "tests/support/gui/painted_window.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

struct DialogDeleter
{
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};
using Dialog = std::unique_ptr<wxDialog, DialogDeleter>;

// A dialog holding one caption in a sizer, fitted as the program's dialogs
// are.
Dialog make_dialog(const wxString& title, const wxString& caption, long style = wxDEFAULT_DIALOG_STYLE)
{
    Dialog dialog(new wxDialog(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(600, 400), style));
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(dialog.get(), wxID_ANY, caption), 0, wxALL, 10);
    dialog->SetSizer(column);
    fit_dialog(*dialog);
    return dialog;
}

wxStaticText* caption_of(wxDialog& dialog)
{
    return static_cast<wxStaticText*>(dialog.GetChildren().front());
}

// The width a title bar needs for the whole title: the title in the GUI font
// in bold, scaled 1.2, and 120 pixels for the frame's buttons.
int title_bar_need(const wxDialog& dialog)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.MakeBold();
    font.Scale(1.2f);
    int width = 0;
    dialog.GetTextExtent(dialog.GetTitle(), &width, nullptr, nullptr, nullptr, &font);
    return width + 120;
}

// The fitted size is the content's unless the title needs more width; each
// fit starts from the captions and the title as they are then, so a dialog
// also becomes narrower again.
TEST(DialogFit, AFitGivesTheContentItsRoomAndTheTitleItsWidth)
{
    const wxString caption = "A caption wider than the title T needs";
    Dialog dialog = make_dialog("T", caption);
    const wxSize content = dialog->GetClientSize();
    ASSERT_GT(dialog->GetSize().GetWidth(), title_bar_need(*dialog)) << "the content is wider than T";

    struct Step
    {
        const char* why;
        wxString title;
        wxString caption;
        bool title_decides;
    };
    const std::vector<Step> steps = {
        {"a long title widens the dialog, its height stays the content's",
         "A title far wider than the caption of this dialog, which is not short", caption, true},
        {"a short title again: back to the content's width", "T", caption, false},
        {"a wider caption widens the content", "T",
         "A caption that became a good deal wider in another language", false},
        {"a short caption again: narrower again", "T", caption, false},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.why);
        dialog->SetTitle(s.title);
        caption_of(*dialog)->SetLabel(s.caption);
        fit_dialog(*dialog);
        const wxSize best = caption_of(*dialog)->GetBestSize();
        EXPECT_GE(dialog->GetSize().GetWidth(), title_bar_need(*dialog));
        EXPECT_GE(caption_of(*dialog)->GetSize().GetWidth(), best.GetWidth()) << "the caption shows whole";
        EXPECT_EQ(dialog->GetClientSize().GetHeight(), content.GetHeight());
        if (s.title_decides)
            EXPECT_EQ(dialog->GetSize().GetWidth(), title_bar_need(*dialog));
        else
            EXPECT_EQ(dialog->GetClientSize().GetWidth(), best.GetWidth() + 20)
                << "the caption and its border";
    }
}

// A dialog the user can resize keeps a larger size he gave it, and still
// grows when its content needs more. A shown dialog fitted anew keeps its
// centre, where its opener centred it.
TEST(DialogFit, AResizedDialogKeepsItsSizeAndAShownOneItsCentre)
{
    Dialog dialog = make_dialog("Editor", "A caption", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog->SetClientSize(wxSize(500, 300));
    fit_dialog(*dialog);
    EXPECT_EQ(dialog->GetClientSize(), wxSize(500, 300)) << "the user's size stays";
    caption_of(*dialog)->SetLabel(wxString('w', 200));
    fit_dialog(*dialog);
    EXPECT_GT(dialog->GetClientSize().GetWidth(), 500) << "grows to a wider caption";
    EXPECT_EQ(dialog->GetClientSize().GetHeight(), 300);

    Dialog shown = make_dialog("Shown", "A caption");
    shown->Centre(wxBOTH);
    // Its place as the window manager gives it, once it is on the screen.
    ASSERT_TRUE(show_painted(shown.get()));
    const wxRect before = shown->GetRect();
    caption_of(*shown)->SetLabel("A caption that needs a good deal more room than the first one did");
    fit_dialog(*shown);
    const wxRect after = shown->GetRect();
    EXPECT_GT(after.GetWidth(), before.GetWidth());
    EXPECT_NEAR(after.x + after.width / 2.0, before.x + before.width / 2.0, 1.0);
    EXPECT_NEAR(after.y + after.height / 2.0, before.y + before.height / 2.0, 1.0);
    shown->Hide();
}

} // namespace
