#include "project/files/parts_file.h"
#include "project/job/parts_list.h"
#include "project/files/stock_file.h"
#include "project/job/stock_list.h"

#include "project_fixture.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

TEST(PartsFile, WriteStoresItsResultInTheSavedByte)
{
    struct Case
    {
        const char* why;
        std::function<int32_t(t_parts_list&, const char*)> write;
    };
    const std::vector<Case> cases = {
        {"full rows", write_parts_file},
        {"rectangular rows", write_parts_file_rectangular},
        {"linear rows", write_parts_file_linear},
    };
    t_project_records project;
    fill_whole_project(project);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        project.parts.saved = 1;
        EXPECT_EQ(c.write(project.parts, folder.path("missing/parts.xml").c_str()), 0);
        EXPECT_EQ(project.parts.saved, 0) << "a failed save leaves the list unsaved";
        const std::string path = folder.path("parts.xml");
        EXPECT_EQ(c.write(project.parts, path.c_str()), 1);
        EXPECT_EQ(project.parts.saved, 1);

        t_parts_list read;
        ASSERT_EQ(read_parts_file(read, path.c_str()), 1);
        ASSERT_EQ(read.count, 2);
        EXPECT_STREQ(read.items[0].label.text, "first");
        EXPECT_STREQ(read.items[1].label.text, "second");
        EXPECT_TRUE(read.items[1].length.equals(project.parts.items[1].length, 0.0));
    }
}

TEST(PartsFile, FullRowsReadBackWithEveryField)
{
    t_project_records project;
    fill_whole_project(project);
    t_scratch_folder folder;
    const std::string path = folder.path("parts.xml");
    ASSERT_EQ(write_parts_file(project.parts, path.c_str()), 1);
    t_parts_list read;
    ASSERT_EQ(read_parts_file(read, path.c_str()), 1);
    ASSERT_EQ(read.count, project.parts.count);
    for (int32_t i = 0; i < read.count; ++i)
    {
        EXPECT_TRUE(read.items[i].same_except_quantity(project.parts.items[i]));
        EXPECT_EQ(read.items[i].quantity, project.parts.items[i].quantity);
        EXPECT_EQ(read.items[i].row_index, i);
    }
}

TEST(PartsFile, UnreadableFilesKeepTheList)
{
    struct Case
    {
        const char* why;
        const char* text;
        int32_t result;
        int32_t count_after;
    };
    const std::vector<Case> cases = {
        {"another root", "<stock><parts><row/></parts></stock>", 0, 1},
        {"no parts section", "<data><stock><row/></stock></data>", 0, 1},
        {"not well-formed", "<data><parts>", 0, 1},
        {"an empty parts section reads as an empty list", "<data><parts/></data>", 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string path = folder.path("parts.xml");
        ASSERT_TRUE(write_bytes(path, c.text));
        t_parts_list parts;
        parts.append(t_part());
        parts.saved = 0;
        EXPECT_EQ(read_parts_file(parts, path.c_str()), c.result);
        EXPECT_EQ(parts.count, c.count_after);
        EXPECT_EQ(parts.saved, 1) << "the parts reader marks the list saved whatever follows";
    }
}

TEST(StockFile, WriteReadAndTheSavedByte)
{
    t_project_records project;
    fill_whole_project(project);
    t_scratch_folder folder;
    EXPECT_EQ(write_stock_file(project.stock, folder.path("missing/stock.xml").c_str()), 0);
    EXPECT_EQ(project.stock.saved, 0);
    const std::string path = folder.path("stock.xml");
    EXPECT_EQ(write_stock_file(project.stock, path.c_str()), 1);
    EXPECT_EQ(project.stock.saved, 1);

    t_stock_list read;
    read.saved = 0;
    ASSERT_EQ(read_stock_file(read, path.c_str()), 1);
    EXPECT_EQ(read.saved, 0) << "the stock reader leaves the saved byte alone";
    ASSERT_EQ(read.count, project.stock.count);
    for (int32_t i = 0; i < read.count; ++i)
    {
        EXPECT_TRUE(read.items[i].same_except_quantity(project.stock.items[i]));
        EXPECT_EQ(read.items[i].quantity, project.stock.items[i].quantity);
    }

    const std::string parts_only = folder.path("parts.xml");
    ASSERT_TRUE(write_bytes(parts_only, "<data><parts/></data>"));
    EXPECT_EQ(read_stock_file(read, parts_only.c_str()), 0);
    EXPECT_EQ(read.count, project.stock.count) << "a file without stock keeps the list";
    EXPECT_EQ(read.saved, 0);

    for (auto write : {write_stock_file_rectangular, write_stock_file_linear})
    {
        t_stock_list other;
        ASSERT_EQ(write(project.stock, path.c_str()), 1);
        ASSERT_EQ(read_stock_file(other, path.c_str()), 1);
        ASSERT_EQ(other.count, 2);
        EXPECT_STREQ(other.items[1].label.text, "second");
    }
}

} // namespace

// A size element that is not a number once read as 0 (and a sheet part of
// length 0 became a bar item) or, with a zero denominator, as an infinite
// length that was saved back. Such a row is now left out of the list and
// counted; the rows after it keep their positions as row indices.
TEST(PartsFile, RowsWhoseSizeIsNoValidNumberAreLeftOutAndCounted)
{
    struct Case
    {
        const char* why;
        const char* row; // the middle row's size elements
    };
    const std::vector<Case> cases = {
        {"a length of nan", "<length>nan</length><width>40</width>"},
        {"a width with a zero denominator", "<length>60</length><width>5 1/0</width>"},
        {"the older form with a height that is no number", "<width>60</width><height>abc</height>"},
        {"an infinite length", "<length>-inf</length><width>40</width>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string rows =
            std::string("<row><length>10</length><width>20</width><label>first</label></row>") + "<row>" +
            c.row + "<label>bad</label></row>" +
            "<row><length>30</length><width>40</width><label>last</label></row>";
        const std::string parts_path = folder.path("parts.xml");
        ASSERT_TRUE(write_bytes(parts_path, "<data><parts>" + rows + "</parts></data>"));
        t_parts_list parts;
        ASSERT_EQ(read_parts_file(parts, parts_path.c_str()), 1);
        ASSERT_EQ(parts.count, 2);
        EXPECT_EQ(parts.rows_left_out, 1);
        EXPECT_STREQ(parts.items[1].label.text, "last");
        EXPECT_EQ(parts.items[1].row_index, 1);
        EXPECT_EQ(parts.items[1].length.to_double(), 30.0);

        const std::string stock_path = folder.path("stock.xml");
        ASSERT_TRUE(write_bytes(stock_path, "<data><stock>" + rows + "</stock></data>"));
        t_stock_list stock;
        ASSERT_EQ(read_stock_file(stock, stock_path.c_str()), 1);
        ASSERT_EQ(stock.count, 2);
        EXPECT_EQ(stock.rows_left_out, 1);
        EXPECT_STREQ(stock.items[0].label.text, "first");
        EXPECT_STREQ(stock.items[1].label.text, "last");

        // A clean read counts nothing.
        ASSERT_TRUE(write_bytes(parts_path,
                                "<data><parts><row><length>1</length><width>2</width></row></parts></data>"));
        ASSERT_EQ(read_parts_file(parts, parts_path.c_str()), 1);
        EXPECT_EQ(parts.rows_left_out, 0);
    }
}

// A trim or a grinding allowance that was not a number read as 0, so a stock
// sheet lost its trimmed edge and a part its grinding without a word.
TEST(PartsFile, RowsWhoseTrimOrGrindingIsNoValidNumberAreLeftOutAndCounted)
{
    struct Case
    {
        const char* why;
        const char* list;  // "parts" or "stock"
        const char* extra; // added to the middle row
        int32_t left_out;
    };
    const std::vector<Case> cases = {
        {"a stock trim of nan", "stock", "<trim><top_thick>nan</top_thick></trim>", 1},
        {"a stock trim with a zero denominator", "stock", "<trim><right_thick>5 1/0</right_thick></trim>", 1},
        {"an older stock trim that is no number", "stock", "<trim_left>abc</trim_left>", 1},
        {"a part grinding of inf", "parts", "<grinding><bottom_thick>inf</bottom_thick></grinding>", 1},
        {"valid trims are kept", "stock", "<trim><top_thick>5</top_thick><left_thick>1/2</left_thick></trim>",
         0},
        {"valid grinding is kept", "parts", "<grinding><top_thick>0.5</top_thick></grinding>", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string list = c.list;
        const std::string rows =
            std::string("<row><length>10</length><width>20</width><label>first</label></row>") +
            "<row><length>60</length><width>40</width>" + c.extra + "<label>middle</label></row>" +
            "<row><length>30</length><width>40</width><label>last</label></row>";
        const std::string path = folder.path((list + ".xml").c_str());
        ASSERT_TRUE(write_bytes(path, "<data><" + list + ">" + rows + "</" + list + "></data>"));
        if (list == "parts")
        {
            t_parts_list parts;
            ASSERT_EQ(read_parts_file(parts, path.c_str()), 1);
            EXPECT_EQ(parts.count, 3 - c.left_out);
            EXPECT_EQ(parts.rows_left_out, c.left_out);
            EXPECT_STREQ(parts.items[parts.count - 1].label.text, "last");
        }
        else
        {
            t_stock_list stock;
            ASSERT_EQ(read_stock_file(stock, path.c_str()), 1);
            EXPECT_EQ(stock.count, 3 - c.left_out);
            EXPECT_EQ(stock.rows_left_out, c.left_out);
            EXPECT_STREQ(stock.items[stock.count - 1].label.text, "last");
        }
    }
}
