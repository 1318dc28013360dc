// The bench's instance readers, its scaling and its best known figures on
// small made-up files. The layout checks it uses are tested with the tests'
// support library.

#include "bench/zarn/bench_instance.h"
#include "bench/zarn/best_known.h"
#include "bench/zarn/first_fit_decreasing.h"
#include "bench/zarn/scaled_instance.h"
#include "tests/support/nesting/outline_checks.h"
#include "tests/support/temp_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// The stream is a temporary, destroyed at the end of its statement; that flushes and closes the
// file before a reader gets the path. Opening it truncates, so a name can be written again with
// other text.
std::string write_temp(const std::string& name, const std::string& text)
{
    const std::string path = own_temp_path(name);
    std::ofstream(path) << text;
    return path;
}

TEST(BenchInstance, StripReaderClosesAndOrientsOutlines)
{
    // Clockwise, closed by repeating the first vertex: read counter-clockwise without it.
    const std::string path = write_temp(
        "strip.json", R"({"name":"s","strip_height":10.0,"items":[{"demand":3,"allowed_orientations":[0,180],
        "shape":{"type":"simple_polygon","data":[[0,0],[0,2],[4,2],[4,0],[0,0]]}}]})");
    t_nest_instance instance;
    std::string error;
    ASSERT_TRUE(read_nest_instance(path, instance, error)) << error;
    // The name comes from the file name, not from the JSON's own "name", which is "s" here.
    EXPECT_EQ(instance.name, "strip");
    ASSERT_EQ(instance.parts.size(), 1u);
    EXPECT_EQ(instance.parts[0].outline.size(), 4u);
    // The outline is a 4 x 2 rectangle, so its area is 8; dropping the repeated vertex must not
    // change it.
    EXPECT_NEAR(polyline_area(instance.parts[0].outline), 8.0, 1e-12);
    EXPECT_EQ(instance.copy_count(), 3);
    EXPECT_EQ(instance.parts[0].angles, (std::vector<double>{0.0, 180.0}));
    // The strip height of 10 becomes the sheet's width, as the strip runs along the length.
    EXPECT_NEAR(instance.sheet_width, 10.0, 1e-12);
    EXPECT_NEAR(instance.sheet_length, 12.0, 1e-12); // three copies by their longest side
}

TEST(BenchInstance, BadFilesGiveErrors)
{
    struct t_bad
    {
        const char* name;
        const char* text;
    };
    // Each text is broken in one way, named by its first field. The text_vertex case has a
    // coordinate that is a number in quotes, which must be refused rather than converted.
    const std::vector<t_bad> cases = {
        {"not_json", "{\"strip_height\": "},
        {"no_height", R"({"items":[{"demand":1,"shape":{"data":[[0,0],[1,0],[0,1]]}}]})"},
        {"zero_demand", R"({"strip_height":5,"items":[{"demand":0,"shape":{"data":[[0,0],[1,0],[0,1]]}}]})"},
        {"two_vertices", R"({"strip_height":5,"items":[{"demand":1,"shape":{"data":[[0,0],[1,0]]}}]})"},
        {"text_vertex",
         R"({"strip_height":5,"items":[{"demand":1,"shape":{"data":[[0,0],["1",0],[0,1]]}}]})"},
        {"bin_without_outline", R"({"bin_types":[{"elements":[]}],"item_types":[]})"},
    };
    for (const t_bad& c : cases)
    {
        t_nest_instance instance;
        std::string error;
        // The case name becomes the file name, so each case reads a file of its own.
        EXPECT_FALSE(read_nest_instance(write_temp(std::string(c.name) + ".json", c.text), instance, error))
            << c.name;
        EXPECT_NE(error, "") << c.name;
    }
    t_nest_instance instance;
    std::string error;
    // Nothing writes this path, so it stands for a file that can't be opened.
    EXPECT_FALSE(read_nest_instance(own_temp_path("missing.json"), instance, error));
}

TEST(BenchInstance, RectangularCsv)
{
    // Only the items path is handed to the reader. It finds the sheet by swapping the ending for
    // _bins.csv, so this file has to exist before the read.
    write_temp("r_bins.csv", "ID,WIDTH,HEIGHT\n0,250,200\n");
    const std::string items =
        write_temp("r_items.csv", "ID,WIDTH,HEIGHT,PROFIT\n0,10,20,200\n1,30,40,1200\n");
    t_rect_instance instance;
    std::string error;
    ASSERT_TRUE(read_rect_instance(items, instance, error)) << error;
    EXPECT_TRUE(instance.fill);
    // The WIDTH column is read as the length (x) and HEIGHT as the width (y), for the sheet and
    // for the pieces: 250,200 gives length 250 and width 200.
    EXPECT_EQ(instance.sheet_length, 250);
    EXPECT_EQ(instance.sheet_width, 200);
    ASSERT_EQ(instance.pieces.size(), 2u);
    EXPECT_EQ(instance.pieces[1].length, 30);
    EXPECT_EQ(instance.pieces[1].width, 40);
    EXPECT_EQ(instance.pieces[1].id, 1u);

    // Rows are counted from 1 with the header included: the header is row 1, the good piece row 2
    // and the piece with width -3 row 3, which the message must name.
    const std::string bad = write_temp("b_items.csv", "ID,WIDTH,HEIGHT\n0,10,20\n1,-3,4\n");
    write_temp("b_bins.csv", "ID,WIDTH,HEIGHT\n0,250,200\n");
    EXPECT_FALSE(read_rect_instance(bad, instance, error));
    EXPECT_NE(error.find("row 3"), std::string::npos) << error;
    // A header with no pieces under it is refused too; this name also lacks the _items ending.
    EXPECT_FALSE(read_rect_instance(write_temp("x.csv", "ID,WIDTH,HEIGHT\n"), instance, error));
}

TEST(BenchInstance, BarTextReadsCountLengthAndPieces)
{
    t_bar_instance instance;
    std::string error;
    // The numbers are the piece count, the bar length and then the lengths. Blanks and line ends
    // separate them alike: " 50" has a leading blank and "40 30" share a line.
    ASSERT_TRUE(read_bar_instance(write_temp("Small_bar.txt", "4\n100\n60\n 50\n40 30\n"), instance, error))
        << error;
    EXPECT_EQ("Small_bar", instance.name);
    EXPECT_EQ(100, instance.bar_length);
    EXPECT_EQ((std::vector<int32_t>{60, 50, 40, 30}), instance.lengths);
    // Traced on bars of 100: 60 opens the first bar, 50 does not fit the 40 left and opens the
    // second, 40 fills the first, and 30 goes into the second, leaving 20.
    EXPECT_EQ(2, first_fit_decreasing_bars(instance)) << "60 + 40 and 50 + 30";

    struct t_bad
    {
        const char* name;
        const char* text;
    };
    // The count must match the lengths exactly, so both 3 with two lengths and 1 with two lengths
    // fail. The last length does not even fit an int32_t, so it has to be refused before any
    // narrowing.
    const std::vector<t_bad> cases = {
        {"empty", ""},
        {"count only", "3\n"},
        {"a length missing", "3\n100\n10\n20\n"},
        {"a length too many", "1\n100\n10\n20\n"},
        {"a negative length", "2\n100\n10\n-20\n"},
        {"a decimal length", "2\n100\n10\n2.5\n"},
        {"a zero bar", "1\n0\n10\n"},
        {"a length past 2^30", "1\n100\n99999999999\n"},
    };
    for (const t_bad& c : cases)
    {
        EXPECT_FALSE(read_bar_instance(write_temp("bad_bar.txt", c.text), instance, error)) << c.name;
        EXPECT_NE(error, "") << c.name;
    }
    EXPECT_FALSE(read_bar_instance(own_temp_path("missing_bar.txt"), instance, error));
}

// Two part types: three 4 x 2 rectangles and one 1 x 5 one standing upright,
// so the strip needs 3 * 4 + 5 = 17 for one copy of the job.
const char* const k_two_type_strip =
    R"({"strip_height":10.0,"items":[
        {"demand":3,"shape":{"type":"simple_polygon","data":[[0,0],[4,0],[4,2],[0,2]]}},
        {"demand":1,"shape":{"type":"simple_polygon","data":[[0,0],[1,0],[1,5],[0,5]]}}]})";

// A 10 x 8 sheet and two item types of 2 and 3 copies: one sheet per copy.
const char* const k_two_type_bins = R"({"bin_types":[{"elements":[
        {"type":"LineSegment","start":{"x":0,"y":0}},{"type":"LineSegment","start":{"x":10,"y":0}},
        {"type":"LineSegment","start":{"x":10,"y":8}},{"type":"LineSegment","start":{"x":0,"y":8}}]}],
    "item_types":[
        {"copies":2,"shapes":[{"elements":[{"type":"LineSegment","start":{"x":0,"y":0}},
            {"type":"LineSegment","start":{"x":3,"y":0}},{"type":"LineSegment","start":{"x":0,"y":3}}]}]},
        {"copies":3,"shapes":[{"elements":[{"type":"LineSegment","start":{"x":0,"y":0}},
            {"type":"LineSegment","start":{"x":2,"y":0}},{"type":"LineSegment","start":{"x":2,"y":2}},
            {"type":"LineSegment","start":{"x":0,"y":2}}]}]}]})";

// A scaled strip used to keep the length of one copy of the job, so the
// engine ran out of strip and left parts unplaced.
TEST(BenchScale, StripGrowsWithTheCopiesBinsGetMoreSheets)
{
    // The copies, length, width and sheets are the values expected after scaling; text and scale
    // are the input.
    struct t_case
    {
        const char* why;
        const char* text;
        int32_t scale;
        std::vector<int32_t> copies;
        double length;
        double width;
        int32_t sheets;
    };
    // At scale 4 the strip needs 4 * (3 * 4 + 5) = 68. The bins hold 2 + 3 = 5 copies and so start
    // with 5 sheets; scale 3 makes that 15 while the sheet stays 10 x 8.
    const std::vector<t_case> cases = {
        {"scale 1 keeps the strip as read", k_two_type_strip, 1, {3, 1}, 17.0, 10.0, 1},
        {"scale 4: every copy still fits end to end", k_two_type_strip, 4, {12, 4}, 68.0, 10.0, 1},
        {"bins keep their size, one sheet per copy", k_two_type_bins, 3, {6, 9}, 10.0, 8.0, 15},
    };
    for (const t_case& c : cases)
    {
        // Adds the reason of the case to every failure message of this pass, as the checks below
        // print only values.
        SCOPED_TRACE(c.why);
        t_nest_instance instance;
        std::string error;
        ASSERT_TRUE(read_nest_instance(write_temp("scaled.json", c.text), instance, error)) << error;
        scale_nest_instance(instance, c.scale);
        std::vector<int32_t> copies;
        for (const t_bench_part& p : instance.parts)
            copies.push_back(p.copies);
        EXPECT_EQ(copies, c.copies);
        EXPECT_NEAR(instance.sheet_length, c.length, 1e-12);
        EXPECT_NEAR(instance.sheet_width, c.width, 1e-12);
        EXPECT_EQ(instance.sheet_count, c.sheets);
    }
}

// Scaling must repeat each entry in place, not append the whole list again: 60, 50, 40 becomes 60,
// 60, 50, 50, 40, 40. The bar and the sheet keep their size.
TEST(BenchScale, PiecesAndBarPiecesRepeatNextToEachOther)
{
    t_bar_instance bars;
    bars.bar_length = 100;
    bars.lengths = {60, 50, 40};
    scale_bar_instance(bars, 2);
    EXPECT_EQ((std::vector<int32_t>{60, 60, 50, 50, 40, 40}), bars.lengths);
    EXPECT_EQ(100, bars.bar_length);

    t_rect_instance sheet;
    sheet.sheet_length = 250;
    sheet.sheet_width = 200;
    // The third value is the id. Copies made by scaling keep it, so afterwards an id names a kind
    // of piece and not a single record.
    sheet.pieces = {{10, 20, 1}, {30, 40, 2}};
    scale_rect_instance(sheet, 3);
    std::vector<uint64_t> ids;
    for (const t_bench_rect& r : sheet.pieces)
        ids.push_back(r.id);
    EXPECT_EQ((std::vector<uint64_t>{1, 1, 1, 2, 2, 2}), ids);
    EXPECT_EQ(250, sheet.sheet_length);
}

// A scaled count compared with the figure of one copy of the job made a run
// look about K times worse than it was.
TEST(BenchBestKnown, CountsGrowWithTheScaleDensitiesAndAreasDoNot)
{
    // The value is the figure to compare a scaled run with, and times is the factor between it and
    // the published one: K for counts, 1 for figures that do not grow.
    struct t_case
    {
        const char* why;
        const char* name;
        int32_t scale;
        bool known;
        double value;
        int32_t times;
    };
    // The published counts behind these are 5, 23 and 48: 4 * 5 = 20, 2 * 23 = 46 and 3 * 48 =
    // 144. The density of fu and the area of gcut1 stay as published at scale 4, so their factor
    // is 1.
    const std::vector<t_case> cases = {
        {"nesting sheets: the copies of the best layouts", "irr-hand1", 4, true, 20.0, 4},
        {"rectangular sheets", "Class_01.2bp_60_1", 2, true, 46.0, 2},
        {"bars", "Falkenauer_u120_00", 3, true, 144.0, 3},
        {"a count at scale 1 is the published one", "irr-hand1", 1, true, 5.0, 1},
        {"strip density: copies end to end keep it", "fu", 4, true, 92.39, 1},
        {"fill area: unlimited copies of each piece already", "gcut1", 4, true, 56460.0, 1},
        {"no figure for an unknown instance", "made_up", 4, false, 0.0, 1},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const t_best_known best = best_known_for(c.name, c.scale);
        EXPECT_EQ(best.known, c.known);
        EXPECT_NEAR(best.value, c.value, 1e-9);
        EXPECT_EQ(best.times, c.times);
        // An unknown instance has no published figure to hold the value against; it is expected to
        // give 0 and a factor of 1.
        if (c.known)
        {
            EXPECT_NEAR(best.value, best.times * best.published, 1e-9);
        }
    }
}

} // namespace
