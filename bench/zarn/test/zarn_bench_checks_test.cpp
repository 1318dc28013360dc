// The bench's instance readers on small made-up files. The layout checks it
// uses are tested with the tests' support library.

#include "bench/zarn/bench_instance.h"
#include "bench/zarn/first_fit_decreasing.h"
#include "tests/support/nesting/outline_checks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

std::string write_temp(const std::string& name, const std::string& text)
{
    const std::string path = ::testing::TempDir() + name;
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
    EXPECT_EQ(instance.name, "strip");
    ASSERT_EQ(instance.parts.size(), 1u);
    EXPECT_EQ(instance.parts[0].outline.size(), 4u);
    EXPECT_NEAR(polyline_area(instance.parts[0].outline), 8.0, 1e-12);
    EXPECT_EQ(instance.copy_count(), 3);
    EXPECT_EQ(instance.parts[0].angles, (std::vector<double>{0.0, 180.0}));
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
        EXPECT_FALSE(read_nest_instance(write_temp(std::string(c.name) + ".json", c.text), instance, error))
            << c.name;
        EXPECT_NE(error, "") << c.name;
    }
    t_nest_instance instance;
    std::string error;
    EXPECT_FALSE(read_nest_instance(::testing::TempDir() + "missing.json", instance, error));
}

TEST(BenchInstance, RectangularCsv)
{
    write_temp("r_bins.csv", "ID,WIDTH,HEIGHT\n0,250,200\n");
    const std::string items =
        write_temp("r_items.csv", "ID,WIDTH,HEIGHT,PROFIT\n0,10,20,200\n1,30,40,1200\n");
    t_rect_instance instance;
    std::string error;
    ASSERT_TRUE(read_rect_instance(items, instance, error)) << error;
    EXPECT_TRUE(instance.fill);
    EXPECT_EQ(instance.sheet_length, 250);
    EXPECT_EQ(instance.sheet_width, 200);
    ASSERT_EQ(instance.pieces.size(), 2u);
    EXPECT_EQ(instance.pieces[1].length, 30);
    EXPECT_EQ(instance.pieces[1].width, 40);
    EXPECT_EQ(instance.pieces[1].id, 1u);

    const std::string bad = write_temp("b_items.csv", "ID,WIDTH,HEIGHT\n0,10,20\n1,-3,4\n");
    write_temp("b_bins.csv", "ID,WIDTH,HEIGHT\n0,250,200\n");
    EXPECT_FALSE(read_rect_instance(bad, instance, error));
    EXPECT_NE(error.find("row 3"), std::string::npos) << error;
    EXPECT_FALSE(read_rect_instance(write_temp("x.csv", "ID,WIDTH,HEIGHT\n"), instance, error));
}

TEST(BenchInstance, BarTextReadsCountLengthAndPieces)
{
    t_bar_instance instance;
    std::string error;
    ASSERT_TRUE(read_bar_instance(write_temp("Small_bar.txt", "4\n100\n60\n 50\n40 30\n"), instance, error))
        << error;
    EXPECT_EQ("Small_bar", instance.name);
    EXPECT_EQ(100, instance.bar_length);
    EXPECT_EQ((std::vector<int32_t>{60, 50, 40, 30}), instance.lengths);
    EXPECT_EQ(2, first_fit_decreasing_bars(instance)) << "60 + 40 and 50 + 30";

    struct t_bad
    {
        const char* name;
        const char* text;
    };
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
    EXPECT_FALSE(read_bar_instance(::testing::TempDir() + "missing_bar.txt", instance, error));
}

} // namespace
