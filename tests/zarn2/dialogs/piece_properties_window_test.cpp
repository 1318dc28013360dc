/*
 * Tests the dialog that shows one placed part in a one-column grid and lets the user change its
 * position and angle. A part goes in through set_piece, OK checks the three editable cells, and
 * get_values returns their numbers. ShowModal blocks until the dialog ends, so each
 * t_dialog_script is set up beforehand and acts from inside the modal loop, while ViewPrompts
 * collects the message boxes for checking afterwards. The last test shows the window without a
 * modal loop and saves its picture.
 */
#include "zarn2/dialogs/piece_properties_window.h"

#include "geometry/bounding_box.h"
#include "geometry/circle.h"
#include "geometry/polygon.h"
#include "project/results/nest_part.h"
#include "texts/init_texts.h"

#include "zarn2/dialog_script.h"
#include "view_test_prompts.h"
#include "tests/support/gui/painted_window.h"
#include "tests/support/output_folder.h"

#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/icon.h>
#include <wx/image.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{

struct DialogDeleter
{
    // wxWidgets top-level windows are ended with Destroy, which can put off the deletion until
    // pending events are done, so a plain delete is not used.
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};

using PropertiesDialog = std::unique_ptr<t_piece_properties_window, DialogDeleter>;

// Labels and messages are compared with English words below, so the texts are loaded before the
// window is built.
PropertiesDialog make_dialog()
{
    init_texts_english();
    return PropertiesDialog(
        new t_piece_properties_window(nullptr, "Properties", wxPoint(50, 50), wxSize(450, 340), wxIcon()));
}

// A rectangle part whose box starts at (min_x, min_y).
void make_rectangle_part(t_nest_part& part, double min_x, double min_y, double length, double width)
{
    // The box takes the two sizes first, then the lower and the upper corner. For min (10, 20),
    // length 100 and width 50 it runs from (10, 20) to (110, 70).
    t_polygon* outline = new t_polygon();
    outline->set_rectangle_from_box(
        t_bounding_box(length, width, min_x, min_y, min_x + length, min_y + width));
    part.main_shape = t_shape(outline);
    // The box is worked out from the outline, so this has to follow the assignment of the shape.
    part.main_shape.update_bounding_box();
    // Step and angle get different values, so a mix-up of their two rows would show.
    part.rotation_step = 90;
    part.rotated_angle = 30;
}

// Row numbers of the grid, in the same order as the labels checked in the last test. The values
// sit in column 0.
enum t_cell_row
{
    k_type = 0,
    k_min_x = 1,
    k_min_y = 2,
    k_length = 3,
    k_width = 4,
    k_step = 5,
    k_angle = 6
};

std::string cell(const PropertiesDialog& dialog, int row)
{
    return dialog->grid->GetCellValue(row, 0).utf8_string();
}

TEST(PiecePropertiesWindow, OkChecksTheThreeEditableCells)
{
    struct entry
    {
        const char* why;
        const char* min_x;
        const char* min_y;
        const char* angle;
        const char* message; // null: the dialog ends with OK
        double x, y, a;
    };
    // Empty cells are looked for in all three places before any text is read as a number: with
    // "abc", "5" and an empty angle the message ends after the colon and does not name "abc". A
    // cell of blanks counts as empty, while blanks around a number are accepted. Infinity,
    // not-a-number and overflow such as 1e999 are refused although they look like numbers.
    const std::vector<entry> entries = {
        {"an emptied Min X names nothing after the colon", "", "5", "0", "Invalid number: ", 0, 0, 0},
        {"letters after a number", "12abc", "5", "0", "Invalid number: 12abc", 0, 0, 0},
        {"an empty angle is reported before a Min X that is no number", "abc", "5", "", "Invalid number: ", 0,
         0, 0},
        {"an empty Min Y comes before an empty angle", "1", "  ", "", "Invalid number: ", 0, 0, 0},
        {"infinity would leave the part nowhere", "inf", "5", "0", "Invalid number: inf", 0, 0, 0},
        {"not-a-number would leave the part nowhere", "1", "nan", "0", "Invalid number: nan", 0, 0, 0},
        {"an overflowing angle is no usable angle", "1", "2", "1e999", "Invalid number: 1e999", 0, 0, 0},
        {"blanks at the end pass", "12.5  ", "-3\t", "45 ", nullptr, 12.5, -3, 45},
        {"an exponent reads as its value", "1e3", " 7", "-90", nullptr, 1000, 7, -90},
    };
    for (const entry& c : entries)
    {
        SCOPED_TRACE(c.why);
        ViewPrompts prompts;
        PropertiesDialog dialog = make_dialog();
        t_nest_part part;
        // The part's own values 10, 20 and 30 appear in no accepted row, so a result that ignored
        // the typed text would be noticed.
        make_rectangle_part(part, 10, 20, 100, 50);
        dialog->set_piece(part);
        bool still_open = false;
        t_dialog_script script({[&](wxDialog* d)
                                {
                                    dialog->grid->SetCellValue(k_min_x, 0, wxString::FromUTF8(c.min_x));
                                    dialog->grid->SetCellValue(k_min_y, 0, wxString::FromUTF8(c.min_y));
                                    dialog->grid->SetCellValue(k_angle, 0, wxString::FromUTF8(c.angle));
                                    press_button(d, wxID_OK);
                                    // A refused OK leaves the dialog modal. The script then has to
                                    // end it itself, otherwise ShowModal would not return and the
                                    // test would hang.
                                    still_open = d->IsModal();
                                    if (still_open)
                                        d->EndModal(wxID_CANCEL);
                                }});
        const int result = dialog->ShowModal();
        if (c.message != nullptr)
        {
            EXPECT_TRUE(still_open);
            EXPECT_EQ(wxID_CANCEL, result);
            // One refusal gives one message, even when two cells are bad as in the row with an
            // empty Min Y and an empty angle.
            ASSERT_EQ(1u, prompts.boxes().size());
            EXPECT_EQ(c.message, prompts.boxes()[0].message);
            EXPECT_EQ("Message", prompts.boxes()[0].caption);
            EXPECT_EQ(c.min_x, cell(dialog, k_min_x)) << "the user's text stays";
            continue;
        }
        EXPECT_EQ(wxID_OK, result);
        EXPECT_TRUE(prompts.boxes().empty());
        double x = 0, y = 0, a = 0;
        dialog->get_values(x, y, a);
        // Exact comparison is fine here, since 12.5 and the whole numbers in the table have exact
        // double values.
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
        EXPECT_EQ(c.a, a);
    }
}

TEST(PiecePropertiesWindow, ShowsThePartAndHandsBackWhatItShows)
{
    struct shown_part
    {
        const char* why;
        bool circle;
        const char* type;
        const char* min_x;
        double x;
    };
    // The dialog returns the number it displays, not the one it was given: 1234.5678 is shown as
    // 1234.57 and comes back as 1234.57. The circle has its centre at x 20 and radius 5, so its
    // box starts at 15.
    const std::vector<shown_part> parts = {
        {"a polygon with six significant digits shown", false, "Polygon", "1234.57", 1234.57},
        {"a circle's box starts one radius before its centre", true, "Circle", "15", 15},
    };
    for (const shown_part& c : parts)
    {
        SCOPED_TRACE(c.why);
        ViewPrompts prompts;
        PropertiesDialog dialog = make_dialog();
        t_nest_part part;
        if (c.circle)
        {
            part.main_shape = t_shape(new t_circle(20, 30, 5));
            part.main_shape.update_bounding_box();
            part.rotation_step = 0.5;
            part.rotated_angle = 0;
        }
        else
            make_rectangle_part(part, 1234.5678, 20, 100, 50);
        dialog->set_piece(part);
        EXPECT_EQ(c.type, cell(dialog, k_type));
        EXPECT_EQ(c.min_x, cell(dialog, k_min_x));
        // Type, sizes and step are only shown; position and angle are the cells OK reads back.
        for (int row : {k_type, k_length, k_width, k_step})
            EXPECT_TRUE(dialog->grid->IsReadOnly(row, 0)) << "row " << row;
        for (int row : {k_min_x, k_min_y, k_angle})
            EXPECT_FALSE(dialog->grid->IsReadOnly(row, 0)) << "row " << row;

        t_dialog_script script({[](wxDialog* d) { press_button(d, wxID_OK); }});
        ASSERT_EQ(wxID_OK, dialog->ShowModal()) << "OK without editing";
        // The circle's angle is 0, so a starts at -1 to reveal an angle that was never written.
        double x = 0, y = 0, a = -1;
        dialog->get_values(x, y, a);
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(part.rotated_angle, a);
    }
    // Sizes and the step as the grid shows them.
    PropertiesDialog dialog = make_dialog();
    t_nest_part part;
    // With six significant digits 2500000 switches to exponent form, 2.5e+06, while 0.125 fits as
    // it is.
    make_rectangle_part(part, 0, 0, 2500000, 0.125);
    dialog->set_piece(part);
    EXPECT_EQ("2.5e+06", cell(dialog, k_length));
    EXPECT_EQ("0.125", cell(dialog, k_width));
    EXPECT_EQ("90", cell(dialog, k_step));
    EXPECT_EQ("30", cell(dialog, k_angle));
}

TEST(PiecePropertiesWindow, CancelEndsWithoutAnyCheck)
{
    ViewPrompts prompts;
    PropertiesDialog dialog = make_dialog();
    t_nest_part part;
    make_rectangle_part(part, 1, 2, 3, 4);
    dialog->set_piece(part);
    t_dialog_script script({[&](wxDialog* d)
                            {
                                // OK would refuse this text with a message; Cancel must end the
                                // dialog with the bad cell still in place and no box shown.
                                dialog->grid->SetCellValue(k_min_x, 0, "not a number");
                                press_button(d, wxID_CANCEL);
                            }});
    EXPECT_EQ(wxID_CANCEL, dialog->ShowModal());
    EXPECT_TRUE(prompts.boxes().empty());
}

// The dialog as the screen shows it once it has painted, from the X
// server's pixels.
wxImage capture(wxWindow* window)
{
    return grab_painted_window(window);
}

TEST(PiecePropertiesWindow, ShownItLabelsItsRowsInTheCurrentLanguage)
{
    PropertiesDialog dialog = make_dialog();
    t_nest_part part;
    make_rectangle_part(part, 12.5, 40, 100, 50);
    dialog->set_piece(part);
    // Show returns at once, unlike ShowModal, so the test can read the grid and take the picture
    // while the window is up.
    dialog->Show();
    const std::vector<std::string> labels = {"Type",  "Min X",         "Min Y",         "Length",
                                             "Width", "Rotation step", "Rotation angle"};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(labels[row], dialog->grid->GetRowLabelValue(row).utf8_string());
    EXPECT_EQ("Value", dialog->grid->GetColLabelValue(0).utf8_string());

    const wxImage picture = capture(dialog.get());
    ASSERT_TRUE(picture.IsOk());
    make_output_folder(VIEW_CAPTURE_DIR);
    // wxImage can write PNG only after this handler is registered, so it has to come before
    // SaveFile. wxImage takes ownership of the handler.
    wxImage::AddHandler(new wxPNGHandler());
    EXPECT_TRUE(picture.SaveFile(VIEW_CAPTURE_DIR "/piece_properties.png", wxBITMAP_TYPE_PNG));
    std::set<unsigned long> colours;
    const unsigned char* rgb = picture.GetData();
    // The pixel data is three bytes each, row after row without padding, so one index covers the
    // whole picture. Red, green and blue are packed into one number: 255, 128, 0 becomes 16744448.
    for (int i = 0; i < picture.GetWidth() * picture.GetHeight(); ++i)
        colours.insert((rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2]);
    EXPECT_GT(colours.size(), 8u) << "a blank window gives one or two colours";
    dialog->Hide();
}

} // namespace
