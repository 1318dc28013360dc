// The free rectangles of follow-contour layouts: the builder against a plain
// scan of every grid cell against every piece, and the validity of what it
// builds (inside the area, clear of the pieces by the cutter thickness).
#include "rectangular/search/contour_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "rectangular/search/tausworthe_random.h"
#include "tests/rectangular/contour_checks.h"
#include "tests/rectangular/contour_layouts.h"
#include "tests/rectangular/layout_test_support.h"
#include "tests/rectangular/stop_looks.h"
#include "tests/support/rectangular/layout_checks.h"

namespace
{

// The free rectangles by the plain scan: the grid of the pieces' edges moved
// out by c; a cell is free when no piece grown by c on every side shares
// area with it; runs of free cells of a column, then the merge along x of
// equal runs, then the cutter gaps pair by pair over every ordered pair of
// rectangles, then the empty ones dropped.
std::vector<TWasteRect> PlainFreeRectangles(const std::vector<TPlacedPiece>& pieces, int32_t length,
                                            int32_t width, int32_t c)
{
    auto lines = [&pieces, c](bool along_x, int32_t extent)
    {
        std::vector<int32_t> out = {0, extent};
        for (const TPlacedPiece& p : pieces)
        {
            const int64_t low = static_cast<int64_t>(along_x ? p.x1 : p.y1) - c;
            const int64_t high = static_cast<int64_t>(along_x ? p.x2 : p.y2) + c;
            if (low >= 0)
                out.push_back(static_cast<int32_t>(low));
            if (high <= extent)
                out.push_back(static_cast<int32_t>(high));
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    const std::vector<int32_t> xs = lines(true, length);
    const std::vector<int32_t> ys = lines(false, width);
    std::vector<TWasteRect> rects;
    for (size_t a = 0; a + 1 < xs.size(); ++a)
        for (size_t b = 0; b + 1 < ys.size(); ++b)
        {
            bool covered = false;
            for (const TPlacedPiece& p : pieces)
                covered =
                    covered || (static_cast<int64_t>(p.x1) - c < xs[a + 1] && xs[a] < int64_t(p.x2) + c &&
                                static_cast<int64_t>(p.y1) - c < ys[b + 1] && ys[b] < int64_t(p.y2) + c);
            if (covered)
                continue;
            if (!rects.empty() && rects.back().x1 == xs[a] && rects.back().x2 == xs[a + 1] &&
                rects.back().y2 == ys[b])
                rects.back() = MakeWasteRect(xs[a], rects.back().y1, xs[a + 1], ys[b + 1]);
            else
                rects.push_back(MakeWasteRect(xs[a], ys[b], xs[a + 1], ys[b + 1]));
        }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t k = i + 1; k < rects.size() && rects[k].x1 <= rects[i].x2;)
        {
            if (rects[k].x1 == rects[i].x2 && rects[k].y1 == rects[i].y1 && rects[k].y2 == rects[i].y2)
            {
                rects[i] = MakeWasteRect(rects[i].x1, rects[i].y1, rects[k].x2, rects[i].y2);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(k));
                k = i + 1;
            }
            else
                ++k;
        }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t k = 0; k < rects.size(); ++k)
        {
            TWasteRect& left = rects[i];
            TWasteRect& right = rects[k];
            const bool along_y = std::llabs((int64_t(left.y1) + left.y2) - (int64_t(right.y1) + right.y2)) <
                                 int64_t(left.width) + right.width;
            if (k == i || right.x1 != left.x2 || !along_y)
                continue;
            if (left.y1 > right.y1 || (left.y1 == right.y1 && left.y2 < right.y2))
                left = left.length - c < 0 ? MakeWasteRect(left.x1, left.y1, left.x1, left.y2)
                                           : MakeWasteRect(left.x1, left.y1, left.x2 - c, left.y2);
            else
                right = right.length - c < 0 ? MakeWasteRect(right.x2, right.y1, right.x2, right.y2)
                                             : MakeWasteRect(right.x1 + c, right.y1, right.x2, right.y2);
        }
    rects.erase(std::remove_if(rects.begin(), rects.end(),
                               [](const TWasteRect& w) { return w.length < 1 || w.width < 1; }),
                rects.end());
    return rects;
}

// An individual holding pieces on length x width, with its own arrays.
void Hold(TContourIndividual& individual, const std::vector<TPlacedPiece>& pieces, int32_t length,
          int32_t width)
{
    const int32_t n = static_cast<int32_t>(pieces.size());
    individual.layout.offered_count = n;
    individual.layout.sheet_length = length;
    individual.layout.sheet_width = width;
    individual.capacity = n;
    ASSERT_TRUE(individual.Allocate(true));
    for (const TPlacedPiece& p : pieces)
        individual.layout.pieces[individual.layout.num_pieces++] = p;
}

layout_checks::TCheckLayout CheckLayout(const TContourIndividual& individual)
{
    return layout_checks::FromSheetLayout(individual.layout, TTrim());
}

double Covered(const std::vector<TPlacedPiece>& pieces)
{
    double area = 0.0;
    for (const TPlacedPiece& p : pieces)
        area += static_cast<double>(p.length) * p.width;
    return area;
}

// Pieces of sizes step .. 8 step on a lattice of that step, each at least gap
// from the others along x or along y: edges line up in every way, one unit
// apart with step 1.
std::vector<TPlacedPiece> LatticePieces(TTauswortheRandom& rng, int32_t length, int32_t width, int32_t step,
                                        int32_t gap, int32_t tries)
{
    std::vector<TPlacedPiece> pieces;
    for (int32_t t = 0; t < tries; ++t)
    {
        const int32_t w = step * rng.NextInt(1, 8);
        const int32_t h = step * rng.NextInt(1, 8);
        if (w > length || h > width)
            continue;
        const int32_t x = step * rng.NextInt(0, (length - w) / step);
        const int32_t y = step * rng.NextInt(0, (width - h) / step);
        const TPlacedPiece candidate =
            MakePlacedPiece(x, y, x + w, y + h, static_cast<int32_t>(pieces.size()));
        bool clear = true;
        for (const TPlacedPiece& p : pieces)
            clear = clear && (layout_checks::Gap(p.x1, p.x2, x, x + w) >= gap ||
                              layout_checks::Gap(p.y1, p.y2, y, y + h) >= gap);
        if (clear)
            pieces.push_back(candidate);
    }
    return pieces;
}

struct BuilderCase
{
    const char* why;
    int32_t c;
    int32_t area_min, area_max; // length and width drawn from this range
    int32_t step;               // lattice step; 0: pieces laid by the contour placement
    int32_t gap;                // lattice pieces keep this from each other
    int32_t pieces;             // lattice tries, or pieces offered to the placement
    int32_t size_max;           // of the pieces offered to the placement
};

// Every case runs many layouts through one work record, as a search does.
TEST(BuildWasteRectangles, SameAsThePlainScanOfEveryCellOnRandomLayouts)
{
    const std::vector<BuilderCase> cases = {
        {"contour layouts, no cutter", 0, 200, 1500, 0, 0, 60, 400},
        {"contour layouts, cutter 3", 3, 200, 1500, 0, 0, 60, 400},
        {"contour layouts of many small pieces, no cutter", 0, 150, 300, 0, 0, 150, 30},
        {"contour layouts of many small pieces, cutter 3", 3, 150, 300, 0, 0, 150, 30},
        {"edges one unit apart, no cutter", 0, 30, 90, 1, 0, 60, 0},
        {"edges one unit apart, cutter 3 kept between pieces", 3, 30, 90, 1, 3, 60, 0},
        {"pieces closer than the cutter: free rectangles give way down to nothing", 3, 30, 90, 1, 0, 60, 0},
        {"coarse lattice, cutter 3 kept between pieces", 3, 100, 400, 5, 3, 80, 0},
        {"coarse lattice, cutter 3, pieces one unit apart", 3, 100, 400, 5, 1, 80, 0},
    };
    TFreeRectWork work;
    TTauswortheRandom rng;
    rng.Seed(11);
    for (const BuilderCase& test : cases)
    {
        SCOPED_TRACE(test.why);
        for (int32_t round = 0; round < 25; ++round)
        {
            SCOPED_TRACE(round);
            const int32_t length = rng.NextInt(test.area_min, test.area_max);
            const int32_t width = rng.NextInt(test.area_min, test.area_max);
            const std::vector<TPlacedPiece> pieces =
                test.step == 0
                    ? DecodedContourPieces(rng, test.pieces, length, width, test.c, 5, test.size_max)
                    : LatticePieces(rng, length, width, test.step, test.gap, test.pieces);
            TContourIndividual individual;
            Hold(individual, pieces, length, width);
            BuildWasteRectangles(individual, length, width, test.c, work);

            const std::vector<TWasteRect> want = PlainFreeRectangles(pieces, length, width, test.c);
            ASSERT_EQ(individual.layout.num_wastes, static_cast<int32_t>(want.size()));
            double free_area = 0.0, max1 = 0.0, max2 = 0.0, max3 = 0.0;
            for (size_t i = 0; i < want.size(); ++i)
            {
                const TWasteRect& got = individual.layout.wastes[i];
                ASSERT_TRUE(got == want[i])
                    << "free rectangle " << i << ": (" << got.x1 << ", " << got.y1 << ")-(" << got.x2 << ", "
                    << got.y2 << "), want (" << want[i].x1 << ", " << want[i].y1 << ")-(" << want[i].x2
                    << ", " << want[i].y2 << ")";
                const double area = static_cast<double>(want[i].length) * want[i].width;
                free_area += area;
                KeepLargestAreas(area, max1, max2, max3);
            }
            EXPECT_NEAR(individual.free_area, free_area, 0.01);
            EXPECT_NEAR(individual.area_max1, max1, 0.01);
            EXPECT_NEAR(individual.area_max2, max2, 0.01);
            EXPECT_NEAR(individual.area_max3, max3, 0.01);
            // The free rectangles keep the cutter thickness from every piece;
            // without a cutter they and the pieces fill the area.
            EXPECT_TRUE(layout_checks::CheckFreeRectangles(CheckLayout(individual), test.c));
            if (test.c == 0)
            {
                EXPECT_NEAR(free_area + Covered(pieces), static_cast<double>(length) * width, 0.01);
            }
        }
    }
}

struct SliverCase
{
    const char* why;
    int32_t c;
    std::vector<TPlacedPiece> pieces;
};

// A grid row one unit high along a piece's low edge, as wide as the piece
// grown by c: the centre of its cell and its four corners all lie on the
// grown piece's edges, yet the piece reaches into it.
TEST(BuildWasteRectangles, OneUnitCellOnAPieceEdgeIsNotFree)
{
    const std::vector<SliverCase> cases = {
        {"no cutter: the second piece's top edge one unit above the first's bottom edge",
         0,
         {MakePlacedPiece(0, 10, 50, 60, 0), MakePlacedPiece(60, 0, 100, 11, 1)}},
        {"no cutter: the same along x",
         0,
         {MakePlacedPiece(10, 0, 60, 50, 0), MakePlacedPiece(0, 60, 11, 100, 1)}},
        {"cutter 3: the row lies in the first piece's cutter margin",
         3,
         {MakePlacedPiece(3, 13, 53, 63, 0), MakePlacedPiece(66, 0, 100, 8, 1)}},
        {"cutter 3: the same along x",
         3,
         {MakePlacedPiece(13, 3, 63, 53, 0), MakePlacedPiece(0, 66, 8, 100, 1)}},
    };
    for (const SliverCase& test : cases)
    {
        SCOPED_TRACE(test.why);
        TContourIndividual individual;
        Hold(individual, test.pieces, 100, 100);
        BuildWasteRectangles(individual, 100, 100, test.c);
        EXPECT_TRUE(layout_checks::CheckFreeRectangles(CheckLayout(individual), test.c));
        if (test.c == 0)
        {
            EXPECT_NEAR(individual.free_area + Covered(test.pieces), 100.0 * 100.0, 0.01);
        }
    }
}

// The build looks at the stop before its grid lines, before the sweep, at
// each column of the sweep and at each free rectangle of the cutter gaps: a
// stop seen at any of them, the first or one after the work has begun,
// ends the build there and leaves the individual's free rectangles and
// totals as they were.
TEST(BuildWasteRectangles, StopLeavesTheIndividualAsItWas)
{
    TTauswortheRandom rng;
    rng.Seed(4);
    const std::vector<TPlacedPiece> pieces = DecodedContourPieces(rng, 40, 300, 200, 3, 5, 60);
    TFreeRectWork work;
    TRunStop stop{0};
    TStopLooks whole;
    whole.stop = &stop;
    {
        TContourIndividual individual;
        Hold(individual, pieces, 300, 200);
        TStopLookCounter counter(whole);
        BuildWasteRectangles(individual, 300, 200, 3, work, &stop);
        ASSERT_GT(individual.layout.num_wastes, 1);
    }
    ASSERT_GT(whole.looks, 10) << "a look per column and per free rectangle";
    for (int32_t raise_at = 1; raise_at <= whole.looks; ++raise_at)
    {
        SCOPED_TRACE(raise_at);
        TContourIndividual individual;
        Hold(individual, pieces, 300, 200);
        individual.layout.wastes[0] = MakeWasteRect(1, 2, 3, 4);
        individual.layout.num_wastes = 1;
        individual.free_area = 4.0;
        individual.area_max1 = 4.0;
        stop = 0;
        TStopLooks looks;
        looks.stop = &stop;
        looks.raise_at = raise_at;
        {
            TStopLookCounter counter(looks);
            BuildWasteRectangles(individual, 300, 200, 3, work, &stop);
        }
        EXPECT_EQ(looks.after, 0) << "the build ends at the look that sees the stop";
        ASSERT_EQ(individual.layout.num_wastes, 1);
        EXPECT_TRUE(individual.layout.wastes[0] == MakeWasteRect(1, 2, 3, 4));
        EXPECT_DOUBLE_EQ(individual.free_area, 4.0);
        EXPECT_DOUBLE_EQ(individual.area_max1, 4.0);
    }
}

} // namespace
