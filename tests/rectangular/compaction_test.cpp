// The compaction of a guillotine layout along the contour: the clearance
// test through the grid of the layout's pieces against a plain scan of every
// later piece, the row sort with its tree against the plain exchange sort,
// CompactLayout against a replay with the plain clearance test, and the row
// sort's stop.
#include "rectangular/search/contour_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "rectangular/search/tausworthe_random.h"
#include "tests/rectangular/contour_checks.h"
#include "tests/rectangular/contour_layouts.h"
#include "tests/rectangular/layout_test_support.h"
#include "tests/rectangular/stop_looks.h"
#include "tests/support/rectangular/column_layouts.h"
#include "tests/support/rectangular/layout_checks.h"

namespace
{

// The clearance test by its definition: for every later piece, the distance
// of the centres along x against half the two lengths plus gap, the same
// along y with the widths; too close when both distances are more than 0.01
// below their bounds.
bool PlainClearOfLaterPieces(const std::vector<TPlacedPiece>& pieces, size_t i, int32_t x, int32_t y,
                             int32_t gap)
{
    const TPlacedPiece& piece = pieces[i];
    const double cx = x + piece.length / 2.0;
    const double cy = y + piece.width / 2.0;
    for (size_t j = i + 1; j < pieces.size(); ++j)
    {
        const TPlacedPiece& other = pieces[j];
        const double dx = std::fabs(cx - (double(other.x1) + other.x2) / 2.0);
        const double dy = std::fabs(cy - (double(other.y1) + other.y2) / 2.0);
        const double bx = (double(piece.length) + other.length) / 2.0 + gap;
        const double by = (double(piece.width) + other.width) / 2.0 + gap;
        if (dx < bx - 0.01 && dy < by - 0.01)
            return false;
    }
    return true;
}

// The sort by its definition: for i < j, pieces i and j change places when
// PieceRowOrder (i, j) is 1.
void PlainRowSort(std::vector<TPlacedPiece>& pieces)
{
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (PieceRowOrder(pieces[i], pieces[j]) == 1)
                std::swap(pieces[i], pieces[j]);
}

// A layout holding pieces (its own arrays; the list as given).
void Hold(TSheetLayout& layout, const std::vector<TPlacedPiece>& pieces, int32_t length, int32_t width)
{
    layout.Clear();
    layout.sheet_length = length;
    layout.sheet_width = width;
    layout.pieces = new TPlacedPiece[pieces.size() + 1];
    for (const TPlacedPiece& p : pieces)
        layout.pieces[layout.num_pieces++] = p;
}

TPlacedPiece Piece(int32_t index, int32_t x, int32_t y, int32_t length, int32_t width, uint8_t rotated = 0)
{
    TPlacedPiece p = MakePlacedPiece(x, y, x + length, y + width, index);
    p.rotated = rotated;
    return p;
}

// Random rectangles anywhere, lying on each other, some of them empty.
std::vector<TPlacedPiece> Scattered(TTauswortheRandom& rng, int32_t n, int32_t extent, int32_t size_max)
{
    std::vector<TPlacedPiece> pieces;
    for (int32_t k = 0; k < n; ++k)
        pieces.push_back(Piece(k, rng.NextInt(0, extent), rng.NextInt(0, extent), rng.NextInt(0, size_max),
                               rng.NextInt(0, size_max)));
    return pieces;
}

void Shuffle(TTauswortheRandom& rng, std::vector<TPlacedPiece>& pieces)
{
    for (size_t k = pieces.size(); k > 1; --k)
        std::swap(pieces[k - 1], pieces[static_cast<size_t>(rng.NextInt(0, static_cast<int32_t>(k) - 1))]);
}

struct LayoutCase
{
    const char* why;
    int32_t c;
    std::vector<TPlacedPiece> pieces;
};

// Hand-made layouts and random ones of every kind the compaction meets, and
// some it never meets (pieces on each other), each with its list order.
std::vector<LayoutCase> Layouts()
{
    std::vector<LayoutCase> cases = {
        {"a row of pieces whose edges touch, no cutter",
         0,
         {Piece(0, 0, 0, 10, 5), Piece(1, 10, 0, 10, 5), Piece(2, 20, 0, 10, 5), Piece(3, 0, 5, 30, 5)}},
        {"the same, cutter 3: touching pieces are too close",
         3,
         {Piece(0, 0, 0, 10, 5), Piece(1, 10, 0, 10, 5), Piece(2, 20, 0, 10, 5), Piece(3, 0, 5, 30, 5)}},
        {"pieces exactly the cutter apart, and one unit closer",
         3,
         {Piece(0, 0, 0, 10, 10), Piece(1, 13, 0, 10, 10), Piece(2, 0, 13, 10, 10),
          Piece(3, 12, 12, 10, 10)}},
        {"corners that only touch",
         0,
         {Piece(0, 0, 0, 10, 10), Piece(1, 10, 10, 10, 10), Piece(2, 20, 0, 10, 10),
          Piece(3, 0, 20, 10, 10)}},
        {"a large piece among small ones",
         3,
         {Piece(0, 0, 0, 5, 5), Piece(1, 8, 0, 5, 5), Piece(2, 0, 8, 400, 300), Piece(3, 16, 0, 5, 5),
          Piece(4, 403, 8, 5, 5), Piece(5, 24, 0, 5, 4, 1)}},
        {"odd sizes, so that centres lie on halves",
         3,
         {Piece(0, 0, 0, 7, 3), Piece(1, 10, 0, 9, 5), Piece(2, 0, 6, 3, 7, 1), Piece(3, 22, 1, 1, 1)}},
        {"pieces of no extent",
         2,
         {Piece(0, 5, 5, 0, 0), Piece(1, 5, 5, 4, 0), Piece(2, 0, 0, 10, 10), Piece(3, 10, 10, 0, 6)}},
    };
    TTauswortheRandom rng;
    rng.Seed(23);
    for (int32_t c : {0, 3})
    {
        cases.push_back(
            {"columns of equal pieces in a guillotine list", c, PiecesInColumns(300, 25, 20, c, 200, 0)});
        cases.push_back(
            {"columns with every seventh piece turned", c, PiecesInColumns(300, 25, 20, c, 230, 7)});
        for (int32_t round = 0; round < 4; ++round)
        {
            cases.push_back(
                {"contour layout of mixed pieces", c, DecodedContourPieces(rng, 120, 400, 300, c, 3, 80)});
            cases.push_back(
                {"contour layout of small pieces", c, DecodedContourPieces(rng, 300, 200, 150, c, 3, 12)});
            std::vector<TPlacedPiece> shuffled = DecodedContourPieces(rng, 150, 300, 300, c, 3, 40);
            Shuffle(rng, shuffled);
            cases.push_back({"contour layout listed in no order", c, shuffled});
            // Blocks of the list that lie together, with strays among them.
            std::vector<TPlacedPiece> strays = DecodedContourPieces(rng, 600, 300, 200, c, 3, 14);
            for (int32_t t = 0; t < 12; ++t)
                std::swap(strays[static_cast<size_t>(rng.NextInt(0, int32_t(strays.size()) - 1))],
                          strays[static_cast<size_t>(rng.NextInt(0, int32_t(strays.size()) - 1))]);
            cases.push_back({"contour layout with a few pieces out of place", c, strays});
            std::vector<TPlacedPiece> reversed = PiecesInColumns(200, 9, 6, c, 100, 3);
            std::reverse(reversed.begin(), reversed.end());
            cases.push_back({"columns listed backwards", c, reversed});
        }
    }
    for (int32_t round = 0; round < 4; ++round)
        cases.push_back({"rectangles lying on each other", 3, Scattered(rng, 120, 200, 60)});
    return cases;
}

// The places tried: around every piece's corners, one unit and c on either
// side, and some anywhere in and beyond the area.
std::vector<std::pair<int32_t, int32_t>>
Places(TTauswortheRandom& rng, const std::vector<TPlacedPiece>& pieces, const TPlacedPiece& moving, int32_t c)
{
    std::vector<std::pair<int32_t, int32_t>> places;
    for (size_t k = static_cast<size_t>(rng.NextInt(0, 9)); k < pieces.size(); k += 1 + pieces.size() / 10)
    {
        const TPlacedPiece& p = pieces[k];
        for (int32_t dx : {-c - 1, -c, -c + 1, 0, 1})
            for (int32_t dy : {-c - 1, -c, 0, 1})
            {
                places.emplace_back(p.x2 + c + dx, p.y1 + dy);
                places.emplace_back(p.x1 - moving.length + dx, p.y2 + c + dy);
            }
    }
    for (int32_t t = 0; t < 20; ++t)
        places.emplace_back(rng.NextInt(-50, 600), rng.NextInt(-50, 600));
    return places;
}

TEST(PieceClearanceIndex, AnswersAsTheScanOfEveryLaterPiece)
{
    TPieceClearanceIndex index; // one for every layout, as a search keeps it
    TTauswortheRandom rng;
    rng.Seed(5);
    int32_t clear = 0;
    int32_t blocked = 0;
    for (const LayoutCase& test : Layouts())
    {
        SCOPED_TRACE(test.why);
        TSheetLayout layout;
        Hold(layout, test.pieces, 1000, 1000);
        index.Build(layout);
        // Every piece of the hand-made layouts, some of each random one.
        for (size_t i = 0; i < test.pieces.size(); i += test.pieces.size() < 10 ? 1 : 3)
        {
            for (const auto& place : Places(rng, test.pieces, test.pieces[i], test.c))
            {
                const bool want = PlainClearOfLaterPieces(test.pieces, i, place.first, place.second, test.c);
                (want ? clear : blocked) += 1;
                ASSERT_EQ(
                    index.ClearOfLaterPieces(static_cast<int32_t>(i), place.first, place.second, test.c),
                    want)
                    << "piece " << i << " at (" << place.first << ", " << place.second << ")";
            }
        }
    }
    EXPECT_GT(blocked, 1000) << "the places tried include blocked ones";
    EXPECT_GT(clear, 1000) << "and clear ones";
}

TEST(SortPiecesIntoRows, GivesTheOrderOfThePlainExchangeSort)
{
    TRowSortWork work; // one for every layout, as a search keeps it
    for (const LayoutCase& test : Layouts())
    {
        SCOPED_TRACE(test.why);
        std::vector<TPlacedPiece> want = test.pieces;
        PlainRowSort(want);
        TSheetLayout layout;
        Hold(layout, test.pieces, 1000, 1000);
        ASSERT_TRUE(SortPiecesIntoRows(layout, work));
        for (size_t k = 0; k < want.size(); ++k)
        {
            ASSERT_EQ(layout.pieces[k].index, want[k].index) << "place " << k;
            ASSERT_TRUE(layout.pieces[k] == want[k]) << "place " << k;
        }
    }
}

// A sort of 10,000 pieces looks at the stop at passes 0, 4096 and 8192; a
// stop seen at one of them ends the sort there: the places before it hold
// what the whole sort puts there, and every piece is still in the list.
TEST(SortPiecesIntoRows, AStopPartWayEndsTheSortAtItsNextLook)
{
    std::vector<TPlacedPiece> pieces = PiecesInColumns(10000, 9, 6, 1, 300, 5);
    TSheetLayout whole;
    Hold(whole, pieces, 1000, 1000);
    TRowSortWork work;
    TRunStop stop{0};
    TStopLooks unstopped;
    unstopped.stop = &stop;
    {
        TStopLookCounter counter(unstopped);
        ASSERT_TRUE(SortPiecesIntoRows(whole, work, &stop));
    }
    ASSERT_EQ(unstopped.looks, 3);
    for (int32_t raise_at : {2, 3})
    {
        SCOPED_TRACE(raise_at);
        stop = 0;
        TSheetLayout layout;
        Hold(layout, pieces, 1000, 1000);
        TStopLooks looks;
        looks.stop = &stop;
        looks.raise_at = raise_at;
        {
            TStopLookCounter counter(looks);
            EXPECT_FALSE(SortPiecesIntoRows(layout, work, &stop));
        }
        EXPECT_EQ(looks.after, 0) << "no pass after the look that saw the stop";
        const int32_t done = (raise_at - 1) * k_steps_between_stop_polls;
        std::vector<int32_t> indices;
        for (int32_t k = 0; k < layout.num_pieces; ++k)
        {
            if (k < done)
            {
                ASSERT_TRUE(layout.pieces[k] == whole.pieces[k]) << "place " << k;
            }
            indices.push_back(layout.pieces[k].index);
        }
        std::sort(indices.begin(), indices.end());
        for (int32_t k = 0; k < layout.num_pieces; ++k)
            ASSERT_EQ(indices[static_cast<size_t>(k)], k);
    }
}

struct CompactCase
{
    const char* why;
    int32_t c;
    int32_t length, width;
    std::vector<TPlacedPiece> placed; // pieces may be left out of it
    int32_t n;                        // demand pieces
    bool sort;                        // into rows first, as the search does
};

// Each piece of the source, in list order, goes where the search with the
// plain clearance test puts it (replayed here step by step); the pieces it
// does not re-seat and those the source left out follow; the layout is
// valid.
TEST(CompactLayout, ReseatsEveryPieceWhereThePlainClearanceTestWould)
{
    TTauswortheRandom rng;
    rng.Seed(17);
    std::vector<CompactCase> cases;
    for (int32_t c : {0, 3})
    {
        cases.push_back({"columns of equal pieces, sorted into rows", c, 720, 200,
                         PiecesInColumns(200, 25, 20, c, 200, 0), 200, true});
        cases.push_back({"columns with turned pieces, sorted into rows", c, 800, 230,
                         PiecesInColumns(250, 25, 20, c, 230, 4), 250, true});
        cases.push_back({"columns listed backwards, not sorted: pieces stay where later ones are", c, 720,
                         200,
                         [c]
                         {
                             std::vector<TPlacedPiece> p = PiecesInColumns(200, 25, 20, c, 200, 3);
                             std::reverse(p.begin(), p.end());
                             return p;
                         }(),
                         200, false});
        for (int32_t round = 0; round < 3; ++round)
        {
            std::vector<TPlacedPiece> decoded = DecodedContourPieces(rng, 150, 500, 400, c, 3, 70);
            const int32_t n = 150;
            cases.push_back({"a contour layout, sorted into rows", c, 500, 400, decoded, n, true});
            Shuffle(rng, decoded);
            cases.push_back({"a contour layout in no order", c, 500, 400, decoded, n, false});
            decoded.resize(decoded.size() * 2 / 3);
            cases.push_back({"a third of the pieces left out by the source", c, 500, 400, decoded, n, true});
        }
    }
    TCompactWork work; // one for every layout, as a search keeps it
    int32_t not_reseated = 0;
    int32_t reseated_later = 0;
    for (const CompactCase& test : cases)
    {
        SCOPED_TRACE(test.why);
        std::vector<TRectDemandPiece> demand;
        for (int32_t k = 0; k < test.n; ++k)
            demand.push_back(ContourPiece(k, 1, 1, 1));
        for (const TPlacedPiece& p : test.placed)
        {
            const bool turned = p.rotated != 0;
            demand[static_cast<size_t>(p.index)] =
                ContourPiece(p.index, turned ? p.width : p.length, turned ? p.length : p.width, 1);
        }
        TEdgeIndividual source;
        HoldInSource(source, test.placed, test.n, test.length, test.width);
        if (test.sort)
            SortPiecesIntoRows(source.layout);
        TContourIndividual target;
        target.layout.offered_count = test.n;
        target.layout.sheet_length = test.length;
        target.layout.sheet_width = test.width;
        target.capacity = test.n;
        ASSERT_TRUE(target.Allocate(true));
        TContourSkylines skylines;
        skylines.Allocate(test.n);
        CompactLayout(target, source, demand.data(), test.length, test.width, test.c, skylines, work);

        TContourSkylines replay;
        replay.Allocate(test.n);
        replay.Reset(test.length, test.width);
        int32_t reseated = 0;
        std::vector<int32_t> left_over;
        for (int32_t i = 0; i < source.layout.num_pieces; ++i)
        {
            int32_t x = -1, y = -1;
            if (!FindCompactPosition(source.layout, i, replay, test.c, x, y))
            {
                left_over.push_back(source.layout.pieces[i].index);
                continue;
            }
            ASSERT_LT(reseated, target.layout.num_pieces);
            const TPlacedPiece& got = target.layout.pieces[reseated++];
            ASSERT_EQ(got.index, source.layout.pieces[i].index) << "piece " << i;
            ASSERT_EQ(got.x1, x) << "piece " << i;
            ASSERT_EQ(got.y1, y) << "piece " << i;
            replay.AddPiece(got.x1, got.y1, got.x2, got.y2, test.c);
        }
        std::vector<int32_t> placed_after;
        for (int32_t k = reseated; k < target.layout.num_pieces; ++k)
            placed_after.push_back(target.layout.pieces[k].index);
        // After the re-seated pieces come only those the source did not
        // place and those the search could not re-seat; of the latter, the
        // normal rule places what still fits.
        for (int32_t index : placed_after)
        {
            const bool was_left_over =
                std::find(left_over.begin(), left_over.end(), index) != left_over.end();
            EXPECT_TRUE(was_left_over || source.placed_flags[index] == 255) << "piece " << index;
            reseated_later += was_left_over ? 1 : 0;
        }
        for (int32_t index : left_over)
        {
            const bool placed =
                std::find(placed_after.begin(), placed_after.end(), index) != placed_after.end();
            EXPECT_EQ(target.placed_flags[index], placed ? 0 : 255) << "piece " << index;
        }
        not_reseated += static_cast<int32_t>(left_over.size());
        EXPECT_TRUE(ContourLayoutIsValid(target.layout, 0, 0, test.length, test.width, test.c, demand.data(),
                                         test.n));
        EXPECT_TRUE(layout_checks::CheckNoOverlap(layout_checks::FromSheetLayout(target.layout, TTrim())));
        int32_t flagged = 0;
        for (int32_t k = 0; k < test.n; ++k)
            flagged += target.placed_flags[k] == 0 ? 1 : 0;
        EXPECT_EQ(flagged, target.layout.num_pieces);
    }
    EXPECT_GT(not_reseated, 0) << "some pieces could not be re-seated";
    EXPECT_GT(reseated_later, 0) << "the normal rule placed some of them";
}

} // namespace
