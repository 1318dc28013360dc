/*
 * Tests two project dialogs by running them modally with an action that clicks or sends keys. The
 * selector answers only through the code it ends with, while the options dialog takes a record of
 * section flags, shows four of the sections as check boxes and writes the ticks back on request.
 * Both take their captions from the shared text table when they open, and loading the options also
 * fills g_project_sections, so the tests put these globals back before they end.
 */
#include "project/files/project_sections.h"
#include "texts/init_texts.h"
#include "texts/ui_text_table.h"
#include "zarn2/dialogs/project_save_load_options_window.h"
#include "zarn2/dialogs/project_selector_window.h"

#include "dialog_test_support.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/icon.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Selector = std::unique_ptr<t_project_selector_window, DialogDeleter>;
using Options = std::unique_ptr<t_project_save_load_options_window, DialogDeleter>;

// A key as the dialog's char hook receives it.
void send_key(wxDialog* dialog, int code, bool control)
{
    // The event is built by hand and given straight to the dialog's handler, so the test needs
    // neither keyboard focus nor a real key press.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    key.m_controlDown = control;
    key.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(key);
}

TEST(ProjectSelector, AnswersByTheCodeItEndsWith)
{
    init_texts_english();
    // The same window is run once per row, so each row also shows that the code of the run before
    // does not linger.
    Selector dialog(
        new t_project_selector_window(nullptr, "Project", wxDefaultPosition, wxDefaultSize, wxIcon()));
    t_project_selector_window* selector = dialog.get();
    struct Case
    {
        const char* why;
        std::function<void()> act;
        int code;
    };
    // Leaving without a choice has two codes: Escape and Ctrl+W end with k_project_choice_none,
    // the close box with wxID_CANCEL.
    const std::vector<Case> cases = {
        {"Load", [&]() { press(selector->load_button); }, k_project_choice_load},
        {"Save", [&]() { press(selector->save_button); }, k_project_choice_save},
        {"Save everything", [&]() { press(selector->save_everything_button); },
         k_project_choice_save_everything},
        {"Escape", [&]() { send_key(selector, WXK_ESCAPE, false); }, k_project_choice_none},
        {"Ctrl+W", [&]() { send_key(selector, 'W', true); }, k_project_choice_none},
        {"the close box", [&]() { selector->Close(); }, wxID_CANCEL},
        {"a plain W is passed on and the dialog stays",
         [&]()
         {
             // If a plain W closed the dialog, IsModal would be false, Save would not be pressed,
             // and the code would not be the expected one.
             send_key(selector, 'W', false);
             if (selector->IsModal())
                 press(selector->save_button);
         },
         k_project_choice_save},
    };
    // Pins the numbers themselves; the table compares against the constants and would still pass
    // if they were renumbered.
    EXPECT_EQ(k_project_choice_load, -4);
    EXPECT_EQ(k_project_choice_save, -5);
    EXPECT_EQ(k_project_choice_save_everything, -6);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(run_modal(selector, c.act), c.code);
    }
}

TEST(ProjectSelector, CaptionsAndPicturesOnShow)
{
    init_texts_english();
    // The title given here is not the real one, so "Project" further down can come only from the
    // opening.
    Selector dialog(
        new t_project_selector_window(nullptr, "placeholder", wxDefaultPosition, wxDefaultSize, wxIcon()));
    // The button is built with the caption "Load" and reads "Open" once the dialog has been shown;
    // its picture is there from the start.
    EXPECT_EQ(dialog->load_button->GetLabel(), "Load");
    EXPECT_TRUE(dialog->load_button->GetBitmap().IsOk());
    EXPECT_EQ(dialog->load_button->GetBitmap().GetWidth(), 16);
    EXPECT_TRUE(dialog->save_everything_button->GetBitmap().IsOk());
    size_t colours = 0;
    run_modal(dialog.get(),
              [&]()
              {
                  colours = capture(dialog.get(), "project_selector");
                  dialog->Close();
              });
    EXPECT_GT(colours, 4u);
    EXPECT_EQ(dialog->GetTitle(), "Project");
    EXPECT_EQ(dialog->load_button->GetLabel(), "Open");
    EXPECT_EQ(dialog->save_button->GetLabel(), "Save");
    EXPECT_EQ(dialog->save_everything_button->GetLabel(), "Save everything");

    init_texts_german();
    run_modal(dialog.get(), [&]() { dialog->Close(); });
    EXPECT_EQ(dialog->GetTitle().utf8_string(), g_txt_project);
    // Comparing with the table alone would also pass if the switch to German had changed nothing.
    EXPECT_NE(dialog->GetTitle(), "Project") << "a language switch shows at the next opening";
    EXPECT_EQ(dialog->load_button->GetLabel().utf8_string(), g_txt_open);
    init_texts_english();
}

// Sets only the four flags that say which sections may be chosen; the ticks themselves are left to
// the dialog.
t_project_sections offered(bool parts, bool stock, bool parameters, bool results)
{
    t_project_sections sections;
    sections.flags[k_section_parts_offered] = parts ? 1 : 0;
    sections.flags[k_section_stock_offered] = stock ? 1 : 0;
    sections.flags[k_section_parameters_offered] = parameters ? 1 : 0;
    sections.flags[k_section_results_offered] = results ? 1 : 0;
    return sections;
}

// Ticks and enabled states of the four boxes, "T"/"-" and "e"/"d" each:
// parts, stock, parameters, results.
std::string state(const t_project_save_load_options_window& dialog)
{
    std::string s;
    for (const wxCheckBox* box :
         {dialog.parts_box, dialog.stock_box, dialog.parameters_box, dialog.results_box})
    {
        s += box->GetValue() ? 'T' : '-';
        // IsThisEnabled asks for the box's own state and ignores that of its parents, so the
        // result does not depend on the dialog being enabled.
        s += box->IsThisEnabled() ? 'e' : 'd';
        s += ' ';
    }
    // Drops the blank after the last box, so the text matches the table's form.
    s.pop_back();
    return s;
}

Options make_options()
{
    init_texts_english();
    return Options(new t_project_save_load_options_window(nullptr, "Options", wxDefaultPosition,
                                                          wxDefaultSize, wxIcon()));
}

TEST(ProjectOptions, OfferedSectionsAndTheResultsRule)
{
    Options dialog = make_options();
    struct Case
    {
        const char* why;
        t_project_sections sections;
        // Pointers to members let a row name its boxes without a dialog at hand; the loop below
        // applies them in order.
        std::vector<wxCheckBox * t_project_save_load_options_window::*> clicks;
        const char* expected;
    };
    using W = t_project_save_load_options_window;
    // While Results is ticked, the other offered boxes are ticked and locked. In the fifth row
    // Results goes off and frees them, Parts goes off, and Results coming back on ticks and locks
    // Parts again. A section that is not offered stays at "-d" through all of this.
    const std::vector<Case> cases = {
        {"with results all four ticked, the three others held",
         offered(true, true, true, true),
         {},
         "Td Td Td Te"},
        {"unticking Results frees them, still ticked",
         offered(true, true, true, true),
         {&W::results_box},
         "Te Te Te -e"},
        {"no results: Results unticked and disabled", offered(true, true, true, false), {}, "Te Te Te -d"},
        {"what is not offered starts unticked and disabled",
         offered(true, false, true, false),
         {},
         "Te -d Te -d"},
        {"ticking Results after unticking Parts ticks Parts again",
         offered(true, true, true, true),
         {&W::results_box, &W::parts_box, &W::results_box},
         "Td Td Td Te"},
        {"an unoffered section stays out when Results is ticked",
         offered(true, false, true, true),
         {},
         "Td -d Td Te"},
        {"and stays disabled when Results is unticked",
         offered(true, false, true, true),
         {&W::results_box},
         "Te -d Te -e"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Loading the row's sections also undoes the clicks of the row before, since the dialog is
        // shared.
        dialog->set_sections(c.sections);
        for (wxCheckBox* W::*box : c.clicks)
            click(dialog.get()->*box);
        EXPECT_EQ(state(*dialog), c.expected);
        // set_sections copies the record into the global, and the clicks before this check must
        // not have changed that copy.
        for (int i = 0; i < k_section_flag_count; ++i)
            EXPECT_EQ(g_project_sections.flags[i], c.sections.flags[i]) << "byte " << i;
    }
    g_project_sections.reset();
}

TEST(ProjectOptions, OkWritesOnlyTheChosenBytes)
{
    Options dialog = make_options();
    t_project_sections sections = offered(true, true, true, true);
    // This flag has no check box, so it shows whether get_sections carries other bytes through.
    sections.flags[k_section_edge_bands_found] = 1;
    dialog->set_sections(sections);
    size_t colours = 0;
    const int result = run_modal(dialog.get(),
                                 [&]()
                                 {
                                     // Results has to go first: as long as it is ticked, the Stock
                                     // box is held disabled.
                                     click(dialog->results_box);
                                     click(dialog->stock_box);
                                     colours = capture(dialog.get(), "project_options");
                                     press_id(dialog.get(), wxID_OK);
                                 });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_GT(colours, 4u);
    // Starts as a copy because get_sections fills in only the ticks; the remaining bytes have to
    // come from the record passed in.
    t_project_sections chosen = sections;
    dialog->get_sections(chosen);
    // Bytes 0 to 3 are the ticks for parts, stock, parameters and results, here 1, 0, 1, 0 after
    // the two clicks. The ones at 8 to 11 and at 15 are the five flags set before loading,
    // returned unchanged.
    const uint8_t expected[k_section_flag_count] = {1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1};
    for (int i = 0; i < k_section_flag_count; ++i)
        EXPECT_EQ(chosen.flags[i], expected[i]) << "byte " << i;

    EXPECT_EQ(dialog->GetTitle(), "Options");
    EXPECT_EQ(dialog->parts_box->GetLabel(), "PIECES");
    EXPECT_EQ(dialog->stock_box->GetLabel(), "STOCK");
    EXPECT_EQ(dialog->parameters_box->GetLabel(), "Settings (Technical)");
    EXPECT_EQ(dialog->results_box->GetLabel(), "Results");

    init_texts_german();
    run_modal(dialog.get(), [&]() { dialog->Close(); });
    EXPECT_EQ(dialog->GetTitle().utf8_string(), g_txt_options);
    // This caption is put together from two texts, so both parts have to follow the language.
    EXPECT_EQ(dialog->parameters_box->GetLabel().utf8_string(),
              std::string(g_txt_settings) + " (" + g_txt_technical + ")");
    init_texts_english();
    g_project_sections.reset();
}

} // namespace
