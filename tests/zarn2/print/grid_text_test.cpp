/*
 * Tries the two grid row helpers on small tables. The emptiness test runs over one table with a
 * case in each row, and the text colouring is read back cell by cell.
 */
#include "zarn2/print/grid_rows.h"

#include "zarn2/print/test_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(GridRows, CheckBoxCellsAndBlanksLeaveARowEmpty)
{
    struct Case
    {
        const char* why;
        std::vector<std::string> cells; // from the check-box column on
        bool empty;
    };
    const std::vector<Case> cases = {
        {"only the check-box column holds 1", {"1", "", ""}, true},
        {"text cells hold only blanks", {"1", "   ", " "}, true},
        {"a digit 0 is text", {"", "0", ""}, false},
        {"text after leading blanks", {"", "", "  a"}, false},
    };
    // Case r fills row r, so one table serves all the cases; its three columns are the check-box
    // column and two text columns.
    t_test_grid table(static_cast<int>(cases.size()), 3);
    for (size_t r = 0; r < cases.size(); ++r)
        table.fill_row(static_cast<int>(r), cases[r].cells);
    for (size_t r = 0; r < cases.size(); ++r)
    {
        SCOPED_TRACE(cases[r].why);
        EXPECT_EQ(is_grid_row_empty(table.grid, static_cast<int32_t>(r)), cases[r].empty);
    }
    t_test_grid no_columns(2, 0);
    EXPECT_TRUE(is_grid_row_empty(no_columns.grid, 1)) << "a grid without columns";
}

TEST(GridRows, RowColourReachesEveryCellOfTheRowOnly)
{
    t_test_grid table(3, 4);
    // Row 1 lies between two others, so a colour that spills either way shows in row 0 or row 2.
    set_row_text_colour(table.grid, 1, *wxRED);
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_EQ(table.grid->GetCellTextColour(1, c), *wxRED) << "column " << c;
        EXPECT_NE(table.grid->GetCellTextColour(0, c), *wxRED) << "column " << c;
        EXPECT_NE(table.grid->GetCellTextColour(2, c), *wxRED) << "column " << c;
    }
}

} // namespace
