#include "project/job/parts_list.h"
#include "project/files/parts_text.h"
#include "project/job/stock_list.h"
#include "project/files/stock_text.h"
#include "project/files/text_field.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace
{

// The text imports, each with the list it reads into.
enum class t_text_import
{
    parts,
    parts_short,
    stock_short
};

const char* name_of(t_text_import import)
{
    switch (import)
    {
    case t_text_import::parts:
        return "parts";
    case t_text_import::parts_short:
        return "parts, short form";
    case t_text_import::stock_short:
        return "stock, short form";
    }
    return "";
}

// What an import gave: its result, its counts and every field of every
// record, as the list's XML rows hold them.
struct t_read
{
    int32_t result = 0;
    int32_t count = 0;
    int32_t left_out = 0;
    int32_t left_out_for_allowance = 0;
    std::string rows;

    std::string head() const
    {
        std::ostringstream out;
        out << "result " << result << ", " << count << " records, left out " << left_out << " and "
            << left_out_for_allowance;
        return out.str();
    }
    std::string text() const { return head() + "\n" + rows; }
};

template <typename List> t_read read_back(const List& list, int32_t result)
{
    pugi::xml_document doc;
    list.write_xml(doc.append_child("list"));
    std::ostringstream rows;
    doc.save(rows, "  ");
    return {result, list.count, list.rows_left_out, list.rows_left_out_for_allowance, rows.str()};
}

t_read imported(t_text_import import, const std::string& path)
{
    switch (import)
    {
    case t_text_import::parts:
    {
        t_parts_list parts;
        return read_back(parts, import_parts_text(parts, path.c_str(), ';'));
    }
    case t_text_import::parts_short:
    {
        t_parts_list parts;
        return read_back(parts, import_parts_text_short(parts, path.c_str(), ';'));
    }
    case t_text_import::stock_short:
    {
        t_stock_list stock;
        return read_back(stock, import_stock_text_short(stock, path.c_str(), ';'));
    }
    }
    return t_read();
}

// The import's reading of the file that holds text.
t_read imported_text(t_text_import import, const std::string& text)
{
    t_scratch_folder folder;
    const std::string path = folder.path("list.csv");
    EXPECT_TRUE(write_bytes(path, text));
    return imported(import, path);
}

// text with a carriage return put before every line feed.
std::string with_windows_line_ends(const std::string& text)
{
    std::string windows;
    for (char c : text)
    {
        if (c == '\n')
            windows += '\r';
        windows += c;
    }
    return windows;
}

// text without its last line end (a line feed, or a carriage return and a
// line feed).
std::string without_last_line_end(std::string text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

const std::string k_mark = "\xEF\xBB\xBF";

// A parts line of bytes bytes before its line feed, its label, the last
// column, making up the length.
std::string parts_line_of(size_t bytes)
{
    const std::string start = "1200;600;2;oak;1;";
    return start + std::string(bytes - start.size(), 'L') + "\n";
}

// The longest line the line buffer holds whole: its line feed fills it.
std::string line_filling_the_buffer()
{
    return parts_line_of(static_cast<size_t>(k_text_line_size) - 2);
}

// A file of record lines and what the import makes of it.
struct t_lines_case
{
    const char* why;
    t_text_import import;
    std::string lines; // each ending in a line feed
    const char* head;  // t_read::head of the import
    bool holds_carriage_return;
};

const std::vector<t_lines_case>& lines_cases()
{
    static const std::vector<t_lines_case> cases = {
        {"parts, the label last", t_text_import::parts, "1200;600;2;steel;1;door\n800;400;1;oak;0;side\n",
         "result 1, 2 records, left out 0 and 0", false},
        {"parts, the material last", t_text_import::parts, "1200;600;2;steel\n800;400;1;oak\n",
         "result 1, 2 records, left out 0 and 0", false},
        {"parts, the customer last, as older files of fifteen columns have it", t_text_import::parts,
         "1200;600;2;MDF;1;A;;;;;;;;;Smith\n800;400;1;MDF;1;B;;;;;;;;;Jones\n",
         "result 1, 2 records, left out 0 and 0", false},
        {"parts, a size last", t_text_import::parts, "1200;600\n800 1/2;400.5\n",
         "result 1, 2 records, left out 0 and 0", false},
        {"parts, a grinding last", t_text_import::parts, "1200;600;2;MDF;1;A;;;;;0;0;0;0 1/16\n",
         "result 1, 1 records, left out 0 and 0", false},
        {"parts, the colour last", t_text_import::parts, "1200;600;2;MDF;1;A;;;;;0;0;0;0;B;90.000000;1;255\n",
         "result 1, 1 records, left out 0 and 0", false},
        {"parts in the rectangular form: mark, header (left out), the customer last", t_text_import::parts,
         k_mark +
             "Length;Width;Quantity;Material;Texture;Label;Edge bands;Edge bands;Edge bands;Edge bands;"
             "Grinding;Grinding;Grinding;Grinding;Customer\n1200;600 1/2;2;MDF;-1;A;ABS;;;PVC;0.5;0;0;0;B\n",
         "result 1, 1 records, left out 1 and 0", false},
        {"parts in the linear form, the customer last", t_text_import::parts,
         "1200;2;600 1/2;MDF;A;45.000000;90.000000;Smith\n", "result 1, 1 records, left out 0 and 0", false},
        {"parts in the short form, the quantity last", t_text_import::parts_short,
         "1200;600;2\n600 1/2;300;1\n", "result 1, 2 records, left out 0 and 0", false},
        {"stock in the short form, the quantity last", t_text_import::stock_short,
         "2800;2070;3\n1200;600 1/2;1\n", "result 1, 2 records, left out 0 and 0", false},
        {"a short-form line of four fields ends both imports alike", t_text_import::stock_short,
         "2800;2070;3\n2800;2070;3;oak\n", "result 0, 1 records, left out 0 and 0", false},
        {"a line of four bytes is as short with its carriage return", t_text_import::parts,
         "1;2\n1200;600;2;oak\n", "result 1, 1 records, left out 0 and 0", false},
        {"a last line of four bytes is as long as five with its line feed", t_text_import::parts,
         "1200;600;2\n12;3\n", "result 1, 2 records, left out 0 and 0", false},
        {"a line that fills the read buffer up to its line end", t_text_import::parts,
         line_filling_the_buffer() + "800;400;1;ash\n", "result 1, 2 records, left out 0 and 0", false},
        {"the line that fills the read buffer last", t_text_import::parts,
         "800;400;1;ash\n" + line_filling_the_buffer(), "result 1, 2 records, left out 0 and 0", false},
        {"a carriage return inside the label stays", t_text_import::parts, "1200;600;2;steel;1;door\rframe\n",
         "result 1, 1 records, left out 0 and 0", true},
        {"a carriage return before a separator stays", t_text_import::parts, "1200;600;2;steel\r;1;door\n",
         "result 1, 1 records, left out 0 and 0", true},
    };
    return cases;
}

bool holds_carriage_return(const t_read& read)
{
    return read.rows.find('\r') != std::string::npos || read.rows.find("&#13;") != std::string::npos;
}

// Files written on Windows or by a spreadsheet end their lines in a carriage
// return and a line feed. The imports kept that carriage return in each
// line's last field: materials "steel\r" that matched no stock, labels and
// customers that carried it into the grid and the project. Each such file
// now reads into the same list, field for field, as the same file with line
// feeds, whichever column is last; a carriage return elsewhere in a line
// stays where it is.
TEST(TextImports, WindowsLineEndsReadAsTheSameFileWithLineFeeds)
{
    for (const t_lines_case& c : lines_cases())
    {
        SCOPED_TRACE(c.why);
        const t_read unix_read = imported_text(c.import, c.lines);
        const t_read windows_read = imported_text(c.import, with_windows_line_ends(c.lines));
        EXPECT_EQ(unix_read.head(), c.head);
        EXPECT_EQ(windows_read.text(), unix_read.text());
        EXPECT_EQ(holds_carriage_return(windows_read), c.holds_carriage_return);
    }
}

// A file whose last line had no line end lost that line's last field: an
// editor that writes none cost the last part its label or customer, and the
// short forms found too few fields there and failed after the rows before
// it. A file starting with a byte-order mark (a spreadsheet's UTF-8 CSV)
// left its first row out for a size that began with the mark. Each form of
// every file above now reads as the file with line feeds and no mark.
TEST(TextImports, ALastLineWithoutLineEndOrAByteOrderMarkReadsAsTheFileWithout)
{
    struct Variant
    {
        const char* why;
        std::string (*of)(const std::string& lines);
    };
    const std::vector<Variant> variants = {
        {"no line end after the last line", [](const std::string& l) { return without_last_line_end(l); }},
        {"Windows line ends, none after the last line",
         [](const std::string& l) { return without_last_line_end(with_windows_line_ends(l)); }},
        {"Windows line ends, a carriage return alone after the last line",
         [](const std::string& l)
         {
             const std::string windows = with_windows_line_ends(l);
             return windows.substr(0, windows.size() - 1);
         }},
        {"a byte-order mark", [](const std::string& l) { return k_mark + l; }},
        {"a byte-order mark, Windows line ends",
         [](const std::string& l) { return k_mark + with_windows_line_ends(l); }},
        {"a byte-order mark, no line end after the last line",
         [](const std::string& l) { return k_mark + without_last_line_end(l); }},
    };
    for (const t_lines_case& c : lines_cases())
    {
        SCOPED_TRACE(c.why);
        const t_read plain = imported_text(c.import, c.lines);
        EXPECT_EQ(plain.head(), c.head);
        for (const Variant& v : variants)
        {
            SCOPED_TRACE(v.why);
            EXPECT_EQ(imported_text(c.import, v.of(c.lines)).text(), plain.text());
        }
    }
}

// A line longer than the line buffer was read in pieces, each a line of its
// own: every further piece became a part or stock item of 0 x 0, quantity 1,
// uncounted (a size of a million digits gave 99 of them), and a long line of
// short rows gave rows cut at the pieces' edges. Such a line is now left out
// whole and counted; the lines around it read as without it, in every form,
// wherever the line stands and whatever its line end. A line that just fits
// the buffer reads whole.
TEST(TextImports, ALineTooLongForTheReaderIsLeftOutWholeAndCounted)
{
    const size_t piece = static_cast<size_t>(k_text_line_size) - 2;
    std::string rows_in_one_line;
    while (rows_in_one_line.size() <= 3 * piece)
        rows_in_one_line += "1200;600;1;";
    struct Long
    {
        const char* why;
        std::string line; // without its line end
    };
    const std::vector<Long> long_lines = {
        {"a size of a million digits", std::string(1000000, '7') + ";600;1"},
        {"short rows run together", rows_in_one_line},
        {"one byte more than fits", parts_line_of(piece + 1).substr(0, piece + 1)},
        {"a carriage return the last byte the buffer takes, the line going on",
         std::string(piece, '9') + "\r5"},
        {"letters", std::string(12000, 'x')},
        {"a NUL early in the line", std::string("12\0", 3) + std::string(piece, '5')},
    };
    const std::string before = "2800;2070;3\n";
    const std::string after = "1200;600 1/2;1\n";
    struct Place
    {
        const char* why;
        std::string (*file)(const std::string& before, const std::string& line, const std::string& after);
    };
    const std::vector<Place> places = {
        {"between good lines",
         [](const std::string& b, const std::string& l, const std::string& a) { return b + l + "\n" + a; }},
        {"between good lines, Windows line ends",
         [](const std::string& b, const std::string& l, const std::string& a)
         { return with_windows_line_ends(b) + l + "\r\n" + with_windows_line_ends(a); }},
        {"first, after a byte-order mark", [](const std::string& b, const std::string& l,
                                              const std::string& a) { return k_mark + l + "\n" + b + a; }},
        {"last, without line end",
         [](const std::string& b, const std::string& l, const std::string& a) { return b + a + l; }},
        {"last, with a line feed",
         [](const std::string& b, const std::string& l, const std::string& a) { return b + a + l + "\n"; }},
    };
    for (t_text_import import :
         {t_text_import::parts, t_text_import::parts_short, t_text_import::stock_short})
    {
        SCOPED_TRACE(name_of(import));
        const t_read without = imported_text(import, before + after);
        ASSERT_EQ(without.head(), "result 1, 2 records, left out 0 and 0");
        for (const Long& l : long_lines)
        {
            SCOPED_TRACE(l.why);
            for (const Place& p : places)
            {
                SCOPED_TRACE(p.why);
                const t_read with = imported_text(import, p.file(before, l.line, after));
                EXPECT_EQ(with.result, 1);
                EXPECT_EQ(with.count, 2);
                EXPECT_EQ(with.left_out, 1) << "the long line counted once, its pieces not at all";
                EXPECT_EQ(with.left_out_for_allowance, 0);
                EXPECT_EQ(with.rows, without.rows) << "the neighbours read as without the long line";
            }
        }
    }

    // The longest line that fits reads whole with every line end, also
    // when its carriage return is the last byte the buffer takes.
    const std::string fitting = line_filling_the_buffer();
    const std::string label(piece - std::string("1200;600;2;oak;1;").size(), 'L');
    for (const std::string& text : {before + fitting, before + with_windows_line_ends(fitting),
                                    before + without_last_line_end(fitting), k_mark + fitting + after})
    {
        const t_read read = imported_text(t_text_import::parts, text);
        EXPECT_EQ(read.head(), "result 1, 2 records, left out 0 and 0");
        EXPECT_NE(read.rows.find("<label>" + label + "</label>"), std::string::npos);
    }
}

} // namespace
