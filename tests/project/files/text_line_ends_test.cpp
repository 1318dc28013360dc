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

// Every field of every record an import gave, as the list's XML rows hold
// them, with the import's result and its counts of lines left out.
template <typename List> std::string read_back(const List& list, int32_t result)
{
    pugi::xml_document doc;
    list.write_xml(doc.append_child("list"));
    std::ostringstream out;
    out << "result " << result << ", " << list.count << " records, left out " << list.rows_left_out << " and "
        << list.rows_left_out_for_allowance << "\n";
    doc.save(out, "  ");
    return out.str();
}

std::string imported(t_text_import import, const std::string& path)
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
    return std::string();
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

// A parts line whose label, its last column, makes the line (line feed
// included) exactly fill the imports' line buffer.
std::string line_filling_the_buffer()
{
    const std::string start = "1200;600;2;oak;1;";
    return start + std::string(static_cast<size_t>(k_text_line_size) - 2 - start.size(), 'L') + "\n";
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
    struct Case
    {
        const char* why;
        t_text_import import;
        std::string lines; // with line feeds
        bool holds_carriage_return;
    };
    const std::string mark = "\xEF\xBB\xBF";
    const std::vector<Case> cases = {
        {"parts, the label last", t_text_import::parts, "1200;600;2;steel;1;door\n800;400;1;oak;0;side\n",
         false},
        {"parts, the material last", t_text_import::parts, "1200;600;2;steel\n800;400;1;oak\n", false},
        {"parts, the customer last, as older files of fifteen columns have it", t_text_import::parts,
         "1200;600;2;MDF;1;A;;;;;;;;;Smith\n800;400;1;MDF;1;B;;;;;;;;;Jones\n", false},
        {"parts, a size last", t_text_import::parts, "1200;600\n800 1/2;400.5\n", false},
        {"parts, a grinding last", t_text_import::parts, "1200;600;2;MDF;1;A;;;;;0;0;0;0 1/16\n", false},
        {"parts, the colour last", t_text_import::parts, "1200;600;2;MDF;1;A;;;;;0;0;0;0;B;90.000000;1;255\n",
         false},
        {"parts in the rectangular form: mark, header, the customer last", t_text_import::parts,
         mark +
             "Length;Width;Quantity;Material;Texture;Label;Edge bands;Edge bands;Edge bands;Edge bands;"
             "Grinding;Grinding;Grinding;Grinding;Customer\n1200;600 1/2;2;MDF;-1;A;ABS;;;PVC;0.5;0;0;0;B\n",
         false},
        {"parts in the linear form, the customer last", t_text_import::parts,
         "1200;2;600 1/2;MDF;A;45.000000;90.000000;Smith\n", false},
        {"parts in the short form, the quantity last", t_text_import::parts_short,
         "1200;600;2\n600 1/2;300;1\n", false},
        {"stock in the short form, the quantity last", t_text_import::stock_short,
         "2800;2070;3\n1200;600 1/2;1\n", false},
        {"a short-form line of four fields ends both imports alike", t_text_import::stock_short,
         "2800;2070;3\n2800;2070;3;oak\n", false},
        {"a line of four bytes is as short with its carriage return", t_text_import::parts,
         "1;2\n1200;600;2;oak\n", false},
        {"a line that fills the read buffer up to its line end", t_text_import::parts,
         line_filling_the_buffer() + "800;400;1;ash\n", false},
        {"a carriage return inside the label stays", t_text_import::parts, "1200;600;2;steel;1;door\rframe\n",
         true},
        {"a carriage return before a separator stays", t_text_import::parts, "1200;600;2;steel\r;1;door\n",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string unix_path = folder.path("line_feeds.csv");
        const std::string windows_path = folder.path("windows.csv");
        ASSERT_TRUE(write_bytes(unix_path, c.lines));
        ASSERT_TRUE(write_bytes(windows_path, with_windows_line_ends(c.lines)));
        const std::string unix_read = imported(c.import, unix_path);
        const std::string windows_read = imported(c.import, windows_path);
        EXPECT_EQ(windows_read, unix_read);
        EXPECT_EQ(windows_read.find(" 0 records"), std::string::npos) << "the case reads records";
        EXPECT_EQ(windows_read.find('\r') != std::string::npos ||
                      windows_read.find("&#13;") != std::string::npos,
                  c.holds_carriage_return);
    }
}

} // namespace
