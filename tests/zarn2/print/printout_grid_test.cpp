/*
 * Checks the printing of a grid: how its rows are split into pages, how a table too large for the
 * page is shrunk, and what the printed pages show. The page walk and the scale are tested with
 * plain numbers, the rest by printing a real grid and reading the page range and the ink box. Rows
 * and label band are 20 pixels high, so at equal page and screen resolutions the bottom of the ink
 * tells which row came last. Printing ends at the last row with text, which the tests set through
 * fill_text_rows.
 */
#include "zarn2/print/grid_drawing.h"
#include "zarn2/print/grid_page_walk.h"
#include "zarn2/print/printout_grid.h"

#include "zarn2/print/printout_pages.h"
#include "zarn2/print/test_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(GridPageWalk, RowsFallOntoPagesByTheirHeights)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> heights;
        int32_t header;
        double available;
        std::vector<int32_t> first_rows;
    };
    // The header takes its height on every page: (833 - 20) / 20 gives 40 whole rows each time. In
    // the next two cases 20 + 40 + 40 needs exactly 100, so 99 moves the second row to a new page.
    // A row too high for any page still gets one, so the walk always moves on.
    const std::vector<Case> cases = {
        {"95 rows, 40 to a page", std::vector<int32_t>(95, 20), 20, 833.0, {0, 40, 80}},
        {"a page filled to its last pixel takes the row", {40, 40}, 20, 100.0, {0}},
        {"one pixel less sends the row on", {40, 40}, 20, 99.0, {0, 1}},
        {"a row higher than a page stands alone", {10, 1000, 10}, 20, 100.0, {0, 1, 2}},
        {"a grid without rows still has its first page", {}, 20, 100.0, {0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The result holds the index of the first row of each page, so its size is the number of
        // pages.
        EXPECT_EQ(grid_page_first_rows(c.heights, c.header, c.available), c.first_rows);
    }
}

TEST(GridPageScale, ShrinksToThePageButNeverEnlarges)
{
    struct Case
    {
        const char* why;
        int32_t needed_width;
        int32_t needed_height;
        double expected;
    };
    // a page of 800 x 800 with margin 8 leaves 784 x 784, at scale 2
    const std::vector<Case> cases = {
        {"twice as wide as the room: half the scale", 1568, 300, 1.0},
        {"300 pixels wider than the room", 1084, 300, 2.0 * 784 / 1084},
        {"higher than the room", 300, 3136, 0.5},
        {"both too large: the larger shrink wins", 1568, 3136, 0.5},
        {"a narrow table keeps the scale", 400, 300, 2.0},
        {"exactly the room keeps the scale", 784, 784, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The needed size is compared with the room directly, and the scale is multiplied by room
        // / needed only when the room is too small: 2.0 x 784 / 1568 = 1.0 for the width, 2.0 x
        // 784 / 3136 = 0.5 for the height. The smaller result counts.
        EXPECT_DOUBLE_EQ(grid_page_scale(c.needed_width, c.needed_height, 800, 800, 2.0, 8.0), c.expected);
    }
}

// Rows 20 pixels high under a label band of 20, at the screen's resolution
// (one device pixel per grid pixel).
class PrintoutGridTest : public ::testing::Test
{
  protected:
    PrintoutGridTest() : table(50, 4)
    {
        table.grid->SetColLabelSize(20);
        // The second argument also resizes the 50 rows that already exist; otherwise only rows
        // added later would be 20 high.
        table.grid->SetDefaultRowSize(20, true);
        for (int r = 0; r < 50; ++r)
            table.grid->SetCellValue(r, 0, "1"); // every row in use
    }
    // Adds rows when the grid has fewer than count but never removes any. Rows from count on keep
    // their content, so a caller that needs them empty must clear them first.
    void fill_text_rows(int count)
    {
        if (table.grid->GetNumberRows() < count)
            table.grid->AppendRows(count - table.grid->GetNumberRows());
        for (int r = 0; r < count; ++r)
            table.fill_row(r, {"1", "Part " + std::to_string(r), "600", "300"});
    }
    t_test_grid table;
};

TEST_F(PrintoutGridTest, PrintsDownToTheLastRowWithText)
{
    struct Case
    {
        const char* why;
        int text_rows;
        int printed_rows;
    };
    const std::vector<Case> cases = {
        {"rows 0 to 12 of 50 hold text", 13, 13},
        {"every row empty: the labels and row 0", 0, 1},
    };
    const t_test_paper paper = {800, 1200, 72, 72}; // margin 12
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Clears what the previous case wrote, or its 13 rows would still be printed in the second
        // case. The "1" left in the first column does not count as text.
        for (int r = 0; r < 50; ++r)
            table.fill_row(r, {"1", "", "", ""});
        fill_text_rows(c.text_rows);
        t_printout_grid printout(table.grid, "PIECES");
        t_test_document document;
        const std::vector<wxImage> pages =
            print_to_pictures(printout, paper, wxString::Format("grid_rows_%d", c.text_rows), &document);
        EXPECT_EQ(document.max_page, 1);
        ASSERT_EQ(pages.size(), 1u);
        // each row's label, check box and texts lie in its own band of 20 pixels
        const int band_top = 12 + 20 + (c.printed_rows - 1) * 20;
        // For 13 rows the last band starts at 12 + 20 + 12 x 20 = 272 and ends before 292.
        const wxRect ink = ink_box(pages[0]);
        EXPECT_GE(ink.GetBottom(), band_top) << "the last printed row is there";
        EXPECT_LT(ink.GetBottom(), band_top + 20) << "no row below it is";
        EXPECT_GE(ink.GetLeft(), 12) << "inside the margin";
    }
}

TEST_F(PrintoutGridTest, NinetyFiveRowsFortyToAPage)
{
    fill_text_rows(95);
    t_printout_grid printout(table.grid, "STOCK");
    t_test_document document;
    // page height 850: margin 8.5, 833 pixels for the band and 40 rows
    const std::vector<wxImage> pages =
        print_to_pictures(printout, {800, 850, 72, 72}, "grid_95_rows", &document);
    EXPECT_EQ(document.min_page, 1);
    EXPECT_EQ(document.max_page, 3);
    EXPECT_EQ(document.to, 3);
    ASSERT_EQ(pages.size(), 3u);
    const int rows_on_page[] = {40, 40, 15};
    for (int p = 0; p < 3; ++p)
    {
        SCOPED_TRACE(p + 1);
        // The label band is repeated on each page, so each starts again at 8 + 20. The last band
        // begins at 808 on the two full pages and at 308 on the third. The margin of 8.5 is cut to
        // whole pixels here.
        const int band_top = 8 + 20 + (rows_on_page[p] - 1) * 20;
        const wxRect ink = ink_box(pages[static_cast<size_t>(p)]);
        EXPECT_GE(ink.GetBottom(), band_top);
        EXPECT_LT(ink.GetBottom(), band_top + 20);
    }
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_FALSE(printout.HasPage(4));
}

TEST_F(PrintoutGridTest, MarginIsAHundredthOfThePageHeight)
{
    fill_text_rows(3);
    t_printout_grid printout(table.grid, "PIECES");
    // page height 3300: a margin of 33 on every side
    const std::vector<wxImage> pages = print_to_pictures(printout, {700, 3300, 72, 72}, "grid_margin");
    ASSERT_EQ(pages.size(), 1u);
    const wxRect ink = ink_box(pages[0]);
    // The page is 700 wide, so a hundredth of the width would be 7; ink from 33 on shows that the
    // height sets the left margin too. The upper limit of 40 leaves a few pixels for where the
    // labels' first ink falls.
    EXPECT_GE(ink.GetLeft(), 33) << "row labels start at the margin";
    EXPECT_LE(ink.GetLeft(), 40);
    EXPECT_GE(ink.GetTop(), 33) << "column labels start at the margin";
    EXPECT_LE(ink.GetTop(), 40);
}

TEST_F(PrintoutGridTest, WideTableIsShrunkIntoThePage)
{
    fill_text_rows(5);
    table.grid->SetRowLabelSize(100);
    for (int c = 0; c < 4; ++c)
        table.grid->SetColSize(c, 367); // 100 + 4 x 367 = 1568, twice the room
    // Puts ink into the last column, without which the ink box could not show that it was drawn.
    for (int r = 0; r < 5; ++r)
        table.grid->SetCellValue(r, 3, "the last column, at its very end");
    t_printout_grid printout(table.grid, "PIECES");
    const std::vector<wxImage> pages = print_to_pictures(printout, {800, 800, 72, 72}, "grid_wide");
    ASSERT_EQ(pages.size(), 1u);
    const wxRect ink = ink_box(pages[0]);
    // at half scale the last column starts at 8 + 50 + 3 x 183
    EXPECT_GT(ink.GetRight(), 8 + 50 + 3 * 183) << "the last column is drawn";
    EXPECT_LE(ink.GetRight(), 800 - 8) << "and inside the margin";
}

TEST_F(PrintoutGridTest, TheGridIsLeftAsItWas)
{
    fill_text_rows(2);
    // One cell gets a font of its own and the others keep the default, since both kinds must
    // survive. The page resolution of 300 against a screen of 72 makes the print scale differ from
    // 1, so a font left at print size would be noticed.
    const wxFont own(wxFontInfo(20).Bold());
    table.grid->SetCellFont(1, 1, own);
    t_printout_grid printout(table.grid, "PIECES");
    print_to_pictures(printout, {800, 1200, 300, 72}, "");
    EXPECT_EQ(table.grid->GetCellFont(1, 1), own) << "a cell's own font comes back";
    EXPECT_EQ(table.grid->GetCellFont(0, 1), table.grid->GetDefaultCellFont())
        << "a cell without a font of its own still follows the grid's";
}

} // namespace
