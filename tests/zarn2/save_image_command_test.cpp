/*
 * Drives the save-image command from the click to the written files with no user present. A dialog
 * script answers the size dialog, a scripted chooser the file choice, and message boxes are
 * recorded instead of shown. Each test sets the view and the chooser's answer, makes a script and
 * calls save_picture, then checks the files, the settings, the offered names or the messages. The
 * script has to exist before the command runs, since the size dialog is answered from it.
 */
#include "zarn2/render/save_image_command.h"

#include "geometry/list.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/settings/interface_settings.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "texts/init_texts.h"
#include "drawing/layout_display_state.h"
#include "zarn2/render/image_size_window.h"
#include "zarn2/render/picture_file_chooser.h"
#include "zarn2/prompts/message_box.h"

#include "zarn2/dialog_script.h"
#include "tests/support/output_folder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/regex.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace
{

struct Message
{
    wxString text;
    wxString caption;
    long style;
};

// File-wide because record_message has no context argument to reach the fixture by. SetUp empties
// it, and a test that counts messages per case must empty it again.
std::vector<Message> g_messages;

int record_message(const wxString& message, const wxString& caption, long style, wxWindow*)
{
    g_messages.push_back({message, caption, style});
    return wxOK;
}

// Answers the file choice with a path, or cancels it when the path is empty.
class t_scripted_chooser : public t_picture_file_chooser
{
  public:
    bool choose(const wxString& default_name, wxString* path) override
    {
        // Noted before the answer is looked at, so a cancelled choice still counts as one offer.
        offered.push_back(default_name);
        if (answer.empty())
            return false;
        *path = answer;
        return true;
    }

    wxString answer;
    std::vector<wxString> offered;
};

// Types height into the size dialog, picks the sheets to save and presses OK.
t_dialog_script::t_action answer_size(const char* height, bool save_all)
{
    return [height, save_all](wxDialog* dialog)
    {
        std::vector<wxRadioButton*> radios;
        for (wxWindow* child : dialog->GetChildren())
        {
            if (wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(child))
                field->SetValue(height);
            if (wxRadioButton* radio = dynamic_cast<wxRadioButton*>(child))
                radios.push_back(radio);
        }
        // The radio buttons stand in child order: the first saves the shown sheet, the second all
        // sheets. With fewer buttons than expected, at() throws instead of reading past the end.
        radios.at(save_all ? 1 : 0)->SetValue(true);
        press_button(dialog, wxID_OK);
    };
}

t_dialog_script::t_action cancel_size()
{
    return [](wxDialog* dialog) { press_button(dialog, wxID_CANCEL); };
}

// The corners go round from the origin; 200 by 100 gives (0, 0), (200, 0), (200, 100), (0, 100).
// The bounding box is brought up to date before the shape is handed out.
t_shape rectangle_shape(double L, double H)
{
    t_shape shape(new t_polygon(t_vertex(0, 0, 0), t_vertex(L, 0, 0), t_vertex(L, H, 0), t_vertex(0, H, 0)));
    shape.update_bounding_box();
    return shape;
}

class SaveImageCommandTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        wxInitAllImageHandlers();
        init_texts_english();
        g_messages.clear();
        previous = set_message_box_function(record_message);
        frame = new wxFrame(nullptr, wxID_ANY, "main");
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Each test has a folder under its own name, emptied first: a picture left by an earlier
        // run would satisfy a check that a file exists, or break one that it does not.
        folder = wxGetCwd() + "/pictures/" + name + "/";
        if (wxFileName::DirExists(folder))
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        make_output_folder(folder.utf8_string());

        // Two nest sheets here and one sheet result below make three sheets, which is why saving
        // all of them gives the numbers 1 to 3.
        for (t_nest_sheet& s : nest)
        {
            s.main_shape = rectangle_shape(200, 100);
            s.quantity = 1;
            nest_list.append(&s);
        }
        rect.sheet.length = t_measure(300);
        rect.sheet.width = t_measure(300);
        rect.sheet.usable_bottom = t_measure_point(t_measure(300), t_measure(300));
        rect.quantity = 1;
        rect_list.append(&rect);
    }
    void TearDown() override
    {
        // the size dialog goes with its parent
        frame->Destroy();
        // Destroy only queues a top-level window for deletion, and the idle pass carries it out.
        // Without it the frame and its size dialog would still exist at the check below.
        wxTheApp->ProcessIdle();
        EXPECT_EQ(g_image_size_dialog, nullptr);
        set_message_box_function(previous);
        view.current_nest_sheet = nullptr;
        view.current_sheet = nullptr;
    }

    void save_picture()
    {
        on_save_image_clicked(frame, wxNullIcon, view, &nest_list, &rect_list, settings, chooser);
    }

    wxString path(const char* file) const { return folder + file; }

    t_message_box_function previous = nullptr;
    wxFrame* frame = nullptr;
    wxString folder;
    t_layout_display_state view;
    t_interface_settings settings;
    t_scripted_chooser chooser;
    t_nest_sheet nest[2];
    t_sheet_result rect;
    t_list nest_list;
    t_list rect_list;
};

TEST_F(SaveImageCommandTest, NothingShownDoesNothing)
{
    // Both answers are ready although neither is wanted: a command that went ahead with no sheet
    // in view would raise the script's count, fill the chooser's list or write plan.png.
    t_dialog_script script({answer_size("500", false)});
    chooser.answer = path("plan.png");
    save_picture();
    EXPECT_EQ(script.shown, 0);
    EXPECT_TRUE(chooser.offered.empty());
    EXPECT_FALSE(wxFileExists(path("plan.png")));
}

TEST_F(SaveImageCommandTest, CancelInEitherDialogWritesNothingAndKeepsTheSettings)
{
    struct Case
    {
        const char* why;
        t_dialog_script::t_action size_answer;
        const char* file; // "": the file choice is cancelled
        // How often the file choice must have been asked for. The size dialog comes first, so
        // cancelling it leaves 0, while cancelling the file choice itself leaves 1.
        size_t choices;
    };
    const std::vector<Case> cases = {
        {"the size dialog cancelled", cancel_size(), "plan.png", 0},
        {"the file choice cancelled", answer_size("500", true), "", 1},
    };
    view.current_nest_sheet = &nest[0];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        chooser.offered.clear();
        chooser.answer = c.file[0] != '\0' ? path(c.file) : wxString();
        t_dialog_script script({c.size_answer});
        save_picture();
        EXPECT_EQ(script.shown, 1);
        EXPECT_EQ(chooser.offered.size(), c.choices);
        // In the second case OK was pressed in the size dialog with 500 and all sheets, yet
        // neither may reach the settings once the file choice is cancelled.
        EXPECT_EQ(settings.image_size_to_file, 720);
        EXPECT_EQ(settings.save_all_images, 0);
        EXPECT_FALSE(wxFileExists(path("plan.png")));
        EXPECT_FALSE(wxFileExists(path("plan_1.png")));
        EXPECT_TRUE(g_messages.empty());
    }
}

TEST_F(SaveImageCommandTest, SavesTheShownSheetAtTheChosenHeight)
{
    view.current_nest_sheet = &nest[1];
    chooser.answer = path("plan.png");
    t_dialog_script script({answer_size("360", false)});
    save_picture();
    ASSERT_EQ(chooser.offered.size(), 1u);
    // Checked by pattern, as the digits are not fixed. The anchors also rule out an extension, so
    // the name is offered without ".png".
    EXPECT_TRUE(
        wxRegEx("^Sheet_[0-9]{4}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}$").Matches(chooser.offered[0]))
        << chooser.offered[0];
    EXPECT_EQ(settings.image_size_to_file, 360);
    EXPECT_EQ(settings.save_all_images, 0);
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(path("plan.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(picture.GetHeight(), 360);
    // The height of 360 less 40 leaves 320 for a sheet 100 high, a scale of 3.2. The sheet's
    // length of 200 then takes 640, and 40 more make 680.
    EXPECT_EQ(picture.GetWidth(), 680) << "trunc(320 / 100 * 200 + 40)";
    EXPECT_TRUE(g_messages.empty());
    EXPECT_FALSE(wxFileExists(path("plan_1.png")));
}

TEST_F(SaveImageCommandTest, SaveAllNumbersEverySheetAndTheDialogIsReused)
{
    view.current_sheet = &rect;
    chooser.answer = path("all.jpg");
    {
        // The block ends this script before the second one below is made, so the two are never in
        // place together.
        t_dialog_script script({answer_size("100", true)});
        save_picture();
    }
    EXPECT_EQ(settings.save_all_images, 1);
    EXPECT_EQ(settings.image_size_to_file, 100);
    // The number goes between name and extension: all.jpg becomes all_1.jpg, all_2.jpg and
    // all_3.jpg, and the name as chosen is not written.
    for (const char* file : {"all_1.jpg", "all_2.jpg", "all_3.jpg"})
        EXPECT_TRUE(wxFileExists(path(file))) << file;
    EXPECT_FALSE(wxFileExists(path("all.jpg")));

    // the second time the same dialog comes back with what was chosen last
    t_image_size_window* first = g_image_size_dialog;
    wxString height_seen;
    bool all_seen = false;
    // This script types nothing and cancels, so the height and the choice it sees can only be
    // those left by the first use.
    t_dialog_script again({[&](wxDialog* dialog)
                           {
                               for (wxWindow* child : dialog->GetChildren())
                                   if (wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(child))
                                       height_seen = field->GetValue();
                               all_seen = g_image_size_dialog->get_save_all();
                               press_button(dialog, wxID_CANCEL);
                           }});
    save_picture();
    EXPECT_EQ(g_image_size_dialog, first);
    EXPECT_EQ(height_seen, "100");
    EXPECT_TRUE(all_seen);
}

TEST_F(SaveImageCommandTest, PictureNotWrittenIsReported)
{
    struct Case
    {
        const char* why;
        bool save_all;
        const char* file;
    };
    const std::vector<Case> cases = {
        {"an upper-case extension", false, "plan.PNG"},
        {"no picture extension", false, "plan.txt"},
        {"all sheets without extension", true, "plan"},
    };
    view.current_sheet = &rect;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        g_messages.clear();
        chooser.answer = path(c.file);
        t_dialog_script script({answer_size("200", c.save_all)});
        save_picture();
        ASSERT_EQ(g_messages.size(), 1u);
        // The message gives the path as it was chosen, also when all sheets are saved: "plan" is
        // reported, not "plan_1".
        EXPECT_EQ(g_messages[0].text, "Cannot create file: " + path(c.file));
        EXPECT_EQ(g_messages[0].caption, "Error");
        EXPECT_TRUE((g_messages[0].style & wxICON_ERROR) != 0);
        EXPECT_FALSE(wxFileExists(path(c.file)));
    }
}

} // namespace
