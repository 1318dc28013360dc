/*
 * Tests the dialogs that take an outline's measures as typed text: which texts OK accepts, what
 * message and focus a refusal gives, how numbers pass through the fields, and whether the labels
 * follow the text table. In the modal tests a script acts on the dialog while ShowModal waits, and
 * the result is read from the return code, the recorded messages and the getters. The last group
 * shows one dialog of each kind and counts the colours in its picture.
 */
#include "zarn2/entry/outline_parameter_dialogs.h"

#include "texts/init_texts.h"
#include "texts/ui_text_table.h"

#include "zarn2/dialog_script.h"
#include "zarn2/print/window_capture.h"
#include "zarn2/shape_entry/entry_prompt_recorder.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Chooses the class in make_dialog and the getter in values_of. A new kind needs a branch in both,
// or the first gives null and the second an empty list.
enum class t_kind
{
    circle,
    rectangle,
    l_shape,
    j_shape,
    regular_polygon
};

// The dialogs have no parent to delete them, so each caller must call Destroy on the one it gets.
t_outline_parameter_dialog* make_dialog(t_kind kind)
{
    const wxPoint at(50, 50);
    const wxSize size(450, 340);
    switch (kind)
    {
    case t_kind::circle:
        return new t_manual_circle_window(nullptr, "Manual Circle", at, size);
    case t_kind::rectangle:
        return new t_manual_rectangle_window(nullptr, "Manual Rectangle", at, size);
    case t_kind::l_shape:
        return new t_manual_L_window(nullptr, "Manual L", at, size);
    case t_kind::j_shape:
        return new t_manual_J_window(nullptr, "Manual J", at, size);
    case t_kind::regular_polygon:
        return new t_manual_regular_polygon_window(nullptr, "Manual Regular Polygon", at, size);
    }
    return nullptr;
}

// Every value the dialog's getter gives, in field order.
std::vector<double> values_of(t_kind kind, t_outline_parameter_dialog* dialog)
{
    // No expected list holds -1, so an output that a getter left unwritten shows up as a
    // difference.
    double a = -1, b = -1, c = -1, d = -1;
    long n = -1;
    // The casts are unchecked: kind must be the one the dialog was made with, or the call is
    // undefined behaviour.
    switch (kind)
    {
    case t_kind::circle:
        static_cast<t_manual_circle_window*>(dialog)->get_values(&a, &b, &c);
        return {a, b, c};
    case t_kind::rectangle:
        static_cast<t_manual_rectangle_window*>(dialog)->get_values(&a, &b, &c, &d);
        return {a, b, c, d};
    case t_kind::l_shape:
        static_cast<t_manual_L_window*>(dialog)->get_values(&a, &b, &c, &d);
        return {a, b, c, d};
    case t_kind::j_shape:
        static_cast<t_manual_J_window*>(dialog)->get_values(&a, &b, &c, &d);
        return {a, b, c, d};
    case t_kind::regular_polygon:
        // The vertex count is a whole number and comes back through n; it is converted so that all
        // kinds share one list type.
        static_cast<t_manual_regular_polygon_window*>(dialog)->get_values(&n, &b, &c);
        return {static_cast<double>(n), b, c};
    }
    return {};
}

struct t_validation_case
{
    const char* why;
    t_kind kind;
    std::vector<std::string> texts; // one per field
    const char* message;            // null: accepted
    size_t focus;                   // the field that gets the focus on refusal
    std::vector<double> values;     // read after acceptance
};

class OutlineParameterDialogsTest : public ::testing::Test
{
  protected:
    void SetUp() override { init_texts_english(); }
    // One test overwrites entries of the global text table, which would otherwise stay changed for
    // the tests after it.
    void TearDown() override { init_texts_english(); }
    // As a member it is installed before SetUp and removed after TearDown, so it covers the whole
    // of each test.
    t_entry_prompt_recorder prompts;
};

TEST_F(OutlineParameterDialogsTest, OkChecksEveryFieldAndNamesTheFirstFailure)
{
    // Some cases fix the order of the checks. An empty field 2 is reported before the unreadable
    // "abc" in field 0, and a length of -1 fails its own range before it is compared with the
    // interior length of 40. The interior rule is strict: with a length of 60, an interior length
    // of 60 is refused and 59.9 passes.
    const std::vector<t_validation_case> cases = {
        {"a zero radius is refused",
         t_kind::circle,
         {"0", "0", "0"},
         "The value must be greater than zero: 0",
         2,
         {}},
        {"a centre of blanks reads as 0", t_kind::circle, {"   ", "2.5", "4"}, nullptr, 0, {0, 2.5, 4}},
        {"a decimal comma is no number", t_kind::circle, {"1,5", "0", "4"}, "Invalid number: 1,5", 0, {}},
        {"an empty field is named before an unreadable one above it",
         t_kind::circle,
         {"abc", "0", ""},
         "Invalid number: ",
         2,
         {}},
        {"a trailing blank is allowed", t_kind::circle, {"12 ", "0", "3"}, nullptr, 0, {12, 0, 3}},
        {"a negative rectangle length passes",
         t_kind::rectangle,
         {"1", "2", "-5", "0"},
         nullptr,
         0,
         {1, 2, -5, 0}},
        {"an interior length equal to the length is refused",
         t_kind::l_shape,
         {"60", "100", "60", "80"},
         "Length > Length (Interior)",
         2,
         {}},
        {"an interior length just below the length passes",
         t_kind::l_shape,
         {"60", "100", "59.9", "80"},
         nullptr,
         0,
         {60, 100, 59.9, 80}},
        {"an interior width above the width is refused",
         t_kind::l_shape,
         {"60", "100", "40", "120"},
         "Width > Width (Interior)",
         3,
         {}},
        {"the J keeps the same interior rule",
         t_kind::j_shape,
         {"60", "100", "70", "80"},
         "Length > Length (Interior)",
         2,
         {}},
        {"a negative L length fails its own range first",
         t_kind::l_shape,
         {"-1", "100", "40", "80"},
         "The value must be greater than zero: -1",
         0,
         {}},
        {"two vertices are too few", t_kind::regular_polygon, {"2", "10", "0"}, ">=3", 0, {}},
        {"a vertex count must be whole",
         t_kind::regular_polygon,
         {"3.5", "10", "0"},
         "Invalid number: 3.5",
         0,
         {}},
        {"a vertex count that would exhaust memory is refused",
         t_kind::regular_polygon,
         {"100000", "10", "0"},
         "Invalid number: 100000",
         0,
         {}},
        {"a negative start angle passes",
         t_kind::regular_polygon,
         {"6", "10", "-45"},
         nullptr,
         0,
         {6, 10, -45}},
    };
    for (const t_validation_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_entry_prompt_recorder::messages().clear();
        t_outline_parameter_dialog* dialog = make_dialog(c.kind);
        bool focus_on_failing_field = false;
        t_dialog_script script(
            {[&](wxDialog*)
             {
                 // ChangeValue sends no text event, unlike SetValue, so the texts are put in
                 // without setting off any handler for typing.
                 for (size_t i = 0; i < c.texts.size(); ++i)
                     dialog->field_control(i)->ChangeValue(c.texts[i]);
                 press_button(dialog, wxID_OK);
                 // A refused OK leaves the dialog open, so the script has to end it or ShowModal
                 // would not return. An accepted OK has recorded no message and has already ended
                 // the dialog. This is also why wxID_CANCEL below stands for a refusal.
                 if (!t_entry_prompt_recorder::messages().empty())
                 {
                     // The field has the focus once the window manager has
                     // given it to the dialog.
                     focus_on_failing_field = run_events_until(
                         [&]() { return wxWindow::FindFocus() == dialog->field_control(c.focus); });
                     dialog->EndModal(wxID_CANCEL);
                 }
             }});
        const int result = dialog->ShowModal();
        if (c.message == nullptr)
        {
            EXPECT_EQ(result, wxID_OK);
            EXPECT_TRUE(t_entry_prompt_recorder::messages().empty());
            // Compared exactly: "59.9" as typed must be read as the same double as the literal
            // 59.9.
            EXPECT_EQ(values_of(c.kind, dialog), c.values);
        }
        else
        {
            EXPECT_EQ(result, wxID_CANCEL) << "the dialog stayed open";
            // One message only, even where several fields are wrong, as with "abc" and an empty
            // field in the same circle.
            ASSERT_EQ(t_entry_prompt_recorder::messages().size(), 1u);
            EXPECT_EQ(t_entry_prompt_recorder::messages()[0].text, c.message);
            EXPECT_EQ(t_entry_prompt_recorder::messages()[0].caption, "Message");
            EXPECT_TRUE(focus_on_failing_field);
            for (size_t i = 0; i < c.texts.size(); ++i)
                EXPECT_EQ(dialog->field_control(i)->GetValue(), c.texts[i]) << "typed texts stay";
        }
        dialog->Destroy();
    }
}

TEST_F(OutlineParameterDialogsTest, SettersWriteShortNumbersAndTextsStayBetweenUses)
{
    t_manual_rectangle_window* rectangle =
        new t_manual_rectangle_window(nullptr, "Manual Rectangle", wxPoint(50, 50), wxSize(450, 340));
    EXPECT_EQ(values_of(t_kind::rectangle, rectangle), (std::vector<double>{0, 0, 10, 10})) << "defaults";
    rectangle->set_values(1.5, -2, 1234567.8, 0.1);
    EXPECT_EQ(rectangle->field_control(2)->GetValue(), "1.23457e+06") << "six significant digits";
    EXPECT_EQ(rectangle->field_control(3)->GetValue(), "0.1");
    {
        // One action for each ShowModal below. The second cancels without typing, so the values
        // read after it show that neither OK nor Cancel resets the fields.
        t_dialog_script script({[](wxDialog* shown) { press_button(shown, wxID_OK); },
                                [](wxDialog* shown) { shown->EndModal(wxID_CANCEL); }});
        EXPECT_EQ(rectangle->ShowModal(), wxID_OK);
        EXPECT_EQ(rectangle->ShowModal(), wxID_CANCEL);
    }
    // The fields keep text, not numbers, so what the short form drops is lost: 1234567.8 was
    // written as 1.23457e+06 and is read back as 1234570.
    EXPECT_EQ(values_of(t_kind::rectangle, rectangle), (std::vector<double>{1.5, -2, 1234570, 0.1}));
    rectangle->Destroy();

    t_manual_circle_window* circle =
        new t_manual_circle_window(nullptr, "Manual Circle", wxPoint(50, 50), wxSize(450, 340));
    circle->set_values(3, 4, 5);
    EXPECT_EQ(values_of(t_kind::circle, circle), (std::vector<double>{3, 4, 5}));
    circle->Destroy();
}

TEST_F(OutlineParameterDialogsTest, LabelsFollowTheLanguageOnShow)
{
    t_manual_L_window* dialog = new t_manual_L_window(nullptr, "Manual L", wxPoint(50, 50), wxSize(450, 340));
    // Changed after the dialog is built and before it is shown. The constructor ran with the
    // English texts in place, so the new words can appear only if the labels are set again on
    // show.
    std::strcpy(g_txt_length, "Laenge");
    std::strcpy(g_txt_interior, "Innen");
    dialog->Show();
    // The labels are picked out by "staticText", the name wxWidgets gives a wxStaticText by
    // default, and the cast relies on it. They are kept in child order, which the indexes below
    // depend on.
    std::vector<wxString> labels;
    for (wxWindow* child : dialog->GetChildren())
        if (child->GetName() == "staticText")
            labels.push_back(static_cast<wxStaticText*>(child)->GetLabel());
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0], "Laenge");
    EXPECT_EQ(labels[2], "Laenge (Innen)");
    // Only two texts were replaced, so this label mixes both languages: it is put together from
    // the width text and the interior text at the time of showing.
    EXPECT_EQ(labels[3], "Width (Innen)");
    EXPECT_EQ(dialog->field_control(0)->GetValue(), "60") << "fields are not touched";
    dialog->Hide();
    dialog->Destroy();
}

// One dialog per case: each case has an X server of its own, so no picture
// shows a dialog shown before.
class OutlineDialogPictureTest : public ::testing::TestWithParam<std::pair<t_kind, const char*>>
{
  protected:
    void SetUp() override { init_texts_english(); }
};

TEST_P(OutlineDialogPictureTest, IsDrawnWithItsFields)
{
    t_outline_parameter_dialog* dialog = make_dialog(GetParam().first);
    dialog->Centre(wxBOTH);
    dialog->Show();
    const wxImage picture = capture_window(dialog, GetParam().second);
    // A dialog that came up without its controls painted would have too few colours to pass.
    EXPECT_GT(colour_count(picture), 4u) << "labels, fields and buttons, not a blank area";
    dialog->Hide();
    dialog->Destroy();
}

// The second value becomes the file name of the kept picture, so it must differ between kinds or
// one picture would replace another.
INSTANTIATE_TEST_SUITE_P(EveryKind, OutlineDialogPictureTest,
                         ::testing::Values(std::make_pair(t_kind::circle, "manual_circle_window"),
                                           std::make_pair(t_kind::rectangle, "manual_rectangle_window"),
                                           std::make_pair(t_kind::l_shape, "manual_l_window"),
                                           std::make_pair(t_kind::j_shape, "manual_j_window"),
                                           std::make_pair(t_kind::regular_polygon,
                                                          "manual_regular_polygon_window")));

} // namespace
