#include "zarn2/entry/grid_clipboard.h"

#include "entry_test_support.h"

#include "zarn2/print/test_grid.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <string>
#include <vector>

namespace
{

void put_on_clipboard(const std::string& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->Close();
}

TEST(GridClipboard, CopyGivesTabsBetweenCellsAndNewlinesBetweenRows)
{
    struct Case
    {
        const char* why;
        std::vector<wxGridBlockCoords> blocks; // top row, left column, bottom row, right column
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"two rows of three columns, nothing after the last cell", {{1, 1, 2, 3}}, "b1\tc1\td1\nb2\tc2\td2"},
        {"rows without a selected cell give no line", {{2, 0, 2, 0}, {5, 0, 5, 0}}, "a2\na5"},
        {"empty cells at the start give no leading empty lines", {{3, 2, 4, 2}}, "c4"},
        {"an empty cell inside a row keeps its tab", {{3, 1, 3, 3}}, "b3\t\td3"},
        {"cells holding a tab, a line break or a quote are quoted, quotes doubled",
         {{5, 0, 5, 3}},
         "a5\t\"R\tstep90\"\t\"door\nleft\"\t\"12\"\" pipe\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_test_grid table(6, 4);
        for (int r = 0; r < 6; ++r)
            table.fill_row(r, {"a" + std::to_string(r), "b" + std::to_string(r), "c" + std::to_string(r),
                               "d" + std::to_string(r)});
        table.grid->SetCellValue(3, 2, "");
        table.fill_row(5, {"a5", "R\tstep90", "door\nleft", "12\" pipe"});
        table.grid->ClearSelection();
        for (const wxGridBlockCoords& block : c.blocks)
            table.grid->SelectBlock(block.GetTopRow(), block.GetLeftCol(), block.GetBottomRow(),
                                    block.GetRightCol(), true);
        copy_grid_selection(table.grid);
        EXPECT_EQ(clipboard_text(), c.expected);
    }
}

// The parts and stock grids remember rows copied whole: the copy says which
// rows it put on the clipboard, and whether each with every column the grid
// shows. Every cell a grid shows selected was no whole row while a column
// was hidden (the parts grid hides Mirror and Use it by default).
TEST(GridClipboard, CopySaysWhichRowsItPutThereAndWhetherWhole)
{
    struct Case
    {
        const char* why;
        std::vector<wxGridBlockCoords> blocks;
        std::vector<int> hidden; // columns hidden before the copy
        std::vector<int> rows;
        bool whole;
    };
    const std::vector<Case> cases = {
        {"one row selected", {{2, 0, 2, 3}}, {}, {2}, true},
        {"two rows and the one between left out", {{1, 0, 1, 3}, {3, 0, 3, 3}}, {}, {1, 3}, true},
        {"a row without its first column", {{2, 1, 2, 3}}, {}, {2}, false},
        {"a whole row and part of another", {{1, 0, 1, 3}, {2, 0, 2, 2}}, {}, {1, 2}, false},
        {"nothing selected: the cursor cell, no whole row", {}, {}, {0}, false},
        {"every shown column, the hidden last one left out", {{1, 0, 2, 2}}, {3}, {1, 2}, true},
        {"every shown column, a hidden one between them selected", {{1, 0, 1, 2}}, {1, 3}, {1}, true},
        {"every shown column but the first, which is hidden", {{1, 1, 1, 3}}, {0}, {1}, true},
        {"a hidden column, and not every shown one", {{1, 1, 1, 3}}, {3}, {1}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_test_grid table(5, 4);
        for (const int column : c.hidden)
            table.grid->HideCol(column);
        for (int r = 0; r < 5; ++r)
            table.fill_row(r,
                           {"", "b" + std::to_string(r), "c" + std::to_string(r), "d" + std::to_string(r)});
        table.grid->SetGridCursor(0, 1);
        table.grid->ClearSelection();
        for (const wxGridBlockCoords& block : c.blocks)
            table.grid->SelectBlock(block.GetTopRow(), block.GetLeftCol(), block.GetBottomRow(),
                                    block.GetRightCol(), true);
        const t_grid_copy copy = copy_grid_selection(table.grid);
        EXPECT_TRUE(copy.on_clipboard);
        EXPECT_EQ(copy.text.utf8_string(), clipboard_text()) << "the text put on the clipboard";
        EXPECT_EQ(copy.rows, c.rows);
        EXPECT_EQ(copy.whole_rows, c.whole);
    }
}

// The grids' keys end Ctrl+C in this copy, which took only selected cells,
// and a click selects none: Ctrl+C on a clicked cell put an empty text on
// the clipboard in place of what it held. With no cell selected the copy
// takes the cursor cell; a copy whose text is empty has nothing to copy (a
// paste of it writes nothing) and leaves the clipboard as it was.
TEST(GridClipboard, WithNoCellSelectedTheCursorCellIsCopiedAndNothingToCopyKeepsTheClipboard)
{
    struct Case
    {
        const char* why;
        int rows;                              // of the grid
        std::vector<wxGridBlockCoords> blocks; // selected
        int cursor_row;
        int cursor_column;
        bool copied;
        std::string clipboard; // after the copy
        std::vector<int> copied_rows;
    };
    const std::vector<Case> cases = {
        {"a clicked cell", 4, {}, 1, 2, true, "c1", {1}},
        {"a clicked cell holding a line break, quoted", 4, {}, 3, 1, true, "\"door\nleft\"", {3}},
        {"a selection, not the cursor cell", 4, {{2, 1, 2, 2}}, 0, 3, true, "b2\tc2", {2}},
        {"a clicked empty cell: nothing to copy", 4, {}, 2, 3, false, "held before", {}},
        {"a selected empty cell: nothing to copy", 4, {{2, 3, 2, 3}}, 0, 1, false, "held before", {}},
        {"two selected empty cells copy a tab, whose paste empties a cell",
         4,
         {{2, 0, 2, 0}, {2, 3, 2, 3}},
         1,
         1,
         true,
         "\t",
         {2}},
        {"a grid without rows has no cursor cell", 0, {}, -1, -1, false, "held before", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_test_grid table(c.rows, 4);
        for (int r = 0; r < c.rows; ++r)
            table.fill_row(r,
                           {"", "b" + std::to_string(r), "c" + std::to_string(r), "d" + std::to_string(r)});
        if (c.rows > 3)
        {
            table.grid->SetCellValue(2, 3, "");
            table.grid->SetCellValue(3, 1, "door\nleft");
        }
        if (c.cursor_row >= 0)
            table.grid->SetGridCursor(c.cursor_row, c.cursor_column);
        table.grid->ClearSelection();
        for (const wxGridBlockCoords& block : c.blocks)
            table.grid->SelectBlock(block.GetTopRow(), block.GetLeftCol(), block.GetBottomRow(),
                                    block.GetRightCol(), true);
        put_on_clipboard("held before");
        const t_grid_copy copy = copy_grid_selection(table.grid);
        EXPECT_EQ(copy.on_clipboard, c.copied);
        EXPECT_EQ(clipboard_text(), c.clipboard);
        EXPECT_EQ(copy.rows, c.copied_rows);
        EXPECT_FALSE(copy.whole_rows) << "a single cell is no row copied whole";
    }
}

// The grids check each pasted cell as they check typed text: a refused text
// stays out of its cell and the line's other cells go in. A row whose size
// was refused counted as not pasted over, and kept what the old row held
// with the sizes typed after the box: a line that reaches both sizes is
// one pasted over, whatever the check made of them.
TEST(GridClipboard, ACheckedPasteLeavesARefusedCellAsItWas)
{
    t_test_grid table(3, 4);
    table.fill_row(0, {"", "a0", "b0", "c0"});
    table.fill_row(1, {"", "a1", "b1", "c1"});
    table.grid->SetGridCursor(0, 1);
    std::vector<std::pair<int, std::string>> seen;
    const t_pasted_cell_check refuse_x = [&seen](int column, const wxString& text)
    {
        seen.push_back({column, text.utf8_string()});
        return !text.StartsWith("x");
    };
    const t_grid_paste paste =
        paste_text_into_grid(table.grid, "x  \tB0\tC0\r\nA1\tB1\tC1\tpast", true, 0, refuse_x);
    EXPECT_EQ(table.cell(0, 1), "a0") << "refused";
    EXPECT_EQ(table.cell(0, 2), "B0");
    EXPECT_EQ(table.cell(0, 3), "C0");
    EXPECT_EQ(table.cell(1, 1), "A1");
    ASSERT_EQ(paste.refused.size(), 1u);
    EXPECT_EQ(paste.refused[0].row, 0);
    EXPECT_EQ(paste.refused[0].column, 1);
    EXPECT_EQ(paste.refused[0].text, "x") << "as checked, without trailing blanks";
    const std::vector<std::pair<int, std::string>> checked = {{1, "x"},  {2, "B0"}, {3, "C0"},
                                                              {1, "A1"}, {2, "B1"}, {3, "C1"}};
    EXPECT_EQ(seen, checked) << "every pasted cell inside the grid, and no other";
    EXPECT_EQ(rows_pasted_over(*table.grid, paste, 1, 2), (std::vector<int>{0, 1}))
        << "a line that reached both sizes filled its row anew, whatever the check made of its texts";
}

TEST(GridClipboard, PasteFillsFromTheCursorCell)
{
    struct Cell
    {
        int row;
        int column;
        std::string text;
    };
    struct Case
    {
        const char* why;
        std::string text;
        int cursor_row;
        int cursor_column;
        bool append_rows;
        int rows_after;
        std::vector<Cell> expected;
    };
    const std::vector<Case> cases = {
        {"lines split at newlines, cells at tabs",
         "p\tq\nr\ts",
         1,
         1,
         true,
         5,
         {{1, 1, "p"}, {1, 2, "q"}, {2, 1, "r"}, {2, 2, "s"}}},
        {"carriage returns alone split lines", "p\rq", 0, 2, false, 5, {{0, 2, "p"}, {1, 2, "q"}}},
        {"a carriage return and a newline end a line, and no cell keeps the carriage return",
         "p\tq\r\nr\r\n",
         0,
         1,
         false,
         5,
         {{0, 1, "p"}, {0, 2, "q"}, {1, 1, "r"}, {2, 1, ""}}},
        {"labels and materials from a spreadsheet with Windows line ends, an empty line skipped",
         "door\tsteel\r\nside\toak\r\n\r\nshelf 2\tbirch\r\n",
         1,
         1,
         true,
         5,
         {{1, 1, "door"},
          {1, 2, "steel"},
          {2, 1, "side"},
          {2, 2, "oak"},
          {3, 1, "shelf 2"},
          {3, 2, "birch"},
          {4, 1, ""}}},
        {"Windows lines below the last row append rows as newlines do",
         "door\tsteel\r\nside\toak\r\n",
         4,
         1,
         true,
         6,
         {{4, 1, "door"}, {4, 2, "steel"}, {5, 1, "side"}, {5, 2, "oak"}, {5, 0, "1"}}},
        {"with newlines a carriage return elsewhere stays in its cell",
         "door\rframe\tsteel\r\tx\nside\r",
         0,
         1,
         false,
         5,
         {{0, 1, "door\rframe"}, {0, 2, "steel\r"}, {0, 3, "x"}, {1, 1, "side\r"}}},
        {"a byte-order mark before the text goes into no cell",
         "\xEF\xBB\xBF"
         "door\tsteel\r\nside\r\n",
         0,
         1,
         false,
         5,
         {{0, 1, "door"}, {0, 2, "steel"}, {1, 1, "side"}}},
        {"a trailing tab adds no cell, two tabs an empty one",
         "p\t\tq\t",
         3,
         1,
         false,
         5,
         {{3, 1, "p"}, {3, 2, ""}, {3, 3, "q"}}},
        {"cells past the last column are dropped",
         "p\tq\tr\ts\tt",
         0,
         1,
         false,
         5,
         {{0, 1, "p"}, {0, 2, "q"}, {0, 3, "r"}, {1, 1, ""}}},
        {"empty lines are skipped without moving down",
         "\np\n\n\nq\n",
         0,
         1,
         false,
         5,
         {{0, 1, "p"}, {1, 1, "q"}}},
        {"a spreadsheet's quoted cells hold their tabs, line breaks and quotes",
         "\"R\tstep90\"\tC3\r\n\"door\nleft\"\t\"12\"\" pipe\"\r\n",
         0,
         1,
         false,
         5,
         {{0, 1, "R\tstep90"}, {0, 2, "C3"}, {1, 1, "door\nleft"}, {1, 2, "12\" pipe"}, {2, 1, ""}}},
        {"a plain cell with a quote inside stays as it is",
         "12\" pipe\t3/4\" rod\n\"Top\" shelf\t\"open",
         0,
         1,
         false,
         5,
         {{0, 1, "12\" pipe"}, {0, 2, "3/4\" rod"}, {1, 1, "\"Top\" shelf"}, {1, 2, "\"open"}}},
        {"lines below the last row are dropped without appending",
         "p\nq\nr",
         3,
         1,
         false,
         5,
         {{3, 1, "p"}, {4, 1, "q"}}},
        {"below the last row a line appends a row marked in use",
         "p\nq\nr",
         3,
         1,
         true,
         6,
         {{3, 1, "p"}, {4, 1, "q"}, {5, 1, "r"}, {5, 0, "1"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_test_grid table(5, 4);
        table.grid->SetGridCursor(c.cursor_row, c.cursor_column);
        put_on_clipboard(c.text);
        paste_into_grid(table.grid, c.append_rows, 0);
        ASSERT_EQ(table.grid->GetNumberRows(), c.rows_after);
        for (const Cell& cell : c.expected)
            EXPECT_EQ(table.cell(cell.row, cell.column), cell.text)
                << "cell " << cell.row << ", " << cell.column;
    }
}

// The grid commands take a paste that changed the rows for an edit; the
// paste says which cells it gave another text and what they held.
TEST(GridClipboard, PasteTellsWhatItChanged)
{
    struct Case
    {
        const char* why;
        std::string text;
        int cursor_row;
        std::string rewrite; // written into cell (0, 1) after the paste, when not empty
        int rows_appended;
        size_t replaced;
        bool changed;
    };
    const std::vector<Case> cases = {
        {"the texts the cells hold", "a0\tb0\r\na1\r\n", 0, "", 0, 0, false},
        {"one cell of two another", "a0\tB0\r\n", 0, "", 0, 1, true},
        {"another text written back as it stood", "A0\r\n", 0, "a0", 0, 1, false},
        {"an empty clipboard", "", 0, "", 0, 0, false},
        {"a row appended with its mark", "a1\r\na9\r\n", 1, "", 1, 2, true},
        {"a row appended, its cells as empty as they were", "a1\r\n\t\r\n", 1, "", 1, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_test_grid table(2, 3);
        table.fill_row(0, {"", "a0", "b0"});
        table.fill_row(1, {"", "a1", "b1"});
        table.grid->SetGridCursor(c.cursor_row, 1);
        put_on_clipboard(c.text);
        const t_grid_paste paste = paste_into_grid(table.grid, true, 0);
        if (!c.rewrite.empty())
            table.grid->SetCellValue(0, 1, wxString::FromUTF8(c.rewrite));
        EXPECT_EQ(paste.rows_appended, c.rows_appended);
        EXPECT_EQ(paste.replaced.size(), c.replaced);
        EXPECT_EQ(paste_changed_grid(*table.grid, paste), c.changed);
    }
}

// A label that began with a quote and a later one that ended with one (an
// inch mark) joined the rows between into one cell without a word. The
// paste now notes every quoted cell that took line ends: where it went and
// the lines of the text it took.
TEST(GridClipboard, APasteNotesTheQuotedCellsThatTookLineEnds)
{
    typedef t_grid_paste::t_spanning_cell t_cell;
    struct Case
    {
        const char* why;
        std::string text;
        int cursor_column;
        std::vector<t_cell> expected;
    };
    const std::vector<Case> cases = {
        {"a label opening a quote that a later inch mark closes",
         "p\t\"Top shelf\r\nq\tSide 3\"\r\nr\tBack\r\n",
         1,
         {{1, 2, 1, 2}}},
        {"a quoted line break in the last cell and one in the first of the next line",
         "p\t\"a\nb\"\n\"c\n\nd\"\tq",
         1,
         {{1, 2, 1, 2}, {2, 1, 3, 5}}},
        {"a quoted cell past the last column is noted where it went",
         "p\tq\tr\t\"a\nb\"\tz",
         1,
         {{1, 4, 1, 2}}},
        {"a quoted tab takes no line end", "\"a\tb\"\tq\nr", 1, {}},
        {"an inch mark in a plain cell", "12\" pipe\t2\n3/4\" rod\t1", 1, {}},
        {"a quote left open", "\"Top shelf\tq\nSide 3\tr", 1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_test_grid table(3, 4);
        table.grid->SetGridCursor(1, c.cursor_column);
        const t_grid_paste paste =
            paste_text_into_grid(table.grid, wxString::FromUTF8(c.text), true, 0, t_pasted_cell_check());
        ASSERT_EQ(paste.spanning.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            EXPECT_EQ(paste.spanning[i].row, c.expected[i].row) << i;
            EXPECT_EQ(paste.spanning[i].column, c.expected[i].column) << i;
            EXPECT_EQ(paste.spanning[i].first_line, c.expected[i].first_line) << i;
            EXPECT_EQ(paste.spanning[i].last_line, c.expected[i].last_line) << i;
        }
    }
}

// The parts grid's case: the cursor on its last row.
TEST(GridClipboard, PasteAtTheLastOfFiftyRowsAppendsARowInUse)
{
    t_test_grid table(50, 4);
    table.grid->SetGridCursor(49, 1);
    put_on_clipboard("600\t300\n700\t400");
    paste_into_grid(table.grid, true, 0);
    ASSERT_EQ(table.grid->GetNumberRows(), 51);
    EXPECT_EQ(table.cell(49, 1), "600");
    EXPECT_EQ(table.cell(49, 2), "300");
    EXPECT_EQ(table.cell(49, 0), "") << "an existing row keeps its own mark";
    EXPECT_EQ(table.cell(50, 0), "1");
    EXPECT_EQ(table.cell(50, 1), "700");
    EXPECT_EQ(table.cell(50, 2), "400");
}

} // namespace
