/*
 * Checks how the DXF export options dialog moves an options record into its controls and back,
 * what it changes on the way, and when OK is accepted. A test fills a record, passes it to
 * set_options, looks at or changes the controls, and reads the result with get_options. The round
 * trip is not exact: sizes share one box, heights lose their fraction on display and units outside
 * the list become millimetres. User actions are imitated by sending the controls their events,
 * since handlers tie the single-file box to the export-all box and validate the height on OK.
 */
#include "zarn2/dialogs/export_dxf_options_window.h"

#include "project/settings/dxf_export_options.h"
#include "texts/init_texts.h"

#include "view_test_prompts.h"
#include "tests/support/gui/painted_window.h"
#include "tests/support/output_folder.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{

// Lets unique_ptr own a wxWidgets window. Destroy is used in place of delete because a top-level
// window may still have events pending, and wxWidgets then deletes it once they are handled.
struct DialogDeleter
{
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};

using OptionsDialog = std::unique_ptr<t_export_dxf_options_window, DialogDeleter>;

// Loads the English texts before construction, because the tests compare labels, unit names and
// messages with English strings.
OptionsDialog make_dialog()
{
    init_texts_english();
    return OptionsDialog(
        new t_export_dxf_options_window(nullptr, "DXF Options", wxPoint(50, 50), wxSize(450, 340)));
}

// A click on a check box as the user makes it: the tick changes, then its event.
void click(wxCheckBox* box)
{
    // SetValue changes the tick without sending an event, so the event below has to be built by
    // hand; without it the dialog's handler would not run and dependent boxes would stay as they
    // were.
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    // Carries the new state in the event, as a real click does, for a handler that asks the event
    // and not the box.
    event.SetInt(box->GetValue() ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

// Sends the click straight to the button's handler chain. The dialog must contain a control with
// the id wxID_OK, as the pointer found here is used without a test.
void press_ok(wxDialog* dialog)
{
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(event);
}

TEST(ExportDxfOptionsWindow, ShowsTheRecordAndCopiesTheControlsBack)
{
    OptionsDialog dialog = make_dialog();
    t_dxf_export_options options;
    options.export_all_diagrams = 1;
    options.export_all_diagrams_in_one_file = 1;
    // The sheet's size flag is 0 while the parts' flag below is 1. The differing values reveal
    // which of the two the shared box shows: it comes up unticked, and reading back then gives 0
    // for both.
    options.export_sheet_size = 0;
    options.export_sheet_label = 0;
    options.export_sheet = 1;
    options.export_sheet_quantity = 0;
    options.export_customer_name = 1;
    options.export_parts_size = 1;
    options.export_parts_label = 1;
    options.measurement_unit = 2;
    options.font_height = 12.7;
    options.text_layer_name = "Texte";
    options.parts_layer_name = "Pièces";
    options.sheet_layer_name = "Blech";
    dialog->set_options(options);
    EXPECT_TRUE(dialog->export_all_box->GetValue());
    EXPECT_TRUE(dialog->single_file_box->GetValue());
    EXPECT_TRUE(dialog->single_file_box->IsEnabled());
    EXPECT_FALSE(dialog->sizes_box->GetValue()) << "the box shows the sheet's size flag";
    EXPECT_FALSE(dialog->sheet_label_box->GetValue());
    EXPECT_TRUE(dialog->sheet_box->GetValue());
    EXPECT_FALSE(dialog->quantity_box->GetValue());
    EXPECT_TRUE(dialog->customer_box->GetValue());
    EXPECT_TRUE(dialog->part_label_box->GetValue());
    EXPECT_EQ(dialog->unit_combo->GetValue(), "Feet");
    EXPECT_EQ(dialog->font_height_text->GetValue(), "12") << "the height shows truncated";
    EXPECT_EQ(dialog->parts_layer_text->GetValue().utf8_string(), "Pièces");

    // A fresh record, so the values checked below come from the controls and not from the record
    // that was shown.
    t_dxf_export_options back;
    dialog->get_options(back);
    EXPECT_EQ(back.export_all_diagrams, 1);
    EXPECT_EQ(back.export_all_diagrams_in_one_file, 1);
    EXPECT_EQ(back.export_sheet_size, 0);
    EXPECT_EQ(back.export_parts_size, 0) << "one box sets both size flags";
    EXPECT_EQ(back.export_sheet_label, 0);
    EXPECT_EQ(back.export_sheet, 1);
    EXPECT_EQ(back.export_sheet_quantity, 0);
    EXPECT_EQ(back.export_customer_name, 1);
    EXPECT_EQ(back.export_parts_label, 1);
    EXPECT_EQ(back.measurement_unit, 2);
    EXPECT_EQ(back.font_height, 12.0) << "confirmed without editing, 12.7 is saved as 12";
    EXPECT_STREQ(back.text_layer_name.text, "Texte");
    EXPECT_STREQ(back.parts_layer_name.text, "Pièces");
    EXPECT_STREQ(back.sheet_layer_name.text, "Blech");
}

TEST(ExportDxfOptionsWindow, UnitsAndLayerNamesAsStored)
{
    // The unit is followed through three stages: the stored number, the name in the combo box and
    // the number written back. For example, -1 shows as "Millimeters" and comes back as 4, while 5
    // shows as "Centimeters" and stays 5.
    struct UnitCase
    {
        const char* why;
        int32_t stored;
        const char* shown;
        int32_t saved;
    };
    const std::vector<UnitCase> units = {
        {"centimetres", 5, "Centimeters", 5},
        {"unitless", 0, "Unitless", 0},
        {"a negative unit from a settings file shows millimetres", -1, "Millimeters", 4},
        {"a unit past the list does too", 7, "Millimeters", 4},
        {"and a large one", 1000000, "Millimeters", 4},
    };
    for (const UnitCase& c : units)
    {
        SCOPED_TRACE(c.why);
        // A new dialog for each unit, so a selection left by the case before cannot pass for the
        // result of this one.
        OptionsDialog dialog = make_dialog();
        t_dxf_export_options options;
        options.measurement_unit = c.stored;
        dialog->set_options(options);
        // Showing a unit outside the list must not alter the record; the replacement value reaches
        // it at get_options, two steps further on.
        EXPECT_EQ(options.measurement_unit, c.stored) << "the record keeps its value until OK";
        EXPECT_EQ(dialog->unit_combo->GetValue(), c.shown);
        dialog->get_options(options);
        EXPECT_EQ(options.measurement_unit, c.saved);
    }
    OptionsDialog dialog = make_dialog();
    // Selects by position without set_options, which shows that the position in the list is itself
    // the stored number.
    dialog->unit_combo->SetSelection(5);
    t_dxf_export_options options;
    dialog->get_options(options);
    EXPECT_EQ(options.measurement_unit, 5) << "choosing Centimeters stores 5";

    struct LayerCase
    {
        const char* why;
        const char* typed;
        const char* saved;
    };
    const std::vector<LayerCase> layers = {
        {"two blanks are layer 0", "  ", "0"},
        {"nothing is layer 0", "", "0"},
        {"leading blanks stay, trailing ones go", " a ", " a"},
        {"a plain name", "Cut", "Cut"},
    };
    // One dialog and one record are reused here, since each pass overwrites the layer name.
    // Trimming works at the end of the text only: " a " becomes " a", and a text with nothing left
    // becomes "0".
    for (const LayerCase& c : layers)
    {
        dialog->sheet_layer_text->SetValue(wxString::FromUTF8(c.typed));
        dialog->get_options(options);
        EXPECT_STREQ(options.sheet_layer_name.text, c.saved) << c.why;
    }
    struct HeightCase
    {
        double stored;
        const char* shown;
    };
    // The negative height tells truncation from rounding down: -3.7 shows as "-3", where rounding
    // down would give "-4". Likewise 2.5 shows as "2".
    for (const HeightCase& c : {HeightCase{50.0, "50"}, HeightCase{2.5, "2"}, HeightCase{-3.7, "-3"}})
    {
        options.font_height = c.stored;
        dialog->set_options(options);
        EXPECT_EQ(dialog->font_height_text->GetValue(), c.shown) << c.stored;
    }
}

TEST(ExportDxfOptionsWindow, TheSingleFileBoxFollowsExportAll)
{
    OptionsDialog dialog = make_dialog();
    t_dxf_export_options options;
    options.export_all_diagrams = 1;
    options.export_all_diagrams_in_one_file = 1;

    dialog->set_options(options);
    // Called after set_options, which sets the ticks and the enabled state from the record; the
    // count then disables the boxes when there is a single diagram, without touching the ticks.
    dialog->enable_for_diagram_count(1);
    EXPECT_FALSE(dialog->export_all_box->IsEnabled()) << "one sheet: nothing else to export";
    EXPECT_FALSE(dialog->single_file_box->IsEnabled());
    EXPECT_TRUE(dialog->export_all_box->GetValue()) << "ticks stay";
    EXPECT_TRUE(dialog->single_file_box->GetValue());

    dialog->set_options(options);
    dialog->enable_for_diagram_count(2);
    EXPECT_TRUE(dialog->export_all_box->IsEnabled());
    EXPECT_TRUE(dialog->single_file_box->IsEnabled());

    // Goes through click and not SetValue, because the link between the two boxes sits in the
    // event handler. The first click unticks export all, the second ticks it again.
    click(dialog->export_all_box);
    EXPECT_FALSE(dialog->single_file_box->GetValue()) << "unticking export all unticks the single file";
    EXPECT_FALSE(dialog->single_file_box->IsEnabled());
    click(dialog->export_all_box);
    EXPECT_FALSE(dialog->single_file_box->GetValue()) << "ticking again leaves it unticked";
    EXPECT_TRUE(dialog->single_file_box->IsEnabled()) << "but enabled";

    // The record still asks for a single file, with its flag at 1. The box must nevertheless come
    // up unticked, because that choice depends on export all.
    options.export_all_diagrams = 0;
    dialog->set_options(options);
    dialog->enable_for_diagram_count(3);
    EXPECT_TRUE(dialog->export_all_box->IsEnabled());
    EXPECT_FALSE(dialog->single_file_box->GetValue()) << "without export all no single file";
    EXPECT_FALSE(dialog->single_file_box->IsEnabled());
}

// Feeds six heights to one modal run: five are refused with a message and leave the dialog open,
// the last is accepted and ends it with wxID_OK.
TEST(ExportDxfOptionsWindow, OkWaitsForAHeightAboveZero)
{
    const ViewPrompts prompts;
    OptionsDialog dialog = make_dialog();
    t_export_dxf_options_window* window = dialog.get();
    struct Typed
    {
        const char* text;
        const char* message; // null: accepted
    };
    // The accepted text has to stay last, since it closes the dialog. The checks below count on
    // this order and expect one message fewer than there are entries.
    const std::vector<Typed> typed = {
        {"0", "The value must be greater than zero"},
        {"-2", "The value must be greater than zero"},
        {"abc ", "Invalid number: abc"},
        {"12,5", "Invalid number: 12,5"},
        {"inf", "Invalid number: inf"},
        {"12.5", nullptr},
    };
    std::vector<std::string> open_after;
    const CountingModalAnswer answer(
        [&](wxDialog*)
        {
            // Queued before the modal loop starts and run by it, so OK acts on a dialog that is
            // really modal. The captured locals outlive the call because ShowModal returns only
            // after the loop has ended.
            window->CallAfter(
                [&]()
                {
                    for (const Typed& t : typed)
                    {
                        window->font_height_text->SetValue(t.text);
                        press_ok(window);
                        // Noted after each press, because the final result of ShowModal alone
                        // would not show whether a refused height had already closed the dialog.
                        open_after.push_back(window->IsModal() ? "open" : "closed");
                    }
                });
            return wxID_NONE;
        });
    EXPECT_EQ(window->ShowModal(), wxID_OK);
    // The sizes are asserted first because the loop below indexes both lists by the position in
    // typed.
    ASSERT_EQ(open_after.size(), typed.size());
    ASSERT_EQ(prompts.boxes().size(), typed.size() - 1);
    for (size_t i = 0; i + 1 < typed.size(); ++i)
    {
        SCOPED_TRACE(typed[i].text);
        EXPECT_EQ(prompts.boxes()[i].message, typed[i].message);
        EXPECT_EQ(prompts.boxes()[i].caption, "Message");
        EXPECT_EQ(open_after[i], "open");
    }
    EXPECT_EQ(open_after.back(), "closed");
    // A typed fraction is kept: "12.5" is read back as 12.5. The loss of the fraction belongs to
    // set_options, which shows a stored height truncated.
    t_dxf_export_options options;
    window->get_options(options);
    EXPECT_EQ(options.font_height, 12.5);
}

// The dialog as the screen shows it once it has painted, from the X
// server's pixels.
wxImage capture(wxWindow* window)
{
    return grab_painted_window(window);
}

TEST(ExportDxfOptionsWindow, ShownItTakesItsTextsAndDrawsItsControls)
{
    OptionsDialog dialog = make_dialog();
    dialog->set_options(t_dxf_export_options());
    // Shown without a modal loop, so the test itself carries on and must hide the dialog at the
    // end.
    dialog->Show();
    EXPECT_EQ(dialog->GetTitle(), "DXF Options");
    EXPECT_EQ(dialog->sheet_label_box->GetLabel(), "Labels (Sheet)");
    EXPECT_EQ(dialog->sizes_box->GetLabel(), "Sizes (Rectangular)");
    EXPECT_EQ(dialog->part_label_box->GetLabel(), "Labels (PIECES)");
    EXPECT_EQ(dialog->customer_box->GetLabel(), "Customer (Rectangular)");
    EXPECT_EQ(dialog->layer_box->GetLabel(), "Layer's name");
    EXPECT_EQ(dialog->parts_layer_label->GetLabel(), "Pieces");
    EXPECT_EQ(dialog->unit_combo->GetCount(), 7u);

    const wxImage picture = capture(dialog.get());
    ASSERT_TRUE(picture.IsOk());
    make_output_folder(VIEW_CAPTURE_DIR);
    // Saving as PNG fails without this handler; wxImage takes ownership of it, so it is not
    // deleted here.
    wxImage::AddHandler(new wxPNGHandler());
    EXPECT_TRUE(picture.SaveFile(VIEW_CAPTURE_DIR "/dxf_options.png", wxBITMAP_TYPE_PNG));
    // Controls and their texts give many colours; a blank or one-colour
    // window would give one or two.
    std::set<unsigned long> colours;
    // The buffer holds three bytes per pixel, red, green and blue, row after row without gaps.
    // Each triple is packed into one number, so that pure red becomes 255 * 65536 = 16711680, and
    // the set then counts distinct colours.
    const unsigned char* rgb = picture.GetData();
    for (int i = 0; i < picture.GetWidth() * picture.GetHeight(); ++i)
        colours.insert((rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2]);
    EXPECT_GT(colours.size(), 8u);
    EXPECT_GT(picture.GetWidth(), 100);
    EXPECT_GT(picture.GetHeight(), 200);
    dialog->Hide();
}

} // namespace
