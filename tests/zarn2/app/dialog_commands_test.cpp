/*
 * Drives the main window's Settings, Project and Interface buttons and checks what the dialogs
 * behind them leave in the global stores and on the window. A test first makes a t_window_answers,
 * whose handlers act as the user, and then sends the button's event. A handler runs while its
 * dialog is up and has to end it, or the click would not come back. The checks follow the click
 * and read both the globals and what the answers object noted.
 */
#include "project/settings/technical_parameters.h"
#include "texts/ui_text_table.h"
#include "zarn2/app/dialog_windows.h"
#include "zarn2/dialogs/interface_settings_window.h"
#include "zarn2/dialogs/project_selector_window.h"
#include "zarn2/dialogs/technical_settings_window.h"
#include "zarn2/drawing/drawing_text.h"
#include "zarn2/render/text_extent.h"

#include "main_window_fixture.h"
#include "window_answers.h"
#include "zarn2/dialog_script.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/dcclient.h>
#include <wx/panel.h>

#include <string>
#include <vector>

namespace
{

// Sends the press straight to the button's handlers, so the whole command, modal dialogs included,
// has run when this returns. No pointer or focus is needed. With a null button the ASSERT marks
// the test as failed but leaves only this function; the caller goes on.
void click(wxButton* button)
{
    ASSERT_NE(button, nullptr);
    wxCommandEvent pressed(wxEVT_BUTTON, button->GetId());
    // The constructor sets the id alone; a handler that asks the event for its button needs the
    // object as well.
    pressed.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(pressed);
}

class DialogCommandsTest : public MainWindowFixture
{
  protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window = make_window();
    }
    void TearDown() override
    {
        // Children of the window, gone with it.
        g_technical_settings_window = nullptr;
        g_interface_settings_window = nullptr;
        g_statistics_window = nullptr;
        g_project_selector_window = nullptr;
        // The language is global and outlives the window: without this the test after a switch to
        // German would start with German texts.
        set_language_by_name("English");
        MainWindowFixture::TearDown();
    }

    t_main_zarn_window* window = nullptr;
};

TEST_F(DialogCommandsTest, SettingsWithOkResetTheResultsAndCancelChangesNothing)
{
    struct Case
    {
        const char* why;
        int end;
        bool reset;
    };
    const std::vector<Case> cases = {
        {"OK takes the values and resets", wxID_OK, true},
        {"Cancel changes nothing", wxID_CANCEL, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // State and level are set anew for each case, as the cases share the globals. From 1 a
        // reset to 0 shows; the level of 3 must come through the dialog unchanged in both cases.
        g_layout_view.result_state = 1;
        g_optimizer->parameters->true_shape.optimization_level = 3;
        wxString title;
        t_window_answers answers({}, {[&c, &title](wxDialog* dialog)
                                      {
                                          title = dialog->GetTitle();
                                          // OK is pressed on the dialog, so that its own handling
                                          // of the button runs; for Cancel it is enough to end the
                                          // modal loop with that code.
                                          if (c.end == wxID_OK)
                                              press_button(dialog, wxID_OK);
                                          else
                                              dialog->EndModal(wxID_CANCEL);
                                      }});
        click(window->settings_button);
        ASSERT_EQ(answers.dialogs_shown, 1);
        EXPECT_EQ(g_layout_view.result_state, c.reset ? 0 : 1);
        EXPECT_EQ(g_optimizer->parameters->true_shape.optimization_level, 3) << "the shown value comes back";
        EXPECT_TRUE(answers.messages.empty());
    }
}

TEST_F(DialogCommandsTest, TheSelectorCodesReachTheirProjectCommands)
{
    struct Case
    {
        const char* why;
        // The value the selector's modal loop ends with, which picks the project command.
        int code;
        const char* file_title; // "" no file dialog
        bool options;
    };
    const std::vector<Case> cases = {
        {"-4 loads", k_project_choice_load, "Open files", false},
        {"-5 saves with the options", k_project_choice_save, "", true},
        {"-6 saves everything", k_project_choice_save_everything, "Save files", false},
        {"Escape does nothing", k_project_choice_none, "", false},
        {"the close box does nothing", wxID_CANCEL, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        bool options = false;
        // The handlers are used in the order the dialogs open. The first ends the selector with
        // the case's code; the second is for a dialog that follows it. Where none follows, it does
        // not run and options stays false.
        t_window_answers answers({}, {[&c](wxDialog* dialog) { dialog->EndModal(c.code); },
                                      [&options](wxDialog* dialog)
                                      {
                                          // The options dialog is told by its title. It is
                                          // cancelled, and a cancelled save must not go on to a
                                          // file dialog, which is why the -5 case has an empty
                                          // file_title.
                                          options = dialog->GetTitle() == "Options";
                                          dialog->EndModal(wxID_CANCEL);
                                      }});
        click(window->project_button);
        EXPECT_EQ(options, c.options);
        if (c.file_title[0] != '\0')
        {
            // An ASSERT, because the next line reads the first question, which an empty list does
            // not have.
            ASSERT_EQ(answers.file_questions.size(), 1u);
            EXPECT_EQ(answers.file_questions[0].title, c.file_title);
        }
        else
        {
            EXPECT_TRUE(answers.file_questions.empty());
        }
    }
}

TEST_F(DialogCommandsTest, AnotherLanguageRelabelsTheWindowMeasuresTheMarginAndKeepsTheZoom)
{
    // Values the test can recognise afterwards: the margin has to be replaced by a measured one,
    // while the zoom step and the fit scale have to stay.
    g_interface_store.settings.image_margin_2d = 999;
    g_layout_view.zoom_step = 37;
    g_layout_view.fit_scale = 0.75;
    wxString chosen;
    t_window_answers answers({}, {[&chosen](wxDialog* dialog)
                                  {
                                      t_interface_settings_window* settings =
                                          static_cast<t_interface_settings_window*>(dialog);
                                      // The entry is looked up by its text, so the test does not
                                      // depend on the order of the languages in the list.
                                      const int german = settings->language_combo->FindString("German");
                                      ASSERT_NE(german, wxNOT_FOUND);
                                      settings->language_combo->SetSelection(german);
                                      chosen = settings->language_combo->GetValue();
                                      press_button(dialog, wxID_OK);
                                  }});

    click(window->interface_button);

    ASSERT_EQ(answers.dialogs_shown, 1);
    EXPECT_STREQ(g_interface_store.settings.language.text, "German");
    EXPECT_STRNE(g_txt_project, "Project") << "the texts are German now";
    // The expected margin is worked out again from the font now in the store: the height of a W at
    // scale 1 plus 10. A letter 14 high gives a margin of 24.
    wxClientDC dc(window->diagram_panel);
    const t_drawing_text letter("W", g_interface_store.settings.font);
    EXPECT_EQ(g_interface_store.settings.image_margin_2d, text_extent_height(dc, letter, 1.0) + 10);
    EXPECT_EQ(g_layout_view.zoom_step, 37);
    EXPECT_EQ(g_layout_view.fit_scale, 0.75) << "no new fit";

    struct Caption
    {
        const char* why;
        wxString shown;
        const char* expected; // UTF-8
    };
    const t_parts_columns& columns = g_interface_store.columns.parts[0];
    // The labels are copied while this table is built, so it has to stay below the click that
    // changes the language. The tool buttons' captions end in a line break, which is part of the
    // text compared. Letters beyond ASCII are spelled as UTF-8 bytes, C3 A4 for ä, and decoded in
    // the loop.
    const std::vector<Caption> captions = {
        {"a main tool button, with its line break", window->project_button->GetLabel(), "Projekt\n"},
        {"the Settings button", window->settings_button->GetLabel(), "Einstellungen\n"},
        {"the Accept button by the result state", window->accept_button->GetLabel(), "Akzeptieren\n"},
        {"the parts title", window->parts_caption->GetLabel(), "TEILE"},
        {"a check box", window->two_panels_check->GetLabel(), "2 Bereiche"},
        {"a parts column label", window->parts_grid->GetColLabelValue(columns.Length), "L\xC3\xA4nge"},
        {"a grid menu item", window->parts_grid_menu->GetLabel(1100), "Zeile l\xC3\xB6schen"},
        {"Import is the same in every language", window->import_stock_button->GetLabel(), "Import"},
        {"Start is the same in every language", window->start_button->GetLabel(), "Start\n"},
    };
    for (const Caption& c : captions)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.shown, wxString::FromUTF8(c.expected));
    }
}

} // namespace
