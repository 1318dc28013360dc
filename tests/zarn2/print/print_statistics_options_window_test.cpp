/*
 * Runs the dialog of the statistics print options through scripted modal showings: options are
 * loaded into the boxes, the script reads or changes the boxes, and the options are compared
 * afterwards. One helper plays the calling window and copies the boxes back on OK alone. Flags
 * that have no box carry marker values, so a stray write to them can be seen. The dialog takes its
 * texts from global buffers when it is shown, so the fixture loads the English ones before and
 * after each test.
 */
#include "zarn2/print/print_statistics_options_window.h"

#include "project/settings/statistics_print_options.h"
#include "texts/init_texts.h"
#include "texts/ui_text_table.h"

#include "zarn2/dialog_script.h"
#include "zarn2/print/window_capture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The boxes in the order they stand in the dialog.
std::vector<wxCheckBox*> boxes_of(wxWindow* dialog)
{
    std::vector<wxCheckBox*> boxes;
    for (wxWindow* child : dialog->GetChildren())
        if (wxCheckBox* box = dynamic_cast<wxCheckBox*>(child))
            boxes.push_back(box);
    // The children come in the order they were made, which need not be that on the screen, so the
    // boxes are sorted by their top edge. The sort is stable: boxes at the same height keep the
    // order of their making.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](wxCheckBox* a, wxCheckBox* b) { return a->GetPosition().y < b->GetPosition().y; });
    return boxes;
}

wxCheckBox* box_labelled(wxWindow* dialog, const char* label)
{
    // The label must match exactly, so the caller has to ask for the text the dialog shows in its
    // present language; the result is null when no box has it.
    for (wxCheckBox* box : boxes_of(dialog))
        if (box->GetLabel() == label)
            return box;
    return nullptr;
}

// Every flag set to a value of its own, so that a flag written by mistake shows.
t_statistics_print_options marked_options()
{
    t_statistics_print_options options;
    // A box stores 0 or 1, so a 7 or a 9 would not survive being written from one. The title and
    // the seven table flags are not touched here and keep their defaults.
    options.summary = 7;
    options.edge_bands = 0;
    options.extra_components = 9;
    options.price = 0;
    return options;
}

// As the statistics window runs it: load, show, read back on OK only.
int run_as_the_statistics_window(t_print_statistics_options_window* dialog,
                                 t_statistics_print_options& options)
{
    // The dialog outlives a showing and its boxes keep their ticks, so loading before each show is
    // what wipes out the changes of a cancelled one.
    dialog->set_options(options);
    dialog->Centre(wxBOTH);
    const int answer = dialog->ShowModal();
    if (answer == wxID_OK)
        dialog->get_options(options);
    return answer;
}

class PrintStatisticsOptionsWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        init_texts_english();
        // This title differs from the text "Statistics" on purpose of the check below: a dialog
        // that did not take up its texts when shown would still bear it.
        dialog = new t_print_statistics_options_window(nullptr, "Print Statistics Options", wxPoint(50, 50),
                                                       wxSize(450, 340));
    }
    void TearDown() override
    {
        // There is no null check, so each test must leave a live dialog in the member.
        dialog->Destroy();
        wxTheApp->ProcessIdle();
        init_texts_english();
    }
    t_print_statistics_options_window* dialog = nullptr;
};

TEST_F(PrintStatisticsOptionsWindowTest, DefaultsShowTitleUntickedAndSevenTablesTicked)
{
    t_statistics_print_options options;
    std::vector<std::string> labels;
    std::vector<bool> ticks;
    // The boxes are read inside the action, while the dialog is up and laid out; the lists are
    // captured by reference and compared after the showing has ended.
    t_dialog_script script({[&](wxDialog* shown)
                            {
                                EXPECT_EQ(shown->GetTitle(), "Statistics") << "texts applied at the show";
                                for (wxCheckBox* box : boxes_of(shown))
                                {
                                    labels.push_back(box->GetLabel().ToStdString());
                                    ticks.push_back(box->GetValue());
                                    EXPECT_EQ(box->GetName(), "check");
                                }
                                capture_window(shown, "print_statistics_options_window");
                                shown->EndModal(wxID_CANCEL);
                            }});
    run_as_the_statistics_window(dialog, options);
    // Labels and ticks were collected in the same pass from top to bottom, so entry i of one
    // belongs to entry i of the other: the single false at the front is the title's.
    EXPECT_EQ(labels, (std::vector<std::string>{"Title", "Utilized parts", "Utilized sheets", "Reused waste",
                                                "Disposed scrap", "Material", "Cuts", "Other statistics"}));
    EXPECT_EQ(ticks, (std::vector<bool>{false, true, true, true, true, true, true, true}));
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetIcons().GetIconCount(), 1u);
    EXPECT_EQ(dialog->GetIcons().GetIconByIndex(0).GetWidth(), 16);
}

TEST_F(PrintStatisticsOptionsWindowTest, OkStoresTheEightFlagsOnly)
{
    t_statistics_print_options options = marked_options();
    t_dialog_script script({[](wxDialog* shown)
                            {
                                // One box goes from ticked to unticked and one the other way, so
                                // both a stored 0 and a stored 1 are seen. The other six are
                                // written back as they were loaded.
                                box_labelled(shown, "Disposed scrap")->SetValue(false);
                                box_labelled(shown, "Title")->SetValue(true);
                                press_button(shown, wxID_OK);
                            }});
    ASSERT_EQ(run_as_the_statistics_window(dialog, options), wxID_OK);
    t_statistics_print_options expected = marked_options();
    expected.garbage_waste = 0;
    expected.title = 1;
    // Comparing the bytes of the whole struct takes in every flag, also those not named here. Both
    // structs are built by marked_options, so they differ only by what the dialog wrote and the
    // two flags set above.
    EXPECT_EQ(std::memcmp(&options, &expected, sizeof options), 0)
        << "summary, edge bands, extra components and price stay as they were";
}

TEST_F(PrintStatisticsOptionsWindowTest, CancelChangesNothingAndTheNextShowReloads)
{
    t_statistics_print_options options = marked_options();
    std::vector<bool> second_show;
    t_dialog_script script({[](wxDialog* shown)
                            {
                                // All boxes are cleared before the cancel, so a change that slips
                                // into the options or lasts until the next showing cannot go
                                // unnoticed.
                                for (wxCheckBox* box : boxes_of(shown))
                                    box->SetValue(false);
                                shown->EndModal(wxID_CANCEL);
                            },
                            [&](wxDialog* shown)
                            {
                                for (wxCheckBox* box : boxes_of(shown))
                                    second_show.push_back(box->GetValue());
                                shown->EndModal(wxID_CANCEL);
                            }});
    EXPECT_EQ(run_as_the_statistics_window(dialog, options), wxID_CANCEL);
    const t_statistics_print_options expected = marked_options();
    EXPECT_EQ(std::memcmp(&options, &expected, sizeof options), 0);
    // The same options are loaded again: the seven table boxes must come back ticked, not in the
    // cleared state the first showing left.
    run_as_the_statistics_window(dialog, options);
    EXPECT_EQ(second_show, (std::vector<bool>{false, true, true, true, true, true, true, true}));
}

TEST_F(PrintStatisticsOptionsWindowTest, TextsFollowTheLanguageAtEveryShow)
{
    // The dialog was built in SetUp with the English texts in place, so the German ones can only
    // appear if the buffers are read again at the show.
    std::strcpy(g_txt_disposed_scrap, "Entsorgter Abfall");
    std::strcpy(g_txt_statistics, "Statistik");
    t_statistics_print_options options;
    t_dialog_script script({[](wxDialog* shown)
                            {
                                EXPECT_EQ(shown->GetTitle(), "Statistik");
                                wxCheckBox* box = box_labelled(shown, "Entsorgter Abfall");
                                ASSERT_NE(box, nullptr);
                                EXPECT_GE(box->GetSize().x, box->GetBestSize().x)
                                    << "a longer label shows whole";
                                shown->EndModal(wxID_CANCEL);
                            }});
    run_as_the_statistics_window(dialog, options);
    // The checks above sit inside the action and would be passed over in silence if it had not
    // run.
    EXPECT_EQ(script.shown, 1);
}

TEST_F(PrintStatisticsOptionsWindowTest, DestroyingTheSharedDialogClearsItsPointer)
{
    g_print_statistics_options_dialog = dialog;
    dialog->Destroy();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(g_print_statistics_options_dialog, nullptr);
    // The first dialog is gone after the idle pass, and TearDown destroys whatever the member
    // points to, so a new one takes its place.
    dialog = new t_print_statistics_options_window(nullptr, "", wxDefaultPosition, wxDefaultSize);
}

} // namespace
