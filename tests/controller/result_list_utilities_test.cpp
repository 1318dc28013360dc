/*
 * Checks the text export of results and the two operations that split and join equal rectangular
 * result records. Export tests write to a temporary file, read it back whole and compare the text,
 * or expect 0 when writing fails. List tests build records by hand and compare the quantities in
 * list order, so both the number of records and their order are verified without running an
 * engine.
 */
#include "controller/optimizer.h"

#include "controller_fixtures.h"
#include "geometry/list.h"
#include "project/results/sheet_result.h"
#include "texts/init_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

std::string read_file(const std::string& path)
{
    // Binary mode keeps line endings as they were written. A file that cannot be opened gives an
    // empty string, so a missing export shows up as a text mismatch.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file name in the test's own temporary folder.
std::string temporary_path(const char* name)
{
    // The process id keeps test programs running at the same time apart; within one program each
    // test must choose its own name.
    return testing::TempDir() + "controller_" + std::to_string(getpid()) + "_" + name;
}

// The quantities of the rectangular results in list order.
std::vector<int32_t> quantities(const t_optimizer& optimizer)
{
    std::vector<int32_t> out;
    for (t_list_node* node = optimizer.results_2d->head; node != nullptr; node = node->next)
        out.push_back(static_cast<const t_sheet_result*>(node->item)->quantity);
    return out;
}

} // namespace

TEST(ResultsText, EmptyResultsGiveTheTwoHeadLines)
{
    // The expected lines contain English captions, so the texts are loaded before the export.
    init_texts_english();
    t_optimizer optimizer;
    const std::string path = temporary_path("empty.txt");
    EXPECT_EQ(1, optimizer.export_results_text(path.c_str(), 0, 1, 1, 1));
    EXPECT_EQ("VERSION;2021.01.24.2;\nNumber of pieces;0;\n", read_file(path));
    std::remove(path.c_str());
}

TEST(ResultsText, EachSheetGetsANumberedCaptionAndItsBlock)
{
    init_texts_english();
    t_optimizer optimizer;
    const t_part part = make_part(300, 200, 1, "wood");
    optimizer.results_2d->append(new_layout(0, 2000, 1000, "wood", 2, part, {{0, 0, 0, 0}}, {}));
    // A record without pieces still gets its caption. The numbers follow the records, not the
    // sheets they stand for.
    optimizer.results_2d->append(new_layout(0, 2000, 1000, "wood", 1, part, {}, {}));
    const std::string path = temporary_path("two.txt");
    ASSERT_EQ(1, optimizer.export_results_text(path.c_str(), 0, 1, 0, 0));
    const std::string text = read_file(path);
    EXPECT_EQ(0u, text.find("VERSION;2021.01.24.2;\nNumber of pieces;2;\n\nSheet;1;\n"));
    EXPECT_NE(std::string::npos, text.find("\nSheet;2;\n"));
    std::remove(path.c_str());
}

TEST(ResultsText, FailsWhenTheFileCannotBeWritten)
{
    t_optimizer optimizer;
    struct Case
    {
        const char* why;
        std::string path;
    };
    // The first two paths fail when the file is opened. The last one opens normally and fails only
    // once data is written out, so checking the opening alone would not be enough.
    const Case cases[] = {
        {"a folder that does not exist", temporary_path("missing") + "/results.txt"},
        {"a folder in place of the file", testing::TempDir()},
        {"a device that is always full", "/dev/full"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(0, optimizer.export_results_text(c.path.c_str(), 0, 1, 1, 1)) << c.why;
}

TEST(ResultList, ExpandAndMergeRoundTrip)
{
    t_optimizer optimizer;
    const t_part part = make_part(300, 200, 1, "wood");
    const t_part other = make_part(400, 200, 1, "wood");
    optimizer.results_2d->append(new_layout(0, 2000, 1000, "wood", 3, part, {{0, 0, 0, 0}}, {}));
    optimizer.results_2d->append(new_layout(0, 2000, 1000, "wood", 1, other, {{0, 0, 0, 0}}, {}));
    optimizer.grouped_2d = 1;

    // Both operations return 1 when they changed the list and 0 when there was nothing to do. Here
    // 3 + 1 sheets become four records of quantity 1.
    EXPECT_EQ(1, optimizer.expand_identical_sheets());
    EXPECT_EQ(std::vector<int32_t>({1, 1, 1, 1}), quantities(optimizer));
    EXPECT_EQ(0, optimizer.grouped_2d);
    EXPECT_EQ(0, optimizer.expand_identical_sheets()) << "every quantity is already 1";

    EXPECT_EQ(1, optimizer.merge_identical_sheets());
    EXPECT_EQ(std::vector<int32_t>({3, 1}), quantities(optimizer));
    EXPECT_EQ(1, optimizer.grouped_2d);
    const t_sheet_result& first = *static_cast<const t_sheet_result*>(optimizer.results_2d->first_item());
    // Quantities alone would not show which part the first record holds, so the piece itself is
    // compared.
    EXPECT_TRUE(first.pieces[0].matches_part(part, 0, 0)) << "the order of the layouts is kept";

    EXPECT_EQ(0, optimizer.merge_identical_sheets()) << "nothing left to merge";
    EXPECT_EQ(std::vector<int32_t>({3, 1}), quantities(optimizer));
}

TEST(ResultList, MergingKeepsTheSheetsEveryRecordStandsFor)
{
    // Two equal layouts of 2 sheets each are 4 sheets to cut, not 3.
    t_optimizer optimizer;
    const t_part part = make_part(300, 200, 1, "wood");
    optimizer.results_2d->append(new_layout(0, 2000, 1000, "wood", 2, part, {{0, 0, 0, 0}}, {}));
    optimizer.results_2d->append(new_layout(0, 2000, 1000, "wood", 2, part, {{0, 0, 0, 0}}, {}));
    // The merged quantity is the sum of both records, 2 + 2 = 4; adding 1 for each further record
    // would lose a sheet.
    EXPECT_EQ(1, optimizer.merge_identical_sheets());
    EXPECT_EQ(std::vector<int32_t>({4}), quantities(optimizer));
}
