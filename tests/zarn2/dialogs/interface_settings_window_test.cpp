/*
 * Drives the interface settings dialog through its whole cycle: settings are loaded into the
 * controls, the dialog runs modally while a callback presses its buttons, and the settings are
 * read back after OK. The font chooser is replaced by DialogServices, where a test places the next
 * answer and afterwards reads what the chooser was asked. The text table is shared by all the
 * tests, so the one that switches to German has to switch back.
 */
#include "project/settings/interface_settings.h"
#include "texts/init_texts.h"
#include "texts/ui_text_table.h"
#include "zarn2/dialogs/interface_settings_window.h"

#include "dialog_test_support.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/statbox.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Interface = std::unique_ptr<t_interface_settings_window, DialogDeleter>;

// A face the test machine has, so the font system keeps its name.
const char* const k_face = "DejaVu Sans";
// Differs from k_face, so a font that lands on the wrong button is visible in the label.
const char* const k_other_face = "DejaVu Serif";

// The English texts are loaded before the window is built, so captions do not depend on which test
// ran before. The settings go to the constructor because the font buttons are labelled from them
// at once.
Interface make_dialog(const t_interface_settings& settings)
{
    init_texts_english();
    return Interface(new t_interface_settings_window(nullptr, "Interface Settings", wxPoint(50, 0),
                                                     wxSize(450, -1), wxIcon(), settings));
}

// The Interface command: load, show, store only after OK.
int open_interface(t_interface_settings_window& dialog, t_interface_settings& settings,
                   const std::function<void()>& act)
{
    // A test may open the same window several times, so this load also has to replace what the
    // last run left in the controls.
    dialog.set_settings(settings);
    dialog.Centre();
    const int result = run_modal(&dialog, act);
    if (result == wxID_OK)
        dialog.get_settings(settings);
    return result;
}

// The family is left at its default and the font is not underlined; the face name, size, weight
// and style are what the tests tell apart.
wxFont gui_font(const char* face, int points, wxFontWeight weight, wxFontStyle style)
{
    return wxFont(points, wxFONTFAMILY_DEFAULT, style, weight, false, face);
}

TEST(InterfaceSettings, LanguageIsChosenByNameWithoutRegardToCase)
{
    struct Case
    {
        const char* why;
        const char* stored;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"a listed name", "Romana", "Romana"},
        {"a name in lower case", "german", "German"},
        {"Chinese is not offered", "Chinese", "English"},
        {"nor Hindi", "Hindi", "English"},
        {"an empty name", "", "English"},
        {"a name with a blank after it is not listed", "German ", "English"},
    };
    // One dialog serves all the rows, so a row also shows that the earlier choice is gone:
    // "Chinese" comes right after "german" and must give English, not leave German selected.
    t_interface_settings settings;
    Interface dialog = make_dialog(settings);
    // The 34 names have the indexes 0 to 33, so these checks pin the length and both ends of the
    // list.
    EXPECT_EQ(dialog->language_combo->GetCount(), 34u);
    EXPECT_EQ(dialog->language_combo->GetString(0), "Afrikaans");
    EXPECT_EQ(dialog->language_combo->GetString(33), "Vietnamese");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        settings.language = c.stored;
        dialog->set_settings(settings);
        EXPECT_EQ(dialog->language_combo->GetValue(), c.shown);
        // A fresh object, so the name read from it comes from the dialog. Storing also normalises:
        // "german" returns as "German", and the unlisted "Hindi" is replaced by "English".
        t_interface_settings back;
        dialog->get_settings(back);
        EXPECT_STREQ(back.language.text, c.shown) << "OK stores the listed name";
    }
}

TEST(InterfaceSettings, FontsTravelThroughTheButtons)
{
    // Declared before the dialog and therefore destroyed after it, so the replaced chooser is in
    // place for every button press.
    const DialogServices services;
    t_interface_settings settings;
    // After face and size come italic and then bold: the Printing font made with true, false is
    // expected below with italic 1 and bold 0.
    settings.font = t_drawing_font(k_face, 9, false, false);
    settings.font_print = t_drawing_font(k_other_face, 11, true, false);
    settings.font_grid = t_drawing_font(k_face, 14, false, true);
    Interface dialog = make_dialog(settings);
    EXPECT_EQ(dialog->drawing_button->GetLabel(), "DejaVu Sans, 9") << "labelled at construction";

    // The constructor saw 9 points. With 10 here, the label checked inside the callback can come
    // only from set_settings.
    settings.font = t_drawing_font(k_face, 10, false, false);
    size_t colours = 0;
    // The font chooser answers a bold italic font for Drawing, a semi-bold one
    // for Tables, and is cancelled for Printing.
    const int result = open_interface(
        *dialog, settings,
        [&]()
        {
            EXPECT_EQ(dialog->drawing_button->GetLabel(), "DejaVu Sans, 10")
                << "set_settings overwrites the font before the opening";
            EXPECT_EQ(dialog->printing_button->GetLabel(), "DejaVu Serif, 11");
            // The answer has to be in place before the press, because the chooser takes it while
            // the button is handled.
            DialogServices::font_answer() = gui_font(k_other_face, 13, wxFONTWEIGHT_BOLD, wxFONTSTYLE_ITALIC);
            press(dialog->drawing_button);
            // An invalid wxFont as the answer stands for a cancelled chooser.
            DialogServices::font_answer() = wxFont();
            press(dialog->printing_button);
            DialogServices::font_answer() = gui_font(k_face, 12, wxFONTWEIGHT_SEMIBOLD, wxFONTSTYLE_NORMAL);
            press(dialog->tables_button);
            colours = capture(dialog.get(), "interface_settings");
            press_id(dialog.get(), wxID_OK);
        });
    // Without OK the settings would not have been written, and the checks below would compare old
    // values.
    ASSERT_EQ(result, wxID_OK);
    EXPECT_GT(colours, 8u);
    // A cancelled chooser is recorded too, so the asks stand in press order and index 1 is
    // Printing.
    ASSERT_EQ(DialogServices::font_asks().size(), 3u);
    const DialogServices::FontAsk& ask = DialogServices::font_asks()[1];
    EXPECT_EQ(ask.initial.GetFaceName(), k_other_face) << "the chooser starts from the button's font";
    EXPECT_EQ(ask.initial.GetPointSize(), 11);
    EXPECT_EQ(ask.initial.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_FALSE(ask.symbols_allowed);
    EXPECT_FALSE(ask.effects_shown);

    EXPECT_EQ(dialog->drawing_button->GetLabel(), "DejaVu Serif, 13");
    EXPECT_EQ(dialog->printing_button->GetLabel(), "DejaVu Serif, 11")
        << "a cancelled chooser changes nothing";
    EXPECT_STREQ(settings.font.face, k_other_face);
    EXPECT_EQ(settings.font.size, 13);
    EXPECT_EQ(settings.font.bold, 1);
    EXPECT_EQ(settings.font.italic, 1);
    EXPECT_STREQ(settings.font_print.face, k_other_face);
    EXPECT_EQ(settings.font_print.italic, 1);
    EXPECT_EQ(settings.font_print.bold, 0);
    // Tables went in as 14 points bold, so 12 points without bold shows that both size and weight
    // were replaced.
    EXPECT_EQ(settings.font_grid.size, 12);
    EXPECT_EQ(settings.font_grid.bold, 0) << "semi-bold is not bold";

    // The next opening gives the stored bold italic font back; fonts chosen
    // and then cancelled do not come back.
    const int cancelled = open_interface(*dialog, settings,
                                         [&]()
                                         {
                                             // The label shows only face and size, so weight and
                                             // style have to be read from the font the button
                                             // itself is drawn with.
                                             const wxFont shown = dialog->drawing_button->GetFont();
                                             EXPECT_EQ(shown.GetWeight(), wxFONTWEIGHT_BOLD);
                                             EXPECT_EQ(shown.GetStyle(), wxFONTSTYLE_ITALIC);
                                             DialogServices::font_answer() = gui_font(
                                                 k_face, 20, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL);
                                             press(dialog->drawing_button);
                                             press_id(dialog.get(), wxID_CANCEL);
                                         });
    EXPECT_EQ(cancelled, wxID_CANCEL);
    // The 20 points picked before Cancel reach neither the stored settings nor, after the next
    // load, the button.
    EXPECT_EQ(settings.font.size, 13);
    dialog->set_settings(settings);
    EXPECT_EQ(dialog->drawing_button->GetFont().GetPointSize(), 13);
}

TEST(InterfaceSettings, TextsOnShow)
{
    t_interface_settings settings;
    settings.language = "german";
    Interface dialog = make_dialog(settings);
    // The window was built with the title "Interface Settings"; the small s expected below shows
    // that opening it sets the captions from the text table. OK without touching the list also
    // corrects the stored "german".
    EXPECT_EQ(open_interface(*dialog, settings, [&]() { press_id(dialog.get(), wxID_OK); }), wxID_OK);
    EXPECT_STREQ(settings.language.text, "German");
    EXPECT_EQ(dialog->GetTitle(), "Interface settings");
    EXPECT_EQ(dialog->drawing_box->GetLabel(), "Drawing");
    EXPECT_EQ(dialog->printing_box->GetLabel(), "Printing");
    EXPECT_EQ(dialog->tables_box->GetLabel(), "Tables");

    // The window is kept, not rebuilt, so the German captions must be fetched again at the next
    // opening.
    init_texts_german();
    open_interface(*dialog, settings, [&]() { press_id(dialog.get(), wxID_CANCEL); });
    EXPECT_EQ(dialog->GetTitle().utf8_string(), g_txt_interface_settings);
    // Guards the comparison above, which would also pass if the table still held the English text.
    EXPECT_NE(dialog->GetTitle(), "Interface settings");
    EXPECT_EQ(dialog->tables_box->GetLabel().utf8_string(), g_txt_tables);
    EXPECT_EQ(dialog->language_combo->GetString(12), "German") << "language names are never translated";
    // The text table outlives this test, so English is put back for the ones that follow.
    init_texts_english();
}

} // namespace
