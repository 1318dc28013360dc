/*
 * Compares the statistics CSV writer's output byte for byte with expected text, built from small
 * in-memory tables. Options choose the blocks, the tables supply widths, labels and cells, and
 * write_to_text runs the writer on a temporary stream and returns what it wrote. The expected
 * files are joined from a byte-order mark and one constant per block, so a change in layout is
 * made in one place. The last test saves to real paths and checks that failures are reported and
 * an old file survives them.
 */
#include "zarn2/dialogs/statistics_csv.h"

#include "project/settings/statistics_print_options.h"
#include "texts/init_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A table made on the spot: widths and labels per column, a label and cells
// per row.
struct FakeTable : t_statistics_csv_table
{
    // The counts come from widths and row_labels, so labels and each row of cells must be as long
    // as widths, and cells as long as row_labels. The accessors index without a range check.
    std::vector<int32_t> widths;
    std::vector<std::string> labels;
    std::vector<std::string> row_labels;
    std::vector<std::vector<std::string>> cells;

    int32_t column_count() const override { return static_cast<int32_t>(widths.size()); }
    int32_t column_width(int32_t column) const override { return widths[column]; }
    std::string column_label(int32_t column) const override { return labels[column]; }
    int32_t row_count() const override { return static_cast<int32_t>(row_labels.size()); }
    std::string row_label(int32_t row) const override { return row_labels[row]; }
    std::string cell_text(int32_t row, int32_t column) const override { return cells[row][column]; }
};

// Gives every column the width 65. Any width above 0 makes a column visible to the writer, so a
// test hides one by setting its width back to 0.
FakeTable empty_table(const std::vector<std::string>& labels)
{
    FakeTable t;
    t.labels = labels;
    t.widths.assign(labels.size(), 65);
    return t;
}

// The window's tables before any run: the list tables without rows, Other
// statistics with its eight named rows.
struct EmptyStatistics
{
    FakeTable parts = empty_table({"Shape", "Length", "Width", "Quantity", "Material", "Rotation",
                                   "Mirroring", "Label", "Customer", "Color"});
    FakeTable sheets =
        empty_table({"Shape", "Length", "Width", "Quantity", "Material", "Label", "Price", "Priority"});
    FakeTable cuts = empty_table({"Length", "Width", "Quantity", "Material", "Label", "Cuts"});
    FakeTable reused = empty_table({"Length", "Width", "Quantity", "Material"});
    FakeTable scrap = empty_table({"Length", "Width", "Quantity", "Material"});
    FakeTable materials = empty_table({"Material", "Total used area", "Reused waste", "Disposed scrap",
                                       "Area of utilized sheets", "The length of the cut", "Price",
                                       "Number of utilized parts"});
    FakeTable misc = empty_table({"Value"});

    EmptyStatistics()
    {
        // Position 6 counts from 0: Shape, Length, Width, Quantity, Material, Rotation, Mirroring.
        // The column keeps its label, yet the expected parts header goes from Rotation straight to
        // Label.
        parts.widths[6] = 0;  // Mirroring hidden
        sheets.widths[7] = 0; // Priority hidden
        misc.row_labels = {"Total used area",          "All reused waste",      "All discarded scrap",
                           "Area of utilized sheets",  "The length of the cut", "Price",
                           "Number of utilized parts", "Running time"};
        // One row per label above, each with a single cell. Empty cells are kept apart from "0"
        // because they give a different line, ";;" in place of ";0;".
        misc.cells = {{"0"}, {""}, {""}, {"0"}, {"0"}, {"0"}, {"0"}, {"0s"}};
    }
    // Returns pointers to the members, so this object must outlive the result. The order is the
    // one in which the writer's structure declares its tables; tables with like columns could be
    // swapped here without a compile error.
    t_statistics_csv_tables tables() const
    {
        return {&parts, &sheets, &cuts, &reused, &scrap, &materials, &misc};
    }
};

// The three bytes that mark a file as UTF-8. They are expected once at the start, even when no
// block is chosen.
const std::string k_bom = "\xEF\xBB\xBF";
// The "#" heads the column of row labels. Every field, the last one included, is followed by the
// separator, hence the ";" before the line end.
const std::string k_parts_header = "#;Shape;Length;Width;Quantity;Material;Rotation;Label;Customer;Color;\n";
const std::string k_sheets_header = "#;Shape;Length;Width;Quantity;Material;Label;Price;\n";
const std::string k_cuts_header = "#;Length;Width;Quantity;Material;Label;Cuts;\n";
// Serves both the reused waste and the disposed scrap, whose tables have the same four columns.
const std::string k_waste_header = "#;Length;Width;Quantity;Material;\n";
const std::string k_materials_header =
    "#;Material;Total used area;Reused waste;Disposed scrap;Area of utilized "
    "sheets;The length of the cut;Price;Number of utilized parts;\n";
const std::string k_misc_block = "#;Value;\n"
                                 "Total used area;0;\n"
                                 "All reused waste;;\n"
                                 "All discarded scrap;;\n"
                                 "Area of utilized sheets;0;\n"
                                 "The length of the cut;0;\n"
                                 "Price;0;\n"
                                 "Number of utilized parts;0;\n"
                                 "Running time;0s;\n";

// Returns the written bytes whether or not the writer reports success, and puts its result in ok.
// The stream must be rewound between writing and reading, both to start at the first byte and
// because C requires a reposition when an update stream changes direction.
std::string write_to_text(const t_statistics_csv_tables& tables, const t_statistics_print_options& options,
                          bool* ok)
{
    FILE* file = std::tmpfile();
    *ok = write_statistics_csv(file, tables, options, ';');
    std::rewind(file);
    std::string bytes;
    // An int and not a char, so that the byte 0xFF remains distinct from EOF.
    int c = 0;
    while ((c = std::fgetc(file)) != EOF)
        bytes.push_back(static_cast<char>(c));
    std::fclose(file);
    return bytes;
}

// Gives a known starting point: with 0, a test can switch on single blocks and be sure that the
// defaults add no others.
t_statistics_print_options all_flags(uint8_t value)
{
    t_statistics_print_options o;
    o.title = o.edge_bands = o.extra_components = o.utilized_parts = o.utilized_stock = o.garbage_waste =
        o.reused_waste = o.materials = o.cuts = o.misc = o.summary = o.price = value;
    return o;
}

// Loads the English texts before each test, since the expected block titles are English.
class StatisticsCsv : public testing::Test
{
  protected:
    void SetUp() override { init_texts_english(); }
};

// Each case pairs a set of flags with the complete file expected for it. A block is an optional
// title, a header and its rows, then an empty line, except that Other statistics ends the file
// without one.
TEST_F(StatisticsCsv, BlocksFollowTheChosenFlagsInFileOrder)
{
    struct Case
    {
        const char* why;
        t_statistics_print_options options;
        std::string bytes;
    };
    // Starts from the default options, where the tables are on and the title is off, so this case
    // differs from the first one by its titles alone.
    t_statistics_print_options titled;
    titled.title = 1;
    t_statistics_print_options without_misc;
    without_misc.misc = 0;
    t_statistics_print_options only_materials = all_flags(0);
    only_materials.materials = 1;
    t_statistics_print_options scrap_and_misc = all_flags(0);
    scrap_and_misc.garbage_waste = 1;
    scrap_and_misc.misc = 1;
    t_statistics_print_options materials_and_misc = all_flags(0);
    materials_and_misc.materials = 1;
    materials_and_misc.misc = 1;
    t_statistics_print_options scrap_and_materials = all_flags(0);
    scrap_and_materials.garbage_waste = 1;
    scrap_and_materials.materials = 1;
    const std::vector<Case> cases = {
        {"default options: every table without title, Other statistics last without an empty line after it",
         t_statistics_print_options(),
         k_bom + k_parts_header + "\n" + k_sheets_header + "\n" + k_cuts_header + "\n" + k_waste_header +
             "\n" + k_waste_header + "\n" + k_materials_header + "\n" + k_misc_block},
        {"every flag 0: only the byte-order mark", all_flags(0), k_bom},
        {"the materials flag alone writes the materials table", only_materials,
         k_bom + k_materials_header + "\n"},
        {"titles name the tables without the page suffix, the materials as their page", titled,
         k_bom + "Utilized parts\n" + k_parts_header + "\n" + "Utilized sheets\n" + k_sheets_header + "\n" +
             "Cuts\n" + k_cuts_header + "\n" + "Reused waste\n" + k_waste_header + "\n" + "Disposed scrap\n" +
             k_waste_header + "\n" + "Statistics for each type of material\n" + k_materials_header + "\n" +
             "Other statistics\n" + k_misc_block},
        {"without Other statistics the file ends with the last block's empty line", without_misc,
         k_bom + k_parts_header + "\n" + k_sheets_header + "\n" + k_cuts_header + "\n" + k_waste_header +
             "\n" + k_waste_header + "\n" + k_materials_header + "\n"},
        {"the materials come before Other statistics, which stays last", materials_and_misc,
         k_bom + k_materials_header + "\n" + k_misc_block},
        {"the materials come after the disposed scrap", scrap_and_materials,
         k_bom + k_waste_header + "\n" + k_materials_header + "\n"},
        {"disposed scrap comes before Other statistics", scrap_and_misc,
         k_bom + k_waste_header + "\n" + k_misc_block},
    };
    const EmptyStatistics statistics;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        bool ok = false;
        // The call fills ok before the next line reads it. Comparing whole files also catches a
        // surplus block or empty line, which a search for single lines would miss.
        EXPECT_EQ(write_to_text(statistics.tables(), c.options, &ok), c.bytes);
        EXPECT_TRUE(ok);
    }
}

TEST_F(StatisticsCsv, CellsAreTrimmedAndQuotedLabelsAreNot)
{
    struct Case
    {
        const char* why;
        std::string cell;
        std::string field;
    };
    // Trailing white space is removed before the test for quotes. The text ending in a line feed
    // shows the order: tested first, that line feed would have put the whole field in quotes.
    const std::vector<Case> cases = {
        {"a separator inside is quoted", "a;b", "\"a;b\""},
        {"a double quote is doubled inside quotes", "x\"y", "\"x\"\"y\""},
        {"a line feed inside is quoted", "1\n2", "\"1\n2\""},
        {"a carriage return inside is quoted", "1\r2", "\"1\r2\""},
        {"a leading 0 does not spare the quotes", "0;5", "\"0;5\""},
        {"trailing blanks are dropped", "2000   ", "2000"},
        {"trailing blanks go before the quoting test", "(0#600#2000#600)\n", "(0#600#2000#600)"},
        {"leading blanks stay", "  x", "  x"},
        {"an empty cell is an empty field", "", ""},
        {"a cell of blanks is an empty field", "   ", ""},
        {"a comma is no separator here", "1,5", "1,5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        FakeTable table;
        table.widths = {65, 65};
        // The blank after a;b and those after the row label 1 are missing from the expected
        // output, so labels lose trailing blanks too; the separator inside the label is written as
        // it is.
        table.labels = {"a;b ", "B"};
        table.row_labels = {"1  "};
        table.cells = {{c.cell, "end"}};
        // Just the first table is given. The others may be null because their flags are 0, so the
        // writer has no need to read them.
        const t_statistics_csv_tables tables = {&table, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        t_statistics_print_options options = all_flags(0);
        options.utilized_parts = 1;
        bool ok = false;
        EXPECT_EQ(write_to_text(tables, options, &ok), k_bom + "#;a;b;B;\n1;" + c.field + ";end;\n\n");
    }
}

TEST_F(StatisticsCsv, OnlyColumnsWithAWidthAreWritten)
{
    FakeTable table;
    // A width of 1 is enough to be written, 0 is not. The second row checks that hidden text
    // leaves no trace: its "x" disappears, and the two empty visible cells give 2;;;.
    table.widths = {0, 1, 0, 65};
    table.labels = {"Hidden", "Narrow", "Gone", "Wide"};
    table.row_labels = {"1", "2"};
    table.cells = {{"h", "n", "g", "w"}, {"", "", "x", ""}};
    const t_statistics_csv_tables tables = {nullptr, nullptr, &table, nullptr, nullptr, nullptr, nullptr};
    t_statistics_print_options options = all_flags(0);
    options.cuts = 1;
    bool ok = false;
    EXPECT_EQ(write_to_text(tables, options, &ok), k_bom + "#;Narrow;Wide;\n1;n;w;\n2;;;\n\n");
}

// Adds a temporary folder of its own to each test that needs real files, on top of the English
// texts.
class StatisticsCsvFile : public StatisticsCsv
{
  protected:
    void SetUp() override
    {
        // Must be called by hand, as this override replaces the base version and the texts would
        // otherwise not be loaded.
        StatisticsCsv::SetUp();
        // A writable array, because mkdtemp replaces the six X characters in place with the name
        // it has chosen.
        char pattern[] = "/tmp/zarn_statistics_csv_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // The files go first, since rmdir removes only an empty folder. Removing a file that a
        // test did not create merely fails, and the result is ignored.
        std::remove((folder + "/old.csv").c_str());
        std::remove((folder + "/new.csv").c_str());
        rmdir(folder.c_str());
    }
    static std::string read_file(const std::string& path)
    {
        // Binary mode keeps the bytes as they are for an exact comparison with the writer's
        // output.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::string folder;
};

// First saves once with success and compares the file with write_to_text, so the later failures
// cannot come from the tables or options, which stay the same.
TEST_F(StatisticsCsvFile, SaveReportsEveryFailureAndKeepsTheOldFile)
{
    const EmptyStatistics statistics;
    const t_statistics_print_options options;
    const std::string path = folder + "/new.csv";
    ASSERT_TRUE(save_statistics_csv(path.c_str(), statistics.tables(), options, ';'));
    bool ok = false;
    EXPECT_EQ(read_file(path), write_to_text(statistics.tables(), options, &ok));

    struct Case
    {
        const char* why;
        std::string path;
    };
    const std::vector<Case> failures = {
        {"a missing folder", folder + "/missing/s.csv"},
        {"a folder at the path", folder},
        {"an empty path", ""},
        {"a full disk once the file is open", "/dev/full"},
    };
    // The cases fail at different stages: some paths cannot be opened as a file, whereas /dev/full
    // opens and refuses the data. As stdio buffers its output, that error may appear only at the
    // flush or close, so those results count as well.
    for (const Case& c : failures)
    {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(save_statistics_csv(c.path.c_str(), statistics.tables(), options, ';'));
    }

    // A file that cannot be replaced stays byte for byte.
    const std::string old_path = folder + "/old.csv";
    {
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // the save is tried.
        std::ofstream(old_path) << "kept";
    }
    // Takes away write permission from the folder, not from the file, which blocks creating or
    // renaming entries in it. The permission is restored right after the save so that TearDown can
    // delete the files.
    chmod(folder.c_str(), 0500);
    const bool saved = save_statistics_csv(old_path.c_str(), statistics.tables(), options, ';');
    chmod(folder.c_str(), 0700);
    // Root is not bound by these permission bits, so the save may succeed there, and the failure
    // is required of other users only.
    if (geteuid() != 0)
    {
        EXPECT_FALSE(saved);
    }
    // Allows two outcomes and no mixture: after a success the file equals new.csv, which was saved
    // from the same data, and after a failure it still reads "kept".
    EXPECT_EQ(read_file(old_path), saved ? read_file(path) : std::string("kept"));
}

} // namespace
