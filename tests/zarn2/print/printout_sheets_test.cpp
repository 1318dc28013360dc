/*
 * Checks the printing of result sheets, one sheet to a page. Each sheet is covered by a single
 * flat colour, so the box of that colour on the page picture tells which sheet was drawn, where it
 * lies and whether it was turned. The fixture holds the sheets and puts their addresses into two
 * lists, and the printout reads its pages from these lists, true-shape sheets first. The choice
 * between upright and rotated is tested on plain numbers and then on printed pages.
 */
#include "zarn2/print/print_direction_window.h"
#include "zarn2/print/printout_sheets.h"

#include "geometry/list.h"
#include "project/settings/interface_settings.h"
#include "texts/init_texts.h"
#include "zarn2/drawing/drawing_text.h"
#include "zarn2/render/text_extent.h"

#include "zarn2/headless/result_sheets.h"
#include "zarn2/print/printout_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// Colours 0x00BBGGRR of the drawings, one per sheet so that a page tells
// which sheet it shows.
constexpr int32_t k_sheet_colours[] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0, 0xC000C0};

// The box of the pixels of colour (0x00BBGGRR) on picture; empty when none.
wxRect colour_box(const wxImage& picture, int32_t colour)
{
    // Red is the lowest byte, so 0x0000C0 is a red of 192 and 0xC00000 a blue of 192.
    const unsigned char red = colour & 0xFF;
    const unsigned char green = (colour >> 8) & 0xFF;
    const unsigned char blue = (colour >> 16) & 0xFF;
    // The box starts inside out, so the first match sets all four edges. If right is still -1
    // after the loops, no pixel matched.
    int left = picture.GetWidth();
    int top = picture.GetHeight();
    int right = -1;
    int bottom = -1;
    // Only exact matches widen the box; a pixel blended with its neighbour at an edge does not
    // count.
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetRed(x, y) == red && picture.GetGreen(x, y) == green &&
                picture.GetBlue(x, y) == blue)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return wxRect();
    // The edges are the first and last matching pixels themselves, hence the + 1: a single pixel
    // gives a box of 1 x 1.
    return wxRect(left, top, right - left + 1, bottom - top + 1);
}

// A true-shape sheet of L x H covered by one part of colour.
void covered_nest_sheet(t_nest_sheet& sheet, double L, double H, int32_t colour)
{
    set_nest_layout(sheet, rectangle_shape(0, 0, L, H),
                    {nest_part_of(rectangle_shape(0, 0, L, H), {}, 0, colour)}, {});
}

// A rectangular sheet of L x H covered by one piece of colour.
void covered_sheet(t_sheet_result& sheet, double L, double H, int32_t colour)
{
    set_board(sheet, L, H);
    t_placed_piece piece = piece_at(0, 0, L, H);
    piece.color = colour;
    set_layout(sheet, {piece}, {}, {});
}

class PrintoutSheetsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        init_texts_english();
        // The tests recognise sheets by the colour of their pieces, so drawing these colours has
        // to be on.
        settings.show_info_2d.show_color_pieces_2d = 1;
    }
    // Lists all five sheets, for tests that have filled them all. Tests that use fewer append just
    // the filled ones, as each listed sheet becomes a page.
    void list_sheets()
    {
        for (t_nest_sheet& s : nest)
            nest_list.append(&s);
        for (t_sheet_result& s : rect)
            rect_list.append(&s);
    }
    t_interface_settings settings;
    // Declared before the lists, so the sheets are destroyed after the lists that were given their
    // addresses.
    t_nest_sheet nest[2];
    t_sheet_result rect[3];
    t_list nest_list;
    t_list rect_list;
};

TEST_F(PrintoutSheetsTest, OnePageASheetTrueShapeSheetsFirst)
{
    covered_nest_sheet(nest[0], 300, 200, k_sheet_colours[0]);
    covered_nest_sheet(nest[1], 300, 200, k_sheet_colours[1]);
    // Colours 2 to 4 follow the two of the true-shape sheets, which makes the index of a colour
    // equal to the index of its page.
    for (int i = 0; i < 3; ++i)
        covered_sheet(rect[i], 300, 200, k_sheet_colours[2 + i]);
    list_sheets();
    t_printout_sheets printout("Print", &nest_list, &rect_list, &settings);
    t_test_document document;
    const std::vector<wxImage> pages =
        print_to_pictures(printout, {600, 450, 72, 72}, "sheets_page", &document);
    EXPECT_EQ(document.min_page, 1);
    EXPECT_EQ(document.max_page, 5);
    EXPECT_EQ(document.from, 1);
    EXPECT_EQ(document.to, 5);
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_TRUE(printout.HasPage(5));
    EXPECT_FALSE(printout.HasPage(6));
    ASSERT_EQ(pages.size(), 5u);
    for (size_t p = 0; p < 5; ++p)
    {
        SCOPED_TRACE(p + 1);
        // Looks for all five colours on every page: the page's own must be there and the other
        // four must not.
        for (size_t c = 0; c < 5; ++c)
            EXPECT_EQ(colour_box(pages[p], k_sheet_colours[c]).IsEmpty(), c != p)
                << "page 2 shows the second true-shape sheet, page 3 the first rectangular one";
    }

    // Four sheets are left, so page 5 is gone although the printout was built when there were
    // five.
    rect_list.remove_first();
    EXPECT_FALSE(printout.HasPage(5)) << "the count is read from the lists at every call";
}

TEST(PrintSheetRotated, DirectionAndScalesChooseThePicture)
{
    struct Case
    {
        const char* why;
        int32_t direction;
        double upright;
        double rotated;
        bool expected;
    };
    // Only the automatic direction looks at the scales, and it rotates only when the rotated one
    // is strictly larger. The fixed directions get scales that speak against them, 0.1 against
    // 5.0, to show that these are ignored.
    const std::vector<Case> cases = {
        {"as it is, however small", k_print_as_it_is, 0.1, 5.0, false},
        {"rotated, even when upright is larger", k_print_rotated, 5.0, 0.1, true},
        {"automatic takes the larger rotated picture", k_print_automatic, 1.0, 2.0, true},
        {"automatic takes the larger upright picture", k_print_automatic, 2.0, 1.0, false},
        {"automatic keeps equal scales upright", k_print_automatic, 1.5, 1.5, false},
        {"any other value prints rotated", 7, 5.0, 0.1, true},
        {"a negative value prints rotated", -1, 5.0, 0.1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(print_sheet_rotated(c.direction, c.upright, c.rotated), c.expected);
    }
}

TEST_F(PrintoutSheetsTest, ATallSheetOnALandscapePage)
{
    struct Case
    {
        const char* why;
        int32_t direction;
        bool lying; // the sheet comes out wider than high
    };
    const std::vector<Case> cases = {
        {"automatic turns it to come out larger", k_print_automatic, true},
        {"rotated turns it", k_print_rotated, true},
        {"as it is keeps it standing", k_print_as_it_is, false},
    };
    // On the 800 x 500 page a sheet 400 high can be drawn at 500 / 400 = 1.25 at most when
    // standing, but at up to 800 / 400 = 2 when lying, so automatic has a clear reason to turn it.
    covered_sheet(rect[0], 100, 400, k_sheet_colours[0]);
    covered_nest_sheet(nest[0], 100, 400, k_sheet_colours[1]);
    nest_list.append(&nest[0]);
    rect_list.append(&rect[0]);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_printout_sheets printout("Print", &nest_list, &rect_list, &settings);
        // The direction is set before printing starts, on a fresh printout for each case.
        printout.direction = c.direction;
        const std::vector<wxImage> pages = print_to_pictures(
            printout, {800, 500, 72, 72}, wxString::Format("sheets_direction_%d", c.direction));
        ASSERT_EQ(pages.size(), 2u);
        for (size_t p = 0; p < 2; ++p)
        {
            // The true-shape sheet comes first but has colour 1, and the rectangular one on page 2
            // has colour 0, hence 1 - p.
            const wxRect sheet = colour_box(pages[p], k_sheet_colours[1 - p]);
            ASSERT_FALSE(sheet.IsEmpty()) << "page " << p + 1;
            EXPECT_EQ(sheet.width > sheet.height, c.lying) << "page " << p + 1;
        }
    }
}

TEST_F(PrintoutSheetsTest, PrintFontFollowsThePageResolution)
{
    settings.font_print = t_drawing_font("DejaVu Sans", 12, false, false);
    covered_sheet(rect[0], 300, 300, k_sheet_colours[0]);
    rect_list.append(&rect[0]);
    t_printout_sheets printout("Print", &nest_list, &rect_list, &settings);
    // a 600 dpi page against a 72 dpi screen: fonts at 600 / 72 of their size
    const std::vector<wxImage> pages = print_to_pictures(printout, {1600, 1600, 600, 72}, "sheets_600_dpi");
    ASSERT_EQ(pages.size(), 1u);

    wxBitmap scratch(10, 10, 24);
    // Measuring text needs a device context with a bitmap selected; the size of the bitmap does
    // not matter.
    wxMemoryDC dc(scratch);
    const t_drawing_text letter("W", settings.font_print);
    // The margin is the height of a W in the print font at page scale, plus 10 pixels that are not
    // scaled.
    const int32_t margin = text_extent_height(dc, letter, 600.0 / 72.0) + 10;
    // 12 points x 600 / 72 is 100 points. This makes sure that the expected margin really was
    // measured at the larger size before the page is compared with it.
    EXPECT_GT(margin, 100 + 10) << "W at 100 points";
    const wxRect sheet = colour_box(pages[0], k_sheet_colours[0]);
    // inside the sheet's one-pixel outline
    EXPECT_EQ(sheet.x, margin + 1);
    EXPECT_EQ(sheet.y, margin + 1);
    // Sheet and page are both square, so the same margin must stay free at the far side.
    EXPECT_LE(sheet.GetBottom(), 1600 - margin);
}

TEST_F(PrintoutSheetsTest, NoSheetsNoPages)
{
    t_printout_sheets printout("Print", &nest_list, &rect_list, &settings);
    t_test_document document;
    // HasPage(1) is already false with both lists empty, so the page loop ends before drawing
    // anything.
    EXPECT_TRUE(print_to_pictures(printout, {300, 300, 72, 72}, "", &document).empty());
    EXPECT_EQ(document.max_page, 0);
    EXPECT_FALSE(printout.OnPrintPage(1)) << "no device context any more";
}

} // namespace
