#include "drawing/clipboard_cells.h"
#include "tests/support/drawing/clipboard_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::wstring written(const t_clipboard_lines& lines)
{
    std::wstring text;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            text += L'\n';
        for (size_t k = 0; k < lines[i].size(); ++k)
        {
            if (k > 0)
                text += L'\t';
            append_clipboard_cell(text, lines[i][k].data(), lines[i][k].length());
        }
    }
    return text;
}

// A cell holding a tab or a line end was written as it stood: the paste of
// the copy split it into two cells, or two rows, and every cell after it
// landed one place on. Such a cell, and one holding a double quote, is now
// written in double quotes as spreadsheets write it; every other cell as it
// always was.
TEST(ClipboardCells, ACellHoldingATabALineEndOrAQuoteIsWrittenInQuotes)
{
    struct Case
    {
        const char* why;
        std::wstring cell;
        std::wstring expected;
    };
    const std::vector<Case> cases = {
        {"a plain label", L"door left", L"door left"},
        {"an empty cell", L"", L""},
        {"blanks around it stay", L" 12 ", L" 12 "},
        {"a tab", L"R\tstep90", L"\"R\tstep90\""},
        {"a line feed", L"R\nstep90", L"\"R\nstep90\""},
        {"a carriage return", L"R\rstep90", L"\"R\rstep90\""},
        {"a quote in the middle, doubled", L"12\" pipe", L"\"12\"\" pipe\""},
        {"quotes around it", L"\"Top\"", L"\"\"\"Top\"\"\""},
        {"a lone quote", L"\"", L"\"\"\"\""},
        {"letters beyond ASCII", L"\x00e9tag\x00e8re \x4e2d", L"\x00e9tag\x00e8re \x4e2d"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::wstring text = L"a\t";
        append_clipboard_cell(text, c.cell.data(), c.cell.length());
        EXPECT_EQ(text, L"a\t" + c.expected) << "appended after what the text held";
        EXPECT_EQ(clipboard_cell_needs_quotes(c.cell.data(), c.cell.length()), c.expected != c.cell);
    }
}

// How text reads as cells: as a spreadsheet leaves it (plain cells, Windows
// line ends, a plain cell with a quote inside, quoted cells) and as this
// program writes it.
TEST(ClipboardCells, TextReadsAsLinesOfCells)
{
    struct Case
    {
        const char* why;
        std::wstring text;
        t_clipboard_lines expected;
    };
    const std::vector<Case> cases = {
        {"cells at tabs, lines at line feeds", L"p\tq\nr\ts", {{L"p", L"q"}, {L"r", L"s"}}},
        {"carriage returns alone end lines", L"p\rq", {{L"p"}, {L"q"}}},
        {"a carriage return and a line feed end a line together", L"p\tq\r\nr\r\n", {{L"p", L"q"}, {L"r"}}},
        {"with line feeds a carriage return elsewhere stays in its cell",
         L"door\rframe\tsteel\r\tx\nside\r",
         {{L"door\rframe", L"steel\r", L"x"}, {L"side\r"}}},
        {"empty lines are skipped", L"\np\n\n\r\nq\n", {{L"p"}, {L"q"}}},
        {"a byte-order mark is no part of the first cell",
         L"\xFEFF"
         L"door\tsteel\r\n",
         {{L"door", L"steel"}}},
        {"a byte-order mark later is a character",
         L"a\n\xFEFF"
         L"b",
         {{L"a"},
          {L"\xFEFF"
           L"b"}}},
        {"a trailing tab adds no cell, two tabs an empty one", L"p\t\tq\t", {{L"p", L"", L"q"}}},
        {"a tab alone is one empty cell", L"\t\nq", {{L""}, {L"q"}}},
        {"nothing", L"", {}},
        {"a quoted tab", L"\"R\tstep90\"\tC3\n", {{L"R\tstep90", L"C3"}}},
        {"a quoted line feed in a text with Windows line ends",
         L"a\t\"R\nstep90\"\tC3\r\nb\r\n",
         {{L"a", L"R\nstep90", L"C3"}, {L"b"}}},
        {"a quoted Windows line end", L"\"R\r\nstep90\"\r\nb", {{L"R\r\nstep90"}, {L"b"}}},
        {"a quoted carriage return in a text of carriage returns", L"\"a\rb\"\rc", {{L"a\rb"}, {L"c"}}},
        {"doubled quotes read as one", L"\"12\"\" pipe\"\t\"\"\"Top\"\"\"", {{L"12\" pipe", L"\"Top\""}}},
        {"a quoted empty cell", L"\"\"\tq", {{L"", L"q"}}},
        {"a quoted cell at the end of a line", L"a\t\"b\tc\"\nd", {{L"a", L"b\tc"}, {L"d"}}},
        {"a plain cell with a quote inside",
         L"12\" pipe\t2\n3/4\" rod\t1",
         {{L"12\" pipe", L"2"}, {L"3/4\" rod", L"1"}}},
        {"a plain cell that starts with quoted words", L"\"Top\" shelf\t2", {{L"\"Top\" shelf", L"2"}}},
        {"a quote left open reads as it stands, to the line end",
         L"\"open\tx\nnext\ty",
         {{L"\"open", L"x"}, {L"next", L"y"}}},
        {"a quote left open at the end of the text", L"a\t\"b", {{L"a", L"\"b"}}},
        {"a closing quote before a lone carriage return is no cell end",
         L"\"a\"\rb\nc",
         {{L"\"a\"\rb"}, {L"c"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(read_clipboard_lines(c.text), c.expected);
    }
}

// A label that began with a quote and a later one that ended with one (an
// inch mark) made one quoted cell of everything between, line ends and the
// lines between too, and the paste said nothing of the rows it joined. The
// reader now tells the lines of the text each cell took, numbered as an
// editor numbers them, so that a cell that took more than its own can be
// named.
TEST(ClipboardCells, EachCellTellsTheLinesOfTheTextItTook)
{
    struct Case
    {
        const char* why;
        std::wstring text;
        t_clipboard_line_spans expected;
    };
    const std::vector<Case> cases = {
        {"plain cells, a line each", L"p\tq\nr", {{{1, 1}, {1, 1}}, {{2, 2}}}},
        {"empty lines are counted though skipped", L"\n\np\n\n\nq", {{{3, 3}}, {{6, 6}}}},
        {"Windows line ends", L"p\r\n\r\nq\r\n", {{{1, 1}}, {{3, 3}}}},
        {"carriage returns alone", L"p\rq", {{{1, 1}}, {{2, 2}}}},
        {"a byte-order mark is no line",
         L"\xFEFF"
         L"p\nq",
         {{{1, 1}}, {{2, 2}}}},
        {"a label opening a quote that a later inch mark closes takes the line between",
         L"600\t300\t\"Top shelf\n400\t100\t2\tSide 3\"\n500\t200\tBack",
         {{{1, 1}, {1, 1}, {1, 2}}, {{3, 3}, {3, 3}, {3, 3}}}},
        {"the cells after a quoted cell on its last line", L"\"a\nb\"\tc\nd", {{{1, 2}, {2, 2}}, {{3, 3}}}},
        {"a quoted cell over two line ends", L"\"a\n\nb\"\nc", {{{1, 3}}, {{4, 4}}}},
        {"a quoted Windows line end is one line end", L"\"a\r\nb\"\tc\r\nd", {{{1, 2}, {2, 2}}, {{3, 3}}}},
        {"with line feeds a quoted carriage return is no line end", L"\"a\rb\"\nc", {{{1, 1}}, {{2, 2}}}},
        {"in a text of carriage returns a quoted one is", L"\"a\rb\"\rc", {{{1, 2}}, {{3, 3}}}},
        {"a quoted tab stays on its line", L"\"a\tb\"\tc\nd", {{{1, 1}, {1, 1}}, {{2, 2}}}},
        {"a quote left open takes no line", L"\"open\tx\nnext\ty", {{{1, 1}, {1, 1}}, {{2, 2}, {2, 2}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_clipboard_line_spans spans;
        read_clipboard_lines(c.text, &spans);
        EXPECT_EQ(spans, c.expected);
    }
}

// A reader left in the middle of a line goes on at the next line.
TEST(ClipboardCells, TheNextLineStartsPastWhatIsLeftOfTheLine)
{
    const std::wstring text = L"a\t\"b\nc\"\td\ne\tf";
    t_clipboard_cells reader(text);
    std::wstring cell = L"kept";
    EXPECT_FALSE(reader.next_cell(&cell)) << "no line before the first";
    EXPECT_EQ(cell, L"kept");
    ASSERT_TRUE(reader.next_line());
    ASSERT_TRUE(reader.next_cell(&cell));
    EXPECT_EQ(cell, L"a");
    ASSERT_TRUE(reader.next_line()) << "past the quoted line feed";
    ASSERT_TRUE(reader.next_cell(&cell));
    EXPECT_EQ(cell, L"e");
    ASSERT_TRUE(reader.next_cell(&cell));
    EXPECT_EQ(cell, L"f");
    EXPECT_FALSE(reader.next_cell(&cell));
    EXPECT_FALSE(reader.next_line());
}

// Rows of cells written as the clipboard holds them read back as the same
// rows, whatever their cells hold; only what the line format cannot hold
// goes: an empty last cell (a trailing tab adds none) and so a row of one
// empty cell.
TEST(ClipboardCells, WrittenRowsReadBackAsTheyWere)
{
    struct Case
    {
        const char* why;
        t_clipboard_lines rows;
        t_clipboard_lines expected;
    };
    const std::vector<Case> cases = {
        {"plain cells", {{L"300", L"200", L"door"}, {L"250", L"150", L"side"}}, {}},
        {"every character that needs quotes, in every place",
         {{L"\t", L"\n", L"\r", L"\"", L"\r\n"}, {L"\"a\"\tb", L"x\ny\rz", L"q\"\"", L"\"\t\"\n\""}},
         {}},
        {"a cell of quotes and blanks", {{L" \" ", L"\"\"\"", L"a"}}, {}},
        {"a single row whose cell holds a carriage return", {{L"a\rb", L"c"}}, {}},
        {"a single row whose cell holds a line feed", {{L"a\nb", L"c"}}, {}},
        {"an empty cell inside a row", {{L"a", L"", L"c"}}, {}},
        {"an empty last cell is left out", {{L"a", L"b", L""}}, {{L"a", L"b"}}},
        {"a row of one empty cell is no line", {{L"a"}, {L""}, {L"c"}}, {{L"a"}, {L"c"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const t_clipboard_lines& expected = c.expected.empty() ? c.rows : c.expected;
        EXPECT_EQ(read_clipboard_lines(written(c.rows)), expected);
    }
}

} // namespace
