/*
 * Drives the real technical settings dialog through its controls and compares what it shows, what
 * it stores and which messages it raises. A parameter record is loaded into the window, fields are
 * typed and OK or Cancel is pressed from inside the modal loop, and the result is read back. What
 * was typed reaches the record only when store runs, which open_settings leaves to an OK. Captions
 * come from global texts shared by the whole test program, so a test that switches language goes
 * back to English at its end.
 */
#include "project/settings/technical_parameters.h"
#include "texts/init_texts.h"
#include "texts/ui_text_table.h"
#include "zarn2/dialogs/technical_settings_window.h"

#include "dialog_test_support.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/thread.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Settings = std::unique_ptr<t_technical_settings_zarn_window, DialogDeleter>;

Settings make_dialog()
{
    // The texts are global, so setting them first gives each dialog the same English start,
    // whatever language an earlier test left behind. The title passed below does not last: once
    // opened, the dialog is titled "Settings".
    init_texts_english();
    return Settings(new t_technical_settings_zarn_window(nullptr, "Technical Settings", wxPoint(50, 50),
                                                         wxSize(650, 340), wxIcon()));
}

int processors()
{
    // wxWidgets returns -1 when it cannot tell the number of processors, so a count below 1 falls
    // back to 2. The tests expect this same number as the upper limit of the thread spin control.
    const int count = wxThread::GetCPUCount();
    return count >= 1 ? count : 2;
}

// The four loads in the Settings command's order.
void load(t_technical_settings_zarn_window& dialog, const t_technical_parameters& p)
{
    // The rectangular and true_shape records each hold a level and a thread count, but the dialog
    // has one slider and one thread spin control for both. After these calls the slider shows the
    // true_shape level: 40 for the sample record, not the 77 of the rectangular one.
    dialog.set_rectangular_page(p.rectangular);
    dialog.set_polygons_page(p.true_shape);
    dialog.set_dxf_page(p.dxf);
    // The rounding index sits at the top of the record and not in one of the three page records,
    // so this call takes the whole record.
    dialog.set_fraction_rounding(p);
}

// The four stores in the Settings command's order.
void store(const t_technical_settings_zarn_window& dialog, t_technical_parameters& p)
{
    dialog.get_fraction_rounding(p);
    dialog.get_rectangular_page(p.rectangular);
    dialog.get_polygons_page(p.true_shape);
    dialog.get_dxf_page(p.dxf);
}

// The Settings command: load, show, store only after OK. `act` runs in the
// modal loop.
int open_settings(t_technical_settings_zarn_window& dialog, t_technical_parameters& p,
                  const std::function<void()>& act)
{
    // Loading at each opening overwrites text left in the fields by an earlier run, so one dialog
    // can be opened repeatedly. Controls that the loads do not write, such as the waste type, keep
    // their state.
    load(dialog, p);
    dialog.Centre();
    const int result = run_modal(&dialog, act);
    // Any result other than OK leaves p exactly as the caller passed it; the typed text stays in
    // the controls until the next load.
    if (result == wxID_OK)
        store(dialog, p);
    return result;
}

// Builds a dimension from text as a user would type it, such as "3 1/8" or "12.5". Nothing here
// checks whether the parsing worked, so pass well-formed text only.
t_measure measure(const char* text)
{
    t_measure m;
    m.parse(text);
    return m;
}

t_technical_parameters sample_parameters()
{
    t_technical_parameters p;
    // Index 2 selects 1/8 in the rounding combo; 0 stands for halves, 3 for sixteenths and 4 for
    // 1/32. Tests that leave the combo alone therefore round to eighths.
    p.round_to_fractional_index = 2;
    p.rectangular.cutter_thickness = measure("3 1/8");
    p.rectangular.minimal_break_width = measure("12.5");
    p.rectangular.minimal_break_length_2d = measure("99");
    p.rectangular.maximal_cut_length = measure("2000");
    p.rectangular.minimal_useful_size = measure("0 3/4");
    p.rectangular.size_tolerance = measure("0.25");
    p.rectangular.first_direction_multi_stages = 1;
    p.rectangular.number_of_stages = 4;
    p.rectangular.only_pieces_of_the_same_size_in_a_strip = 1;
    p.rectangular.single_piece_strips = 0;
    p.rectangular.which_optimization_engine = 2;
    p.rectangular.optimization_level = 77;
    // One thread fits on any machine. A larger count could exceed the processors and be cut down
    // on loading, which would make the expected value depend on the machine.
    p.rectangular.num_threads = 1;
    p.true_shape.cutter_diameter = 2.5;
    p.true_shape.resolution = 0.01;
    p.true_shape.precision = 1e-6;
    p.true_shape.cutter_type = 1;
    p.true_shape.allow_part_in_part = 0;
    p.true_shape.starting_corner = 2;
    p.true_shape.starting_direction = 1;
    p.true_shape.optimization_level = 40;
    p.true_shape.num_threads = 1;
    // DxfDistanceIsStoredUnchecked expects this distance back when the typed text gives no usable
    // number.
    p.dxf.linking_distance = 0.125;
    p.dxf.allow_mix_layers = 1;
    return p;
}

// Loads without opening the dialog, so the checks cover what the four setters put into the
// controls. The expected texts also fix the format: fractions stay fractions, and 1e-6 appears as
// "1e-06".
TEST(TechnicalSettings, ShowsEveryStoredSetting)
{
    Settings dialog = make_dialog();
    load(*dialog, sample_parameters());
    EXPECT_EQ(dialog->cut_thickness_text->GetValue(), "3 1/8");
    EXPECT_EQ(dialog->minimal_break_text->GetValue(), "12.5") << "from the width, not the length";
    EXPECT_EQ(dialog->maximal_cut_text->GetValue(), "2000");
    EXPECT_EQ(dialog->minimal_useful_text->GetValue(), "0 3/4");
    EXPECT_EQ(dialog->tolerance_text->GetValue(), "0.25");
    EXPECT_EQ(dialog->rounding_combo->GetValue(), "1/8");
    EXPECT_EQ(dialog->first_direction_radio->GetSelection(), 1);
    EXPECT_EQ(dialog->stages_spin->GetValue(), 4);
    EXPECT_TRUE(dialog->same_height_check->GetValue());
    EXPECT_FALSE(dialog->one_piece_strips_check->GetValue());
    EXPECT_EQ(dialog->optimization_type_radio->GetSelection(), 2);
    EXPECT_EQ(dialog->nest_cut_text->GetValue(), "2.5");
    EXPECT_EQ(dialog->resolution_text->GetValue(), "0.01");
    EXPECT_EQ(dialog->precision_text->GetValue(), "1e-06") << "six significant digits";
    EXPECT_EQ(dialog->overlap_cuts_radio->GetSelection(), 1);
    EXPECT_FALSE(dialog->part_in_part_check->GetValue());
    EXPECT_EQ(dialog->starting_corner_radio->GetSelection(), 2);
    EXPECT_EQ(dialog->starting_direction_radio->GetSelection(), 1);
    EXPECT_EQ(dialog->level_slider->GetValue(), 40) << "the level comes from the nesting record";
    EXPECT_EQ(dialog->threads_spin->GetValue(), 1);
    EXPECT_EQ(dialog->linking_text->GetValue(), "0.125");
    EXPECT_TRUE(dialog->mix_layers_check->GetValue());
    // The spin limits explain the corrections in the next test: a stage count below 2 or a thread
    // count above the processors cannot be shown as it is.
    EXPECT_EQ(dialog->threads_spin->GetMax(), processors());
    EXPECT_EQ(dialog->stages_spin->GetMin(), 2);
    EXPECT_EQ(dialog->stages_spin->GetMax(), 10);
}

// Stored values a settings or project file may hold that the controls do
// not offer: what they show and what OK stores.
TEST(TechnicalSettings, StoredValuesOutsideTheChoices)
{
    // One row of the table: stored puts the odd value into a sample record, shown reads the
    // control after loading, and saved reads the record after storing. The single expected value
    // serves both checks, because what is shown is also what gets stored.
    struct Case
    {
        const char* why;
        std::function<void(t_technical_parameters&)> stored;
        std::function<int(const t_technical_settings_zarn_window&)> shown;
        std::function<int(const t_technical_parameters&)> saved;
        int expected;
    };
    // The thread row needs a count that is too high on any machine, so it uses this number plus 5:
    // with 8 processors, 13 is stored and 8 comes back.
    const int cpus = processors();
    // Numbers out of range go to the nearest limit, as with level 500 to 100 and -3 to 1. Unknown
    // choices in the radio boxes fall back to item 0, while an unknown rounding index falls back
    // to 3. The last row reads the level from the rectangular record, although the bad value went
    // into true_shape, and so also shows that the one slider is stored into both.
    const std::vector<Case> cases = {
        {"one stage shows and stores two", [](auto& p) { p.rectangular.number_of_stages = 1; },
         [](auto& d) { return d.stages_spin->GetValue(); },
         [](auto& p) { return p.rectangular.number_of_stages; }, 2},
        {"no stages show and store two", [](auto& p) { p.rectangular.number_of_stages = 0; },
         [](auto& d) { return d.stages_spin->GetValue(); },
         [](auto& p) { return p.rectangular.number_of_stages; }, 2},
        {"threads above the processors give the processor count",
         [cpus](auto& p) { p.true_shape.num_threads = cpus + 5; },
         [](auto& d) { return d.threads_spin->GetValue(); }, [](auto& p) { return p.true_shape.num_threads; },
         cpus},
        {"a rounding index of 7 shows sixteenths and stores 3",
         [](auto& p) { p.round_to_fractional_index = 7; },
         [](auto& d) { return d.rounding_combo->GetSelection(); },
         [](auto& p) { return p.round_to_fractional_index; }, 3},
        {"a negative rounding index too", [](auto& p) { p.round_to_fractional_index = -1; },
         [](auto& d) { return d.rounding_combo->GetSelection(); },
         [](auto& p) { return p.round_to_fractional_index; }, 3},
        {"first direction 2 shows the first item",
         [](auto& p) { p.rectangular.first_direction_multi_stages = 2; },
         [](auto& d) { return d.first_direction_radio->GetSelection(); },
         [](auto& p) { return int(p.rectangular.first_direction_multi_stages); }, 0},
        {"a starting corner past the four", [](auto& p) { p.true_shape.starting_corner = 9; },
         [](auto& d) { return d.starting_corner_radio->GetSelection(); },
         [](auto& p) { return int(p.true_shape.starting_corner); }, 0},
        {"an engine past the three", [](auto& p) { p.rectangular.which_optimization_engine = 5; },
         [](auto& d) { return d.optimization_type_radio->GetSelection(); },
         [](auto& p) { return p.rectangular.which_optimization_engine; }, 0},
        {"a level above 100 shows 100", [](auto& p) { p.true_shape.optimization_level = 500; },
         [](auto& d) { return d.level_slider->GetValue(); },
         [](auto& p) { return p.true_shape.optimization_level; }, 100},
        {"a level below 1 shows 1", [](auto& p) { p.true_shape.optimization_level = -3; },
         [](auto& d) { return d.level_slider->GetValue(); },
         [](auto& p) { return p.rectangular.optimization_level; }, 1},
    };
    Settings dialog = make_dialog();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Starting from a fresh sample keeps the odd value of one row out of the next, although
        // the dialog is shared.
        t_technical_parameters p = sample_parameters();
        c.stored(p);
        load(*dialog, p);
        EXPECT_EQ(c.shown(*dialog), c.expected);
        // Stores directly, without a modal run, so no OK check comes between the loaded controls
        // and the record.
        store(*dialog, p);
        EXPECT_EQ(c.saved(p), c.expected);
    }
}

// One typed text and what OK makes of it. The member pointer lets a single loop reach any text
// field of the dialog, so a new case needs only a new row.
struct OkCase
{
    const char* why;
    wxTextCtrl* t_technical_settings_zarn_window::*field;
    int fraction; // the combo's index on screen
    const char* typed;
    const char* shown_after; // the field's text after OK
    const char* message;     // null: accepted
};

TEST(TechnicalSettings, OkChecksAndNormalisesTheTypedFields)
{
    using W = t_technical_settings_zarn_window;
    // Fractions go up to the next step of the chosen unit, not to the nearest: 5/64 is 1.25
    // sixteenths, becomes 2/16 and is shown as 1/8. In the same way 31/32 is 15.5 sixteenths and
    // carries into the whole number, giving 2. Dimension fields take fractions and turn an empty
    // text into 0; the plain number fields refuse fractions and leave an accepted text as typed,
    // even blanks or nothing.
    const std::vector<OkCase> cases = {
        {"an empty dimension becomes 0", &W::cut_thickness_text, 3, "", "0", nullptr},
        {"blanks only, too", &W::tolerance_text, 3, "   ", "0", nullptr},
        {"3 5/64 rounds up to 3 1/8 at sixteenths", &W::minimal_break_text, 3, "3 5/64", "3 1/8", nullptr},
        {"1 31/32 rounds up to a whole 2", &W::maximal_cut_text, 3, "1 31/32", "2", nullptr},
        {"1 1/4 rounds to 1 1/2 at halves", &W::minimal_useful_text, 0, "1 1/4", "1 1/2", nullptr},
        {"decimals are never rounded", &W::cut_thickness_text, 0, "0.3", "0.3", nullptr},
        {"trailing blanks go", &W::tolerance_text, 3, "5  ", "5", nullptr},
        {"a negative dimension", &W::cut_thickness_text, 3, "-1", "-1", "Invalid number: -1"},
        {"a zero denominator", &W::minimal_break_text, 3, "1/0", "1/0", "Invalid number: 1/0"},
        {"a word", &W::tolerance_text, 3, "abc ", "abc ", "Invalid number: abc"},
        {"a fraction is no plain number", &W::nest_cut_text, 3, "1/8", "1/8", "Invalid number: 1/8"},
        {"an exponent is one", &W::precision_text, 3, "1e-06", "1e-06", nullptr},
        {"leading blanks pass", &W::resolution_text, 3, "  0.5", "  0.5", nullptr},
        {"an empty number field passes", &W::resolution_text, 3, "", "", nullptr},
        {"0 is accepted", &W::nest_cut_text, 3, "0", "0", nullptr},
        {"a negative number", &W::precision_text, 3, "-1", "-1", "Invalid number: -1"},
        {"a unit after the number", &W::nest_cut_text, 3, "2mm", "2mm", "Invalid number: 2mm"},
        {"nan would reach the engine as a number", &W::resolution_text, 3, "nan", "nan",
         "Invalid number: nan"},
        {"as would inf", &W::nest_cut_text, 3, "inf", "inf", "Invalid number: inf"},
    };
    const DialogServices services;
    Settings dialog = make_dialog();
    for (const OkCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        load(*dialog, sample_parameters());
        // The list of boxes outlives a single case, so it is emptied here; otherwise the count of
        // one message below would include those of earlier rows.
        DialogServices::boxes().clear();
        // This has to follow load, which sets the combo to the sample's 1/8 and would undo the
        // choice of the row.
        dialog->rounding_combo->SetSelection(c.fraction);
        (dialog.get()->*c.field)->SetValue(c.typed);
        const int result = run_modal(dialog.get(),
                                     [&]()
                                     {
                                         press_id(dialog.get(), wxID_OK);
                                         // A refused OK leaves the dialog in its modal loop, and
                                         // only Cancel then lets run_modal return. After an
                                         // accepted OK the loop is already ending, so Cancel must
                                         // not be pressed as well.
                                         if (dialog->IsModal())
                                             press_id(dialog.get(), wxID_CANCEL);
                                     });
        // A refused text stays in the field exactly as typed. For "abc " the message drops the
        // trailing blank, but the field keeps it.
        EXPECT_EQ((dialog.get()->*c.field)->GetValue(), c.shown_after);
        if (c.message == nullptr)
        {
            EXPECT_EQ(result, wxID_OK);
            EXPECT_TRUE(DialogServices::boxes().empty());
        }
        else
        {
            EXPECT_EQ(result, wxID_CANCEL) << "the dialog stays open until Cancel";
            // The assertion stops the test if the count is wrong, because the lines below index
            // into the list.
            ASSERT_EQ(DialogServices::boxes().size(), 1u);
            EXPECT_EQ(DialogServices::boxes()[0].message, c.message);
            EXPECT_EQ(DialogServices::boxes()[0].caption, "Message");
        }
    }
}

// Uses one dialog for an opening ended by OK and another ended by Cancel, so the second run also
// shows that nothing typed in the first lingers in the controls.
TEST(TechnicalSettings, OkStoresIntoBothRecordsAndCancelStoresNothing)
{
    const DialogServices services;
    Settings dialog = make_dialog();
    t_technical_parameters p = sample_parameters();
    const int result = open_settings(*dialog, p,
                                     [&]()
                                     {
                                         // Sixteenths replace the sample's eighths before OK, so
                                         // the break size typed next is rounded with the new unit:
                                         // 3 5/64 becomes 3 1/8.
                                         dialog->rounding_combo->SetSelection(3);
                                         dialog->minimal_break_text->SetValue("3 5/64");
                                         dialog->cut_thickness_text->SetValue("");
                                         dialog->level_slider->SetValue(63);
                                         dialog->threads_spin->SetValue(1);
                                         dialog->resolution_text->SetValue("");
                                         dialog->precision_text->SetValue(" 1e-05");
                                         dialog->linking_text->SetValue("0.5mm");
                                         dialog->part_in_part_check->SetValue(true);
                                         dialog->stages_spin->SetValue(7);
                                         press_id(dialog.get(), wxID_OK);
                                     });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_TRUE(DialogServices::boxes().empty());
    EXPECT_EQ(p.round_to_fractional_index, 3);
    EXPECT_TRUE(p.rectangular.cutter_thickness.equals(t_measure(0), 1e-12)) << "an empty field stores 0";
    // This is 3 1/8, given as numerator 1, denominator 8 and whole part 3. The single break field
    // fills both the width and the 2D length, so the sample's 99 is replaced too.
    const t_measure break_size(int64_t(1), int64_t(8), 3.0);
    EXPECT_TRUE(p.rectangular.minimal_break_width.equals(break_size, 1e-12));
    EXPECT_TRUE(p.rectangular.minimal_break_length_2d.equals(break_size, 1e-12)) << "both break fields";
    // The fraction has to be kept in lowest terms, as 1/8 and not as 2/16 or a decimal.
    EXPECT_EQ(p.rectangular.minimal_break_width.denominator, 8);
    EXPECT_EQ(p.rectangular.optimization_level, 63);
    EXPECT_EQ(p.true_shape.optimization_level, 63);
    EXPECT_EQ(p.rectangular.num_threads, 1);
    EXPECT_EQ(p.true_shape.num_threads, 1);
    // Empty text means different things by field: the cut thickness, a dimension, became 0, while
    // the resolution, a plain number, keeps its old 0.01.
    EXPECT_EQ(p.true_shape.resolution, 0.01) << "an empty number keeps the stored value";
    EXPECT_EQ(p.true_shape.precision, 1e-5);
    EXPECT_EQ(p.true_shape.allow_part_in_part, 1);
    EXPECT_EQ(p.rectangular.number_of_stages, 7);
    EXPECT_EQ(p.dxf.linking_distance, 0.5) << "the number before the unit";
    // This field was not edited, so its value must survive the trip through the text control
    // unchanged.
    EXPECT_EQ(p.rectangular.maximal_cut_length.to_double(), 2000.0);

    // The next opening shows the stored settings again.
    const t_technical_parameters before = p;
    const int cancelled = open_settings(*dialog, p,
                                        [&]()
                                        {
                                            // The field was left empty at the last OK. It shows
                                            // 0.01 again because loading writes the kept value
                                            // back.
                                            EXPECT_EQ(dialog->resolution_text->GetValue(), "0.01");
                                            dialog->cut_thickness_text->SetValue("7");
                                            dialog->level_slider->SetValue(5);
                                            dialog->rounding_combo->SetSelection(0);
                                            dialog->linking_text->SetValue("9");
                                            press_id(dialog.get(), wxID_CANCEL);
                                        });
    EXPECT_EQ(cancelled, wxID_CANCEL);
    EXPECT_TRUE(p.rectangular.cutter_thickness.equals(before.rectangular.cutter_thickness, 1e-12));
    EXPECT_EQ(p.true_shape.optimization_level, 63);
    EXPECT_EQ(p.round_to_fractional_index, 3);
    EXPECT_EQ(p.dxf.linking_distance, 0.5);
    // The cancelled "7" is still in the control at this point; loading replaces it with the stored
    // 0.
    load(*dialog, p);
    EXPECT_EQ(dialog->cut_thickness_text->GetValue(), "0");
}

TEST(TechnicalSettings, DxfDistanceIsStoredUnchecked)
{
    struct Case
    {
        const char* why;
        const char* typed;
        double stored;
    };
    // The longest leading number counts, so "0.5mm" gives 0.5. Where there is none, or it
    // overflows a double as 1e999 does, the sample's 0.125 stays. Unlike the other number fields,
    // this one accepts a negative value.
    const std::vector<Case> cases = {
        {"a unit behind the number", "0.5mm", 0.5},
        {"a word keeps the old distance", "abc", 0.125},
        {"an empty field keeps it too", "", 0.125},
        {"a negative distance is stored without a message", "-1", -1.0},
        {"a number past the range of a double keeps it", "1e999", 0.125},
    };
    const DialogServices services;
    Settings dialog = make_dialog();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_technical_parameters p = sample_parameters();
        load(*dialog, p);
        dialog->linking_text->SetValue(c.typed);
        EXPECT_EQ(run_modal(dialog.get(), [&]() { press_id(dialog.get(), wxID_OK); }), wxID_OK);
        // run_modal only runs the dialog, so storing is done by hand here, as open_settings would
        // do after OK.
        store(*dialog, p);
        EXPECT_EQ(p.dxf.linking_distance, c.stored);
    }
    // The loop does not clear the list, so this one check covers the whole table.
    EXPECT_TRUE(DialogServices::boxes().empty());
}

TEST(TechnicalSettings, ThreeBadFieldsGiveThreeMessagesAndTheFocusOnTheLast)
{
    const DialogServices services;
    Settings dialog = make_dialog();
    t_technical_parameters p = sample_parameters();
    const t_technical_parameters before = p;
    wxWindow* focus_after = nullptr;
    std::string first_after;
    const int result =
        open_settings(*dialog, p,
                      [&]()
                      {
                          // Starts on the Rectangular page, although the last bad field, the
                          // precision, belongs to the polygon settings. The focus therefore has to
                          // reach a field outside the page that was selected.
                          dialog->notebook->SetSelection(1);
                          // This one is valid: at the sample's eighths, 1/3 is about 2.67 steps
                          // and goes up to 3, giving 1 3/8. It shows that a field which passes is
                          // rewritten even when others fail.
                          dialog->cut_thickness_text->SetValue("1 1/3");
                          dialog->minimal_break_text->SetValue("x");
                          dialog->tolerance_text->SetValue("-2");
                          dialog->precision_text->SetValue("1/8");
                          press_id(dialog.get(), wxID_OK);
                          // The focus arrives once the window manager has
                          // given it to the dialog.
                          run_events_until([&]() { return wxWindow::FindFocus() == dialog->precision_text; });
                          // Focus and text are read while the dialog is still open, since closing
                          // it moves the focus elsewhere.
                          focus_after = wxWindow::FindFocus();
                          first_after = dialog->cut_thickness_text->GetValue().utf8_string();
                          press_id(dialog.get(), wxID_CANCEL);
                      });
    EXPECT_EQ(result, wxID_CANCEL);
    // Checking goes on after the first bad field, and the messages come in checking order: break
    // size, tolerance, precision.
    ASSERT_EQ(DialogServices::boxes().size(), 3u);
    EXPECT_EQ(DialogServices::boxes()[0].message, "Invalid number: x");
    EXPECT_EQ(DialogServices::boxes()[1].message, "Invalid number: -2");
    EXPECT_EQ(DialogServices::boxes()[2].message, "Invalid number: 1/8");
    EXPECT_EQ(focus_after, dialog->precision_text);
    EXPECT_EQ(first_after, "1 3/8") << "a field that passed keeps its normalised text";
    // The 1 3/8 was only rewritten on screen. Because the run ended with Cancel, the record still
    // holds 3 1/8.
    EXPECT_TRUE(p.rectangular.cutter_thickness.equals(before.rectangular.cutter_thickness, 1e-12));
    EXPECT_EQ(p.true_shape.precision, before.true_shape.precision);
}

TEST(TechnicalSettings, TextsOnShowAndWhatEveryOpeningKeeps)
{
    Settings dialog = make_dialog();
    t_technical_parameters p = sample_parameters();
    // The picture shows the fullest page. The screen picture is taken once
    // per test program: later ones repeat the first under the test's X server.
    size_t colours = 0;
    dialog->notebook->SetSelection(1);
    open_settings(*dialog, p,
                  [&]()
                  {
                      colours = capture(dialog.get(), "technical_settings");
                      press_id(dialog.get(), wxID_CANCEL);
                  });
    dialog->notebook->SetSelection(3);
    open_settings(*dialog, p,
                  [&]()
                  {
                      // The waste type is not part of the sample record, and loading does not
                      // write it. The choice should thus outlast both this Cancel and the next
                      // opening.
                      dialog->waste_type_radio->SetSelection(1);
                      press_id(dialog.get(), wxID_CANCEL);
                  });
    // A window that was never painted would give a picture of only a few colours.
    EXPECT_GT(colours, 8u);
    EXPECT_EQ(dialog->GetTitle(), "Settings");
    EXPECT_EQ(dialog->notebook->GetPageText(0), "Polygons, circles");
    EXPECT_EQ(dialog->notebook->GetPageText(2), "DXF");
    EXPECT_EQ(dialog->first_direction_radio->GetLabel(),
              "First cut direction for multiple stage optimization.");
    EXPECT_EQ(dialog->stages_box->GetLabel(), "Multiple stages");

    // Changes only the global texts; the existing dialog picks them up when it is opened next,
    // which is why the same window is used again.
    init_texts_german();
    open_settings(*dialog, p,
                  [&]()
                  {
                      EXPECT_EQ(dialog->notebook->GetSelection(), 3) << "the last page stays selected";
                      EXPECT_EQ(dialog->waste_type_radio->GetSelection(), 1) << "the user's choice stays";
                      press_id(dialog.get(), wxID_CANCEL);
                  });
    EXPECT_EQ(dialog->GetTitle().utf8_string(), g_txt_settings);
    EXPECT_NE(dialog->GetTitle(), "Settings") << "the language shows at the next opening";
    EXPECT_EQ(dialog->notebook->GetPageText(1).utf8_string(), g_txt_rectangular);
    EXPECT_EQ(dialog->cut_thickness_label->GetLabel().utf8_string(), g_txt_cut_thickness);
    EXPECT_EQ(dialog->starting_direction_radio->GetString(0).utf8_string(), g_txt_horizontal);
    // The comparison uses an English literal while the German texts are active, so it fails if
    // this caption ever starts to follow the language.
    EXPECT_EQ(dialog->starting_direction_radio->GetLabel(), "Starting direction") << "never translated";
    EXPECT_EQ(dialog->starting_corner_radio->GetString(1), "bottom_right");
    EXPECT_EQ(dialog->rounding_combo->GetString(4), "1/32");
    EXPECT_EQ(dialog->resolution_label->GetLabel(), "Resolution");
    init_texts_english();
}

// Built and shown in English, the dialog is fitted again at its next
// opening in Thai, whose captions make the Rectangular page taller: before,
// its last check box ("Stripes of one piece") lay below the dialog's bottom
// edge, 0 pixels high, and was lost.
TEST(TechnicalSettings, OpenedAgainInThaiTheRectangularPageKeepsItsLastCheckBox)
{
    Settings dialog = make_dialog();
    t_technical_parameters p = sample_parameters();
    dialog->notebook->SetSelection(1);
    // This English opening matters: it fits the window to the shorter captions, and the Thai
    // opening then has to fit it anew.
    open_settings(*dialog, p, [&]() { press_id(dialog.get(), wxID_CANCEL); });

    init_texts_thai();
    wxRect box;
    wxSize page;
    wxSize best;
    open_settings(*dialog, p,
                  [&]()
                  {
                      // Sizes are read only after the page has been painted, when the layout for
                      // the new captions is in place.
                      wait_until_painted(dialog->rectangular_page);
                      box = dialog->one_piece_strips_check->GetScreenRect();
                      // Going through screen coordinates gives the position relative to the page
                      // whatever the direct parent of the check box is, so it can be compared with
                      // the page's client size.
                      box.SetPosition(dialog->rectangular_page->ScreenToClient(box.GetPosition()));
                      page = dialog->rectangular_page->GetClientSize();
                      best = dialog->one_piece_strips_check->GetBestSize();
                      press_id(dialog.get(), wxID_CANCEL);
                  });
    init_texts_english();
    EXPECT_TRUE(wxRect(page).Contains(box))
        << "the box at " << box.y << ", " << box.height << " px high, on a page " << page.y << " px high";
    // A box squeezed flat could still lie within the page, so its height must also reach what the
    // control asks for.
    EXPECT_GE(box.height, best.y);
}

} // namespace
