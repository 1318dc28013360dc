// The pieces the rasteriser sweeps a shape of many outlines with: the
// outlines taken per scan line, the ranks of the outline groups and the
// union of a line's groups.
#include "nesting/raster/contour_sweep.h"
#include "nesting/raster/group_union.h"
#include "nesting/raster/interval_list.h"

#include "interval_runs.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

// Each line takes the contours whose lines it lies in, in the order of rank
// and then of index, however the contours' ranges start.
TEST(ContourSweep, ALineTakesTheContoursReachingItInTheOrderOfTheirKeys)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> first, last, rank;   // rank empty: none given
        std::vector<std::vector<int32_t>> active; // per line from 0
    };
    const std::vector<Case> cases = {
        {"ranges that start late come in by index",
         {2, 0, 1},
         {3, 1, 3},
         {},
         {{1}, {1, 2}, {0, 2}, {0, 2}, {}}},
        {"ranks before indices: a later outline of a lower rank comes first",
         {0, 0, 0, 1},
         {2, 2, 2, 2},
         {0, 2, 1, 1},
         {{0, 2, 1}, {0, 2, 3, 1}, {0, 2, 3, 1}}},
        {"a range that ends before it starts is never taken; one of a single line is taken once",
         {1, 1, 0},
         {0, 1, 0},
         {},
         {{2}, {1}, {}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TContourSweep sweep;
        sweep.Reset(static_cast<int32_t>(c.first.size()), c.first.data(), c.last.data(),
                    c.rank.empty() ? nullptr : c.rank.data());
        for (size_t line = 0; line < c.active.size(); line++)
        {
            sweep.Advance(static_cast<int32_t>(line));
            const std::vector<int32_t> active(sweep.Active(), sweep.Active() + sweep.ActiveCount());
            EXPECT_EQ(active, c.active[line]) << "line " << line;
        }
    }
}

// Groups rank in the order the contours first name them, the outline's
// group first, whatever their numbers.
TEST(RasterGroups, GroupsRankInTheOrderTheContoursFirstNameThem)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> groups;
        std::vector<int32_t> ranks;
    };
    const std::vector<Case> cases = {
        {"the outline and its holes, then two islands", {0, 0, 5, 0, 3}, {0, 0, 1, 0, 2}},
        {"an island's hole joins its island's rank", {0, 9, 0, 9, 4, 4}, {0, 1, 0, 1, 2, 2}},
        {"numbers need not be small or rising", {0, 1000000, -7, 1000000}, {0, 1, 2, 1}},
        {"the outline alone", {0}, {0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::vector<int32_t> ranks;
        RankRasterGroups(c.groups, ranks);
        EXPECT_EQ(ranks, c.ranks);
    }
}

// The groups of a line join its row as each group's union one after
// another would join them, also where an interval was turned by rounding
// (start after end), which the one union would take otherwise.
TEST(RasterGroups, TheGroupsOfALineJoinItsRowAsOneUnionAfterAnotherWould)
{
    struct Case
    {
        const char* why;
        Runs first;              // the row as the line's first group left it
        std::vector<Runs> later; // the merged lists of the later groups
    };
    const std::vector<Case> cases = {
        {"islands beside the walls, in no order of x",
         {{0, 10}, {20, 30}, {40, 50}},
         {{{32, 35}}, {{12, 18}}, {{52, 60}}}},
        {"an island over a wall and one over its neighbour",
         {{0, 10}, {20, 30}},
         {{{8, 22}}, {{21, 40}}, {{5, 6}}}},
        {"touching ends join, a gap of one unit stays", {{0, 10}}, {{{10, 12}}, {{14, 15}}, {{13, 13}}}},
        {"a later group turned by rounding", {{0, 10}, {20, 30}}, {{{25, 24}}, {{11, 19}}, {{31, 35}}}},
        {"the first group turned by rounding", {{15, 14}, {20, 30}}, {{{12, 16}}, {{31, 31}}}},
        {"no group after the first", {{0, 10}}, {}},
        {"an empty first group", {}, {{{3, 4}}, {{1, 2}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TIntervalNodePool pool;
        TIntervalList expected;
        expected.pool = &pool;
        Fill(expected, c.first);
        TIntervalList row;
        row.pool = &pool;
        Fill(row, c.first);
        TGroupRowUnion gathered;
        gathered.Reserve(64, 8);
        gathered.Clear();
        gathered.NoteFirst(row);
        for (const Runs& group : c.later)
        {
            TIntervalList list;
            list.pool = &pool;
            Fill(list, group);
            expected.UnionShifted(list, 0);
            gathered.Add(list);
        }
        TIntervalList scratch;
        scratch.pool = &pool;
        gathered.UniteInto(row, scratch);
        EXPECT_EQ(Contents(row), Contents(expected));
        EXPECT_EQ(scratch.count, 0) << "the scratch list is left empty";
    }
}

} // namespace
