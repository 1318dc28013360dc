/*
 * Checks how a rasterised part is placed on a rasterised sheet: the collision test at one offset,
 * the scan for the lowest and then leftmost fit, stamping a part into the sheet, and the distance
 * at which two parts clear each other. SetRows writes the grids directly as interval runs, so no
 * shape is rasterised. Intervals that only share an end point do not collide, which is why a sheet
 * is framed by the one-point runs at 0 and at its length. The first tests use layouts worked out
 * by hand; the later ones hold random layouts against a separate overlap check or a plainer
 * search.
 */
#include "grid_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{

// One offset of a part on a sheet with the expected verdict. The expected skips count only for a
// collision; for a fit they are placeholders.
struct CollisionCase
{
    const char* why;
    std::vector<Runs> sheet;
    std::vector<Runs> part;
    // Each node is {row, x} in the part's own coordinates, so at offset (dx, dy) it is looked up
    // on sheet row row + dy at x + dx.
    std::vector<TRasterNode> nodes;
    int32_t dx, dy;
    bool collides;
    // skip_x is the next dx to try, not a distance to add. skip_y of 1 means that no further
    // column of this row is worth trying, and skip_x is then 0.
    int32_t skip_x, skip_y;
};

TEST(GridFit, CollidesAt)
{
    // The border row leaves everything between 0 and 100 free; the island row also blocks 40 to
    // 60.
    const Runs border = {{0, 0}, {100, 100}};
    const Runs island = {{0, 0}, {40, 60}, {100, 100}};
    // A skip puts the colliding part interval at the end of the sheet interval it hit. With {20,
    // 30} at 15 the part covers 35 to 45 and hits {40, 60}, so the next offset is 60 - 20 = 40.
    // With {0, 5} and {30, 35} at 10 the second interval hits at 40, which gives 60 - 30 = 30.
    const std::vector<CollisionCase> cases = {
        {"touching the left border column fits", {border}, {{{0, 30}}}, {}, 0, 0, false, 0, 0},
        {"touching the right border column fits", {border}, {{{0, 30}}}, {}, 70, 0, false, 0, 0},
        {"one unit into the right border jumps past it", {border}, {{{0, 30}}}, {}, 71, 0, true, 100, 0},
        {"left of an island fits", {island}, {{{0, 30}}}, {}, 5, 0, false, 0, 0},
        {"overlapping an island skips to its end", {island}, {{{0, 30}}}, {}, 15, 0, true, 60, 0},
        {"touching an island's end fits", {island}, {{{0, 30}}}, {}, 60, 0, false, 0, 0},
        {"an empty sheet row blocks the row", {border, {}}, {{{0, 5}}, {{0, 5}}}, {}, 10, 0, true, 0, 1},
        {"a row above the sheet blocks", {border}, {{{0, 5}}, {{0, 5}}}, {}, 10, 0, true, 0, 1},
        {"the cursor is not reset between intervals of a row",
         {island},
         {{{0, 5}, {30, 35}}},
         {},
         10,
         0,
         true,
         30,
         0},
        {"a part row without intervals is not tested", {{}, island}, {{}, {{0, 30}}}, {}, 5, 0, false, 0, 0},
        {"a part row past the sheet's intervals blocks",
         {{{0, 0}, {50, 50}}},
         {{{0, 10}}},
         {},
         60,
         0,
         true,
         0,
         1},
        {"skips are relative to the part's own start", {island}, {{{20, 30}}}, {}, 15, 0, true, 40, 0},
        // Node pre-test: the part has more rows than nodes.
        {"a node on an occupied interval's end point is free",
         {island, island, island},
         {{{0, 1}}, {{0, 1}}, {{0, 1}}},
         {{1, 0}},
         60,
         0,
         false,
         0,
         0},
        {"a node one unit inside an interval collides",
         {island, island, island},
         {{{0, 1}}, {{0, 1}}, {{0, 1}}},
         {{1, 0}},
         59,
         0,
         true,
         60,
         0},
        {"a node on a one-unit right border column is free",
         {border, border, border},
         {{{0, 5}}, {{0, 5}}, {{0, 5}}},
         {{1, 5}},
         95,
         0,
         false,
         0,
         0},
        {"a node right of the sheet blocks the row",
         {border, border, border},
         {{{0, 5}}, {{0, 5}}, {{0, 5}}},
         {{1, 5}},
         96,
         0,
         true,
         0,
         1},
        {"a node on an empty sheet row blocks",
         {border, {}, border},
         {{{0, 1}}, {{0, 1}}, {{0, 1}}},
         {{1, 0}},
         5,
         0,
         true,
         0,
         1},
    };
    for (const auto& c : cases)
    {
        TRasterGrid sheet;
        TRasterGrid part;
        SetRows(sheet, 100, c.sheet);
        int32_t part_length = 0;
        // The part's length is the largest run end over all its rows, since the longest row need
        // not be the first.
        for (const auto& row : c.part)
            for (const auto& run : row)
                part_length = run.second > part_length ? run.second : part_length;
        SetRows(part, part_length, c.part);
        if (!c.nodes.empty())
            SetNodes(part, c.nodes);
        // No case expects -7, so a collision that leaves an output unwritten fails the comparison
        // below.
        int32_t skip_x = -7;
        int32_t skip_y = -7;
        const bool collides = TRasterGrid::CollidesAt(sheet, part, c.dx, c.dy, skip_x, skip_y);
        EXPECT_EQ(collides, c.collides) << c.why;
        if (collides && c.collides)
        {
            EXPECT_EQ(skip_x, c.skip_x) << c.why;
            EXPECT_EQ(skip_y, c.skip_y) << c.why;
            // A scan repeats the test at skip_x unless the row is given up, so a skip that did not
            // exceed dx would keep it on the same column forever.
            EXPECT_TRUE(skip_y == 1 || skip_x > c.dx) << c.why << ": a scan must always advance";
        }
    }
}

TEST(GridFit, FindLowestPositionUsesAndStoresItsHint)
{
    TRasterGrid sheet;
    // Row 0 is nearly full, so the first fit of a 2-row part of width 30 is on row 1.
    SetRows(sheet, 100,
            {{{0, 90}, {100, 100}}, {{0, 0}, {100, 100}}, {{0, 0}, {100, 100}}, {{0, 0}, {100, 100}}});
    TRasterGrid part;
    SetRows(part, 30, {{{0, 30}}, {{0, 30}}});

    // The limit is the highest row the part may start on: 4 sheet rows less 2 part rows. Row 0 has
    // only 90 to 100 free, too little for a width of 30.
    int32_t x = -1, y = -1, limit = 2;
    ASSERT_TRUE(TRasterGrid::FindLowestPosition(sheet, part, x, y, limit));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(limit, 1) << "later scans look no higher than the best row";
    // The position found is stored in the part as the place where its next scan starts.
    EXPECT_EQ(part.LowerBoundX, 0);
    EXPECT_EQ(part.LowerBoundY, 1);

    TRasterGrid::StampAt(sheet, part, x, y);
    EXPECT_EQ(RowRuns(sheet, 1), (Runs{{0, 30}, {100, 100}}));

    // The second copy resumes at the hint and moves on past the stamped part.
    limit = 2;
    // At the hint (0, 1) the part now overlaps the stamped {0, 30}. The skip leads to column 30,
    // where touching that end already counts as a fit.
    ASSERT_TRUE(TRasterGrid::FindLowestPosition(sheet, part, x, y, limit));
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 1);

    // Hint above the limit: nothing is searched and nothing changes.
    part.LowerBoundY = 2;
    part.LowerBoundX = 5;
    limit = 1;
    EXPECT_FALSE(TRasterGrid::FindLowestPosition(sheet, part, x, y, limit));
    EXPECT_EQ(limit, 1);
    EXPECT_EQ(part.LowerBoundX, 5);
}

TEST(GridFit, HintColumnAppliesOnlyToTheHintRow)
{
    TRasterGrid sheet;
    SetRows(sheet, 100, {{{0, 0}, {100, 100}}, {{0, 0}, {100, 100}}});
    TRasterGrid part;
    SetRows(part, 10, {{{0, 10}}});
    // Row 0 is free from column 0, but the hint puts row 0's start at column 50.
    part.LowerBoundY = 0;
    part.LowerBoundX = 50;
    int32_t x = 0, y = 0, limit = 1;
    ASSERT_TRUE(TRasterGrid::FindLowestPosition(sheet, part, x, y, limit));
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 0);

    // With the hint on row 0 but nothing fitting there any more, row 1 starts at column 0.
    TRasterGrid::StampAt(sheet, part, 0, 0);
    // Row 0 is now occupied from end to end, so the scan has to move up a row and must drop the
    // hint column on the way.
    SetRows(sheet, 100, {{{0, 100}}, {{0, 0}, {100, 100}}});
    part.LowerBoundY = 0;
    part.LowerBoundX = 50;
    limit = 1;
    ASSERT_TRUE(TRasterGrid::FindLowestPosition(sheet, part, x, y, limit));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
}

TEST(GridFit, FindPositionWithinStoresNothing)
{
    TRasterGrid sheet;
    // Row 0 is free only from 0 to 20, so a part of width 30 has to go to row 1.
    SetRows(sheet, 100, {{{0, 0}, {20, 100}}, {{0, 0}, {100, 100}}});
    TRasterGrid part;
    SetRows(part, 30, {{{0, 30}}});
    int32_t x = -1, y = -1;
    // 70 is the largest column allowed, the sheet's 100 less the part's 30, and 1 is the highest
    // row.
    ASSERT_TRUE(TRasterGrid::FindPositionWithin(sheet, part, 70, 1, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
    // The hints keep their unset value of -1, so such a search does not move the start of a later
    // FindLowestPosition.
    EXPECT_EQ(part.LowerBoundX, -1);
    EXPECT_EQ(part.LowerBoundY, -1);
    EXPECT_FALSE(TRasterGrid::FindPositionWithin(sheet, part, 70, 0, x, y)) << "row 0 has no room";
}

TEST(GridFit, StampStaysInsideTheSheet)
{
    TRasterGrid sheet;
    SetRows(sheet, 100, {{{0, 0}, {100, 100}}, {{0, 0}, {100, 100}}});
    TRasterGrid part;
    SetRows(part, 10, {{{0, 10}}, {{0, 10}}, {{0, 10}}});
    // At row offset -1 the part's row 0 falls below the sheet and is dropped, while its rows 1 and
    // 2 land on sheet rows 0 and 1. Without this clipping the stamp would index outside the rows.
    TRasterGrid::StampAt(sheet, part, 20, -1);
    EXPECT_EQ(AllRows(sheet),
              (std::vector<Runs>{{{0, 0}, {20, 30}, {100, 100}}, {{0, 0}, {20, 30}, {100, 100}}}));
}

TEST(GridFit, PairDistanceAndBuildPair)
{
    TRasterGrid a, b, pair;
    SetRows(a, 10, {{{0, 10}}});
    SetRows(b, 10, {{{0, 10}}});
    // The distance is the smallest shift of B to the right that clears A on the rows they share:
    // the largest difference between A's end and B's start, here 10 - 0. The last argument raises
    // B by that many rows.
    EXPECT_EQ(TRasterGrid::PairDistance(a, b, 0), 10);
    TRasterGrid::BuildPair(pair, a, b, 10, 0);
    EXPECT_EQ(AllRows(pair), (std::vector<Runs>{{{0, 20}}}));

    // A triangle-like part: B raised by one row nests against A's slope.
    SetRows(a, 10, {{{0, 10}}, {{0, 6}}, {{0, 2}}});
    SetRows(b, 10, {{{4, 10}}, {{8, 10}}});
    EXPECT_EQ(TRasterGrid::PairDistance(a, b, 1), 2) << "row 1 of A against row 0 of B: 6 - 4";
    // B is stored shifted by 2 and raised by one row. Its {4, 10} becomes {6, 12} and joins A's
    // {0, 6}, while {8, 10} becomes {10, 12} and stays apart from {0, 2}.
    TRasterGrid::BuildPair(pair, a, b, 2, 1);
    EXPECT_EQ(AllRows(pair), (std::vector<Runs>{{{0, 10}}, {{0, 12}}, {{0, 2}, {10, 12}}}));

    EXPECT_EQ(TRasterGrid::PairDistance(a, b, 3), 0) << "no common rows";
    SetRows(b, 10, {{{5, 10}}});
    EXPECT_EQ(TRasterGrid::PairDistance(a, b, 0), 5);
    SetRows(b, 10, {{{20, 30}}});
    // The raw difference is 10 - 20 = -10, which is held at 0.
    EXPECT_EQ(TRasterGrid::PairDistance(a, b, 0), 0) << "never negative";
}

// Fills a sheet with random parts by repeated lowest-position scans and checks
// the layout with a brute-force overlap test of the stamped rows.
TEST(GridFit, GreedyFillGivesAValidLayout)
{
    // The seed is fixed and the numbers are reduced with % rather than drawn from a library
    // distribution, so the same parts come up on every platform.
    std::mt19937 random(12345);
    const int32_t sheet_rows = 40;
    const int32_t sheet_length = 1000;
    TRasterGrid sheet;
    std::vector<Runs> sheet_rows_runs;
    for (int32_t r = 0; r < sheet_rows; r++)
    {
        Runs row = {{0, 0}, {sheet_length, sheet_length}};
        if (r >= 10 && r < 14)
            row = {{0, 0}, {400, 470}, {sheet_length, sheet_length}}; // a defect
        sheet_rows_runs.push_back(row);
    }
    SetRows(sheet, sheet_length, sheet_rows_runs);
    // Copied before the first stamp, so that the borders and the defect can be checked apart from
    // the parts placed later.
    const TRasterGrid empty_sheet(sheet);

    struct Placed
    {
        // Runs in the part's own coordinates; x and y are added only when the layout is checked.
        std::vector<Runs> rows;
        int32_t x, y;
    };
    std::vector<Placed> placed;
    for (int32_t attempt = 0; attempt < 200; attempt++)
    {
        const int32_t n = 1 + static_cast<int32_t>(random() % 6);
        std::vector<Runs> rows;
        int32_t width = 0;
        for (int32_t r = 0; r < n; r++)
        {
            // Starts run from 0 to 39 and lengths from 10 to 129, so no part is wider than 168.
            // Each row gets exactly one run, and the check below relies on that when it reads only
            // the first.
            const int32_t s = static_cast<int32_t>(random() % 40);
            const int32_t e = s + 10 + static_cast<int32_t>(random() % 120);
            rows.push_back({{s, e}});
            width = e > width ? e : width;
        }
        TRasterGrid part;
        SetRows(part, width, rows);
        // The limit keeps the part's top row on the sheet. It is set anew for every part because a
        // successful scan lowers it.
        int32_t x = 0, y = 0, limit = sheet_rows - n;
        if (TRasterGrid::FindLowestPosition(sheet, part, x, y, limit))
        {
            TRasterGrid::StampAt(sheet, part, x, y);
            placed.push_back({rows, x, y});
        }
    }
    // Parts that find no place are skipped, so without this floor a scan that finds nothing would
    // pass the checks below.
    ASSERT_GT(placed.size(), 20u);

    // Strict on both sides, as in the collision test: {0, 30} and {30, 60} may touch, and a
    // one-point border at 0 does not block a part that starts there.
    const auto overlaps = [](int32_t a0, int32_t a1, int32_t b0, int32_t b1) { return a1 > b0 && a0 < b1; };
    for (size_t i = 0; i < placed.size(); i++)
    {
        const Placed& p = placed[i];
        for (size_t r = 0; r < p.rows.size(); r++)
        {
            const int32_t t = p.y + static_cast<int32_t>(r);
            // Stops the test here, since the row number is used as an index into the empty sheet
            // just below.
            ASSERT_LT(t, sheet_rows) << "part " << i << " leaves the sheet";
            const int32_t s = p.rows[r][0].first + p.x;
            const int32_t e = p.rows[r][0].second + p.x;
            EXPECT_GE(s, 0) << "part " << i;
            EXPECT_LE(e, sheet_length) << "part " << i;
            for (const auto& blocked : RowRuns(empty_sheet, t))
                EXPECT_FALSE(overlaps(s, e, blocked.first, blocked.second)) << "part " << i << " on a defect";
            // Comparing only with earlier parts covers each pair once.
            for (size_t j = 0; j < i; j++)
            {
                const Placed& q = placed[j];
                // The row of the earlier part that lies on sheet row t; outside its height the two
                // parts cannot meet on this row.
                const int32_t qr = t - q.y;
                if (qr < 0 || qr >= static_cast<int32_t>(q.rows.size()))
                    continue;
                EXPECT_FALSE(overlaps(s, e, q.rows[qr][0].first + q.x, q.rows[qr][0].second + q.x))
                    << "parts " << j << " and " << i << " overlap on row " << t;
            }
        }
    }
}

// Brute force: the part at (dx, dy) collides when a used sheet row is empty or
// missing, when a part interval overlaps a sheet interval strictly, or when it
// starts at or right of the end of every sheet interval.
bool BruteCollides(const std::vector<Runs>& sheet, const std::vector<Runs>& part, int32_t dx, int32_t dy)
{
    for (size_t r = 0; r < part.size(); r++)
    {
        // A part row without runs needs no sheet row under it, so this comes before the test for a
        // missing or empty one.
        if (part[r].empty())
            continue;
        const int32_t t = static_cast<int32_t>(r) + dy;
        if (t < 0 || t >= static_cast<int32_t>(sheet.size()) || sheet[t].empty())
            return true;
        for (const auto& p : part[r])
        {
            const int32_t p0 = p.first + dx, p1 = p.second + dx;
            // Stays true only when every sheet interval ends at or left of the part interval's
            // start. With the closing run at the sheet's length, that means the part lies outside
            // on the right, where no overlap would reveal it.
            bool beyond = true;
            for (const auto& s : sheet[t])
            {
                if (s.second > p0 && s.first < p1)
                    return true;
                if (s.second > p0)
                    beyond = false;
            }
            if (beyond)
                return true;
        }
    }
    return false;
}

TEST(GridFit, ScanFindsTheLowestLeftmostFitOfABruteForceSearch)
{
    std::mt19937 random(4242);
    for (int32_t trial = 0; trial < 300; trial++)
    {
        const int32_t length = 60;
        std::vector<Runs> sheet_rows;
        const int32_t rows = 3 + static_cast<int32_t>(random() % 6);
        for (int32_t r = 0; r < rows; r++)
        {
            Runs row = {{0, 0}};
            int32_t x = 1 + static_cast<int32_t>(random() % 12);
            while (x < length - 4)
            {
                const int32_t e = x + static_cast<int32_t>(random() % 8);
                if (random() % 2)
                    row.emplace_back(x, e);
                // The next run starts at least two units past this one, drawn or not, so the
                // random runs never touch each other.
                x = e + 2 + static_cast<int32_t>(random() % 12);
            }
            row.emplace_back(length, length);
            // Such a row loses its borders too, and it then blocks every part row that has runs.
            if (random() % 15 == 0)
                row.clear(); // a row the sheet does not reach
            sheet_rows.push_back(row);
        }
        std::vector<Runs> part_rows;
        const int32_t part_height = 1 + static_cast<int32_t>(random() % 3);
        int32_t part_length = 0;
        for (int32_t r = 0; r < part_height; r++)
        {
            const int32_t s = static_cast<int32_t>(random() % 5);
            const int32_t e = s + 1 + static_cast<int32_t>(random() % 9);
            Runs row = {{s, e}};
            // The second run starts three units after the first, which leaves a gap that a narrow
            // sheet run can sit in. The last run is therefore also the rightmost, as the length
            // below assumes.
            if (random() % 3 == 0)
                row.emplace_back(e + 3, e + 5);
            part_length = std::max(part_length, row.back().second);
            part_rows.push_back(row);
        }
        TRasterGrid sheet, part;
        SetRows(sheet, length, sheet_rows);
        SetRows(part, part_length, part_rows);

        // An expected_y of -1 stands for no fit yet and also ends the loop over rows once a fit is
        // found.
        int32_t expected_x = 0, expected_y = -1;
        const int32_t limit = rows - part_height;
        for (int32_t y = 0; y <= limit && expected_y < 0; y++)
        {
            // Columns start at -1, where a scan with an unset hint starts as well: a part whose
            // runs begin at 1 fits there, flush against the border at 0. Going up the rows and
            // then right along the columns makes the first hit the lowest and leftmost.
            for (int32_t x = -1; x <= length - part_length; x++)
            {
                if (!BruteCollides(sheet_rows, part_rows, x, y))
                {
                    expected_x = x;
                    expected_y = y;
                    break;
                }
            }
        }
        // The scan gets its own copy of the limit because it writes to it.
        int32_t x = 0, y = 0, row_limit = limit;
        const bool found = TRasterGrid::FindLowestPosition(sheet, part, x, y, row_limit);
        ASSERT_EQ(found, expected_y >= 0) << "trial " << trial;
        if (found)
        {
            EXPECT_EQ(x, expected_x) << "trial " << trial;
            EXPECT_EQ(y, expected_y) << "trial " << trial;
        }
    }
}

// The scan resumes its walk along each sheet row where the last fit test on
// that row stopped, and tries the nodes from the lowest part row up; it must
// find what fit tests walking every row from its start find, with the
// outline-node pre-test in play (more part rows than nodes, in the shuffled
// order of an outline, some on one row) and hints left unset.
TEST(GridFit, ScanWithNodesFindsWhatFitTestsFromTheRowStartsFind)
{
    std::mt19937 random(977);
    for (int32_t trial = 0; trial < 300; trial++)
    {
        const int32_t length = 80;
        const int32_t rows = 6 + static_cast<int32_t>(random() % 8);
        std::vector<Runs> sheet_rows;
        for (int32_t r = 0; r < rows; r++)
        {
            Runs row = {{0, 0}};
            int32_t x = 1 + static_cast<int32_t>(random() % 10);
            while (x < length - 4)
            {
                const int32_t e = x + static_cast<int32_t>(random() % 6);
                if (random() % 3 != 0)
                    row.emplace_back(x, e);
                x = e + 2 + static_cast<int32_t>(random() % 9);
            }
            row.emplace_back(length, length);
            sheet_rows.push_back(row);
        }
        // Parts have 4 to 6 rows and sheets at least 6, so the limit is never negative.
        const int32_t part_height = 4 + static_cast<int32_t>(random() % 3);
        std::vector<Runs> part_rows;
        std::vector<TRasterNode> nodes;
        int32_t part_length = 0;
        for (int32_t r = 0; r < part_height; r++)
        {
            const int32_t s0 = static_cast<int32_t>(random() % 4);
            const int32_t e0 = s0 + 1 + static_cast<int32_t>(random() % 6);
            Runs row = {{s0, e0}};
            if (random() % 2)
                row.emplace_back(e0 + 2, e0 + 4 + static_cast<int32_t>(random() % 3));
            part_length = std::max(part_length, row.back().second);
            // The bottom and top rows always supply a node at their right end, so every part has
            // at least two.
            if (r == 0 || r == part_height - 1)
                nodes.push_back({r, row.back().second});
            part_rows.push_back(row);
        }
        // Stopping at one node fewer than there are rows keeps the pre-test in use. A part of 4
        // rows gets at most 3 nodes, and the bottom or top row may receive a second one, at its
        // left end.
        for (int32_t r = 0; r < part_height && static_cast<int32_t>(nodes.size()) < part_height - 1; r++)
        {
            if (random() % 2)
                nodes.push_back({r, part_rows[r].front().first});
        }
        std::shuffle(nodes.begin(), nodes.end(), random);
        TRasterGrid sheet, part;
        SetRows(sheet, length, sheet_rows);
        SetRows(part, part_length, part_rows);
        SetNodes(part, nodes);

        const int32_t limit = rows - part_height;
        // The last column at which the part's right end still lies on or before the right border.
        const int32_t x_limit = length - part_length;
        int32_t expected_x = 0, expected_y = -1;
        for (int32_t y = 0; y <= limit && expected_y < 0; y++)
        {
            // The loop has no step of its own: x moves only by the skips of CollidesAt, which
            // starts each sheet row afresh. This makes CollidesAt the reference here, unlike the
            // separate brute force of the test before.
            for (int32_t x = -1; x <= x_limit;)
            {
                int32_t skip_x = 0, skip_y = 0;
                if (!TRasterGrid::CollidesAt(sheet, part, x, y, skip_x, skip_y))
                {
                    expected_x = x;
                    expected_y = y;
                    break;
                }
                // Must be checked before skip_x is used: for a blocked row skip_x is 0, which
                // would send x back and repeat the row endlessly.
                if (skip_y >= 1)
                    break;
                x = skip_x;
            }
        }
        int32_t x = 0, y = 0, row_limit = limit;
        const bool found = TRasterGrid::FindLowestPosition(sheet, part, x, y, row_limit);
        ASSERT_EQ(found, expected_y >= 0) << "trial " << trial;
        if (found)
        {
            EXPECT_EQ(x, expected_x) << "trial " << trial;
            EXPECT_EQ(y, expected_y) << "trial " << trial;
        }
    }
}

} // namespace
