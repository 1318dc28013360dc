/*
 * Tests the steps that turn an order of pieces into a contour layout: finding a position on the
 * skylines, raising them over the placed piece, decoding a whole individual, listing the free
 * rectangles and compacting a layout from another search. Small cases with positions worked out by
 * hand fix the rules at edges and ties, while seeded random runs check general properties through
 * ContourLayoutIsValid and ExpectSummaryMatchesPieces. Arrays have to be allocated before use, and
 * skylines used directly must be reset to the area before a search or a raise. Free rectangles are
 * built last, from the pieces already in the layout.
 */
#include "rectangular/search/contour_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rectangular/search/piece_row_sort.h"
#include "rectangular/search/tausworthe_random.h"
#include "tests/rectangular/contour_checks.h"
#include "tests/rectangular/layout_test_support.h"

namespace
{

// One step of a skyline in readable form: where it starts on its axis, how far it runs, and how
// high the placed pieces reach there. Equality compares all three, so whole skylines can be
// compared as vectors.
struct Segment
{
    int32_t start, length, height;
    bool operator==(const Segment& o) const
    {
        return start == o.start && length == o.length && height == o.height;
    }
};

// Unpacks the flat skyline array, which holds three numbers per segment; count is in segments, not
// numbers. Segment 1 is read from data[3], data[4] and data[5].
std::vector<Segment> Segments(const int32_t* data, int32_t count)
{
    std::vector<Segment> out;
    for (int32_t i = 0; i < count; ++i)
        out.push_back(Segment{data[3 * i], data[3 * i + 1], data[3 * i + 2]});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Segment.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Segment& s, std::ostream* os)
{
    *os << "(" << s.start << ", " << s.length << ", " << s.height << ")";
}

TRectRepositoryPiece Area(int32_t length, int32_t width)
{
    TRectRepositoryPiece sheet;
    sheet.length = length;
    sheet.width = width;
    return sheet;
}

// The far corner is derived from the extents, so x2 - x1 == length and y2 - y1 == width hold, as
// ContourLayoutIsValid demands.
TPlacedPiece Placed(int32_t index, int32_t x1, int32_t y1, int32_t length, int32_t width)
{
    TPlacedPiece p;
    p.index = index;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x1 + length;
    p.y2 = y1 + width;
    p.length = length;
    p.width = width;
    return p;
}

// An individual ready to decode pieces on length x width, with its own arrays.
void Prepare(TContourIndividual& individual, int32_t n, int32_t length, int32_t width, int32_t capacity)
{
    // Allocate gets no sizes as arguments, so the counts have to be in the fields before the call.
    individual.layout.offered_count = n;
    individual.layout.sheet_length = length;
    individual.layout.sheet_width = width;
    individual.capacity = capacity;
    individual.Allocate(true);
}

// A flag of 0 means placed; a piece that found no place has 255. That is why zeros are counted
// here.
int32_t CountPlacedFlags(const TContourIndividual& individual)
{
    int32_t placed = 0;
    for (int32_t k = 0; k < individual.PieceCount(); ++k)
        placed += individual.placed_flags[k] == 0 ? 1 : 0;
    return placed;
}

// Summary figures agree with the pieces: flags, covered area, last_x and last_y.
void ExpectSummaryMatchesPieces(const TContourIndividual& individual)
{
    // The expected figures are worked out anew from the pieces alone. With no piece placed, all
    // three stay 0, and so must the individual's own figures. Areas are multiplied as doubles,
    // since two large extents could overflow 32 bits.
    double covered = 0.0;
    int32_t last_x = 0;
    int32_t last_y = 0;
    for (int32_t i = 0; i < individual.layout.num_pieces; ++i)
    {
        const TPlacedPiece& p = individual.layout.pieces[i];
        covered += static_cast<double>(p.length) * p.width;
        last_x = std::max(last_x, p.x2);
        last_y = std::max(last_y, p.y2);
    }
    EXPECT_EQ(CountPlacedFlags(individual), individual.layout.num_pieces);
    EXPECT_NEAR(individual.covered_area, covered, 0.01);
    EXPECT_EQ(individual.last_x, last_x);
    EXPECT_EQ(individual.last_y, last_y);
}

TEST(ContourSkylines, FirstPieceOnAnEmptySheet)
{
    // 300 x 200 at c = 4 on 1000 x 800: the skylines step up over the piece and
    // its cutter strip.
    TRectDemandPiece piece = ContourPiece(0, 300, 200, 1);
    TContourSkylines skylines;
    skylines.Allocate(4);
    skylines.Reset(1000, 800);
    // Starting from -1 makes sure that the zeros expected below were written by the search.
    int32_t x = -1, y = -1, o = -1;
    ASSERT_TRUE(FindContourPosition(piece, skylines, Area(1000, 800), 0, 4, x, y, o));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(o, 0);
    skylines.AddPiece(0, 0, 300, 200, 4);
    // Both skylines describe the same piece. Along x the raised segment is 300 + 4 long and 200 +
    // 4 high, leaving 1000 - 304 = 696 at height 0; along y it is 204 long and 304 high, leaving
    // 800 - 204 = 596.
    EXPECT_EQ(Segments(skylines.x_segments, skylines.x_count),
              (std::vector<Segment>{{0, 304, 204}, {304, 696, 0}}));
    EXPECT_EQ(Segments(skylines.y_segments, skylines.y_count),
              (std::vector<Segment>{{0, 204, 304}, {204, 596, 0}}));
}

TEST(ContourSkylines, PieceAtTheFarEdgeDoesNotOvershoot)
{
    // A piece reaching x = L: the raised segment ends at L, not at L + c.
    TContourSkylines skylines;
    skylines.Allocate(4);
    skylines.Reset(1000, 800);
    skylines.AddPiece(0, 0, 1000, 100, 4);
    // Along y the height is cut off too: 1000, not 1004. The far edge in y is not reached, so
    // there the strip counts in full: 100 + 4 = 104.
    EXPECT_EQ(Segments(skylines.x_segments, skylines.x_count), (std::vector<Segment>{{0, 1000, 104}}));
    EXPECT_EQ(Segments(skylines.y_segments, skylines.y_count),
              (std::vector<Segment>{{0, 104, 1000}, {104, 696, 0}}));
}

// One search on a prepared sheet. The expected x, y and orientation count only when found is true;
// orientation 0 means that the piece's length lies along x, 1 that it is turned.
struct PositionCase
{
    const char* why;
    TRectDemandPiece piece;
    uint8_t gene;
    bool found;
    int32_t x, y, orientation;
};

// The first piece and its strip take up 304 along x, so 696 remain at height 0 and a length of 696
// just fits there. At 697 the piece must rise to y = 200 + 4 = 204. The 100 x 900 piece is too
// tall for 800 unless turned, and turned it is 900 long, too long for the 696 beside the first
// piece. The last piece fails both ways: 1001 exceeds the sheet's length, and turned it exceeds
// the width.
TEST(FindContourPosition, CasesTable)
{
    // Sheet 1000 x 800, c = 4, one piece 300 x 200 already at (0, 0).
    const std::vector<PositionCase> cases = {
        {"exactly as long as the rest of the skyline: fits without the cutter clearance",
         ContourPiece(1, 696, 100, 0), 0, true, 304, 0, 0},
        {"one unit longer than the rest: goes on top of the first piece", ContourPiece(1, 697, 100, 0), 0,
         true, 0, 204, 0},
        {"may not turn and is too long in its gene's orientation", ContourPiece(1, 100, 900, 0), 0, false, 0,
         0, 0},
        {"the same piece allowed to turn lies along x", ContourPiece(1, 100, 900, 1), 0, true, 0, 204, 1},
        {"a square piece is tried in the gene's orientation only", ContourPiece(1, 100, 100, 1), 1, true, 304,
         0, 1},
        {"nothing of this size fits anywhere", ContourPiece(1, 1001, 801, 1), 0, false, 0, 0, 0},
    };
    for (const PositionCase& test : cases)
    {
        SCOPED_TRACE(test.why);
        TContourSkylines skylines;
        skylines.Allocate(4);
        skylines.Reset(1000, 800);
        skylines.AddPiece(0, 0, 300, 200, 4);
        int32_t x = 0, y = 0, o = 0;
        const bool found = FindContourPosition(test.piece, skylines, Area(1000, 800), test.gene, 4, x, y, o);
        ASSERT_EQ(found, test.found);
        // After a failed search the output values carry no expectation, so they are not compared.
        if (!found)
            continue;
        EXPECT_EQ(x, test.x);
        EXPECT_EQ(y, test.y);
        EXPECT_EQ(o, test.orientation);
    }
}

// On an empty sheet the 100 x 50 piece fits at (0, 0) either way, so the position cannot decide
// between the orientations. The result must then be the gene's own, tried for both values.
TEST(FindContourPosition, TieBetweenOrientationsKeepsTheGenes)
{
    TContourSkylines skylines;
    skylines.Allocate(1);
    skylines.Reset(1000, 800);
    for (uint8_t gene : {0, 1})
    {
        int32_t x = -1, y = -1, o = -1;
        ASSERT_TRUE(
            FindContourPosition(ContourPiece(0, 100, 50, 1), skylines, Area(1000, 800), gene, 4, x, y, o));
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(o, gene);
    }
}

TEST(FindContourPosition, TrimsAtTheFarEdgesAreKeptFree)
{
    // The skylines span the full 1000 x 800 and know nothing of the trims; the search learns of
    // them through the sheet alone. Usable are x up to 950 and y up to 770, which the first piece
    // fills exactly.
    TRectRepositoryPiece sheet = Area(1000, 800);
    sheet.trim.right = 50;
    sheet.trim.bottom = 30;
    TContourSkylines skylines;
    skylines.Allocate(2);
    skylines.Reset(1000, 800);
    int32_t x = 0, y = 0, o = 0;
    EXPECT_TRUE(FindContourPosition(ContourPiece(0, 950, 770, 0), skylines, sheet, 0, 0, x, y, o));
    // One unit into the right trim: refused, also when the cutter strip would
    // reach past the trim's edge.
    EXPECT_FALSE(FindContourPosition(ContourPiece(0, 951, 100, 0), skylines, sheet, 0, 0, x, y, o));
    EXPECT_FALSE(FindContourPosition(ContourPiece(0, 951, 100, 0), skylines, sheet, 0, 4, x, y, o));
    // The piece ends at 948, inside the limit of 950, while its strip would run on to 952. That is
    // accepted: the piece must keep out of the trim, but its cutter strip need not.
    EXPECT_TRUE(FindContourPosition(ContourPiece(0, 948, 100, 0), skylines, sheet, 0, 4, x, y, o));
    EXPECT_FALSE(FindContourPosition(ContourPiece(0, 100, 771, 0), skylines, sheet, 0, 0, x, y, o));
}

// One setting for the comparison of the two skyline methods. Piece extents are drawn from size_min
// to size_max, and size_min also sets the floor height, so no piece from the search may be smaller
// than that.
struct SkylineCase
{
    const char* why;
    int32_t length, width, c;
    int32_t size_min, size_max; // of the pieces placed
    int32_t stray_every;        // every so many pieces one goes anywhere instead (0: none)
};

// An orderly skyline (as Reset leaves it, with the floor of the smallest
// piece) raised near each piece and searched from its floor, against the
// same skyline taken as any (every segment walked, the whole skyline
// normalised): the same places and, after every piece, the same segments.
// Pieces laid anywhere (on others, past the edges, below the area) are
// raised the same way, and one below the area ends the orderly way for good.
TEST(ContourSkylines, NearThePieceAsOverTheWholeSkyline)
{
    const std::vector<SkylineCase> cases = {
        {"small pieces, cutter 3", 300, 200, 3, 4, 30, 0},
        {"small pieces, no cutter", 300, 200, 0, 4, 30, 0},
        {"mixed pieces on a long area", 1200, 150, 4, 10, 140, 0},
        {"pieces of one unit among others", 60, 60, 0, 1, 9, 0},
        {"every fifth piece anywhere", 300, 200, 3, 4, 40, 5},
        {"every third piece anywhere, no cutter", 200, 300, 0, 1, 60, 3},
    };
    // One generator with a fixed seed serves all cases in turn, so adding or changing a case also
    // changes the pieces drawn for the ones after it.
    TTauswortheRandom rng;
    rng.Seed(21);
    for (const SkylineCase& test : cases)
    {
        SCOPED_TRACE(test.why);
        for (int32_t round = 0; round < 10; ++round)
        {
            SCOPED_TRACE(round);
            const int32_t n = 400;
            TContourSkylines near, whole;
            near.Allocate(n);
            whole.Allocate(n);
            near.Reset(test.length, test.width);
            // Heights along y are extents in x. On a length of 300 with pieces of at least 4, a
            // row filled past 296 has no room left even for the smallest piece, so the search need
            // not look at it again.
            near.SetFloorHeight(test.length - test.size_min);
            whole.Reset(test.length, test.width);
            // Must come after Reset, which leaves the skyline orderly. Clearing both flags sends
            // this copy the long way, which serves as the reference.
            whole.x_orderly = false;
            whole.y_orderly = false;
            const TRectRepositoryPiece area = Area(test.length, test.width);
            for (int32_t k = 0; k < n; ++k)
            {
                SCOPED_TRACE(k);
                int32_t x1 = 0, y1 = 0, px = 0, py = 0;
                // With stray_every 5 this takes pieces 4, 9, 14 and so on. Their places are drawn
                // and not searched, so AddPiece has to cope with input that FindContourPosition
                // would not produce.
                if (test.stray_every > 0 && k % test.stray_every == test.stray_every - 1)
                {
                    x1 = rng.NextInt(-20, test.length + 10);
                    // Only the last round may draw a negative y. The earlier rounds thus test
                    // strays without one below the area, which would switch the orderly way off.
                    y1 = rng.NextInt(round == 9 ? -40 : 0, test.width + 10);
                    // Zero is a possible extent, so raising the skyline by a piece without area is
                    // covered as well.
                    px = rng.NextInt(0, test.size_max);
                    py = rng.NextInt(0, test.size_max);
                }
                else
                {
                    const TRectDemandPiece piece = ContourPiece(k, rng.NextInt(test.size_min, test.size_max),
                                                                rng.NextInt(test.size_min, test.size_max), 1);
                    const uint8_t gene = static_cast<uint8_t>(rng.NextInt(0, 1));
                    int32_t o = -1, o2 = -1, x2 = -1, y2 = -1;
                    const bool found = FindContourPosition(piece, near, area, gene, test.c, x1, y1, o);
                    ASSERT_EQ(FindContourPosition(piece, whole, area, gene, test.c, x2, y2, o2), found);
                    if (!found)
                        continue;
                    ASSERT_EQ(x1, x2);
                    ASSERT_EQ(y1, y2);
                    ASSERT_EQ(o, o2);
                    // The extents on the sheet follow the orientation the search chose, which may
                    // differ from the gene.
                    px = o == 0 ? piece.length : piece.width;
                    py = o == 0 ? piece.width : piece.length;
                }
                near.AddPiece(x1, y1, x1 + px, y1 + py, test.c);
                whole.AddPiece(x1, y1, x1 + px, y1 + py, test.c);
                // Compared after each piece and not just at the end, so a difference shows at the
                // piece that caused it, named by the traces above.
                ASSERT_EQ(Segments(near.x_segments, near.x_count), Segments(whole.x_segments, whole.x_count));
                ASSERT_EQ(Segments(near.y_segments, near.y_count), Segments(whole.y_segments, whole.y_count));
            }
            // The flag is checked where the outcome is known: strays below the area must clear it,
            // and without strays it must survive all pieces. The remaining rounds rely on the
            // comparison of segments alone.
            if (round == 9 && test.stray_every == 3)
                EXPECT_FALSE(near.y_orderly) << "a piece below the area ends the orderly way";
            else if (test.stray_every == 0)
            {
                EXPECT_TRUE(near.x_orderly && near.y_orderly);
                EXPECT_GT(near.y_floor, 0) << "the lowest rows are full";
            }
        }
    }
}

// Piece 0 is too long as it stands and, turned, too tall for 800, so it fits neither way. Decoding
// must go on after it: the two 400 x 300 pieces are still placed, the first at x = 0 and the
// second at 400 + 5 = 405.
TEST(DecodeContour, PieceThatFitsNowhereIsSkipped)
{
    const std::vector<TRectDemandPiece> pieces = {ContourPiece(0, 2000, 100, 1), ContourPiece(1, 400, 300, 0),
                                                  ContourPiece(2, 400, 300, 0)};
    TContourIndividual individual;
    Prepare(individual, 3, 1000, 800, 3);
    individual.rotation_genes[0] = 0;
    TContourSkylines skylines;
    skylines.Allocate(3);
    DecodeContour(individual, pieces.data(), Area(1000, 800), individual.layout.pieces, 5, skylines);
    EXPECT_EQ(individual.placed_flags[0], 255);
    EXPECT_EQ(individual.placed_flags[1], 0);
    EXPECT_EQ(individual.placed_flags[2], 0);
    ASSERT_EQ(individual.layout.num_pieces, 2);
    EXPECT_EQ(individual.layout.pieces[0].x1, 0);
    EXPECT_EQ(individual.layout.pieces[1].x1, 405); // beside the first, past its cutter strip
    EXPECT_EQ(individual.layout.pieces[1].y1, 0);
    EXPECT_TRUE(ContourLayoutIsValid(individual.layout, 0, 0, 1000, 800, 5, pieces.data(), 3));
    ExpectSummaryMatchesPieces(individual);
    // The segment count is copied into the individual because comparisons of layouts use it as a
    // tie-breaker after the skylines have moved on.
    EXPECT_EQ(individual.x_segment_count, skylines.x_count);
}

// The piece is 900 x 100 on an area only 200 long, so it has to turn and lies 100 x 900. The gene
// must afterwards hold the orientation used, 1. Together with pre_rotated 1 that makes two turns,
// so the rotated byte is 0.
TEST(DecodeContour, RotatedByteCombinesOrientationAndPreRotation)
{
    // Offered turned (pre-rotated) and laid turned again: it lies as in its
    // original demand record.
    TRectDemandPiece piece = ContourPiece(0, 900, 100, 1);
    piece.pre_rotated = 1;
    TContourIndividual individual;
    Prepare(individual, 1, 200, 1000, 1);
    TContourSkylines skylines;
    skylines.Allocate(1);
    // The pieces go into the array handed over, here not the layout's own, while their number is
    // still kept in layout.num_pieces.
    std::vector<TPlacedPiece> scratch(1);
    DecodeContour(individual, &piece, Area(200, 1000), scratch.data(), 0, skylines);
    ASSERT_EQ(individual.layout.num_pieces, 1);
    EXPECT_EQ(individual.rotation_genes[0], 1);
    EXPECT_EQ(scratch[0].length, 100);
    EXPECT_EQ(scratch[0].width, 900);
    EXPECT_EQ(scratch[0].rotated, 0);
}

// Random instances: every decoded layout is valid and its free rectangles too.
TEST(DecodeContour, RandomInstancesGiveValidLayouts)
{
    TTauswortheRandom rng;
    rng.Seed(7);
    for (int32_t round = 0; round < 40; ++round)
    {
        SCOPED_TRACE(round);
        const int32_t n = rng.NextInt(1, 25);
        const int32_t length = rng.NextInt(300, 3000);
        const int32_t width = rng.NextInt(300, 3000);
        const int32_t c = rng.NextInt(0, 6);
        std::vector<TRectDemandPiece> pieces;
        for (int32_t k = 0; k < n; ++k)
            pieces.push_back(ContourPiece(k, rng.NextInt(20, 900), rng.NextInt(20, 900),
                                          static_cast<uint8_t>(rng.NextInt(0, 1))));
        TContourIndividual individual;
        Prepare(individual, n, length, width, n);
        for (int32_t k = 0; k < n; ++k)
        {
            // The reverse order (4, 3, 2, 1, 0 for five pieces) makes sure that decoding follows
            // order and not the demand array.
            individual.order[k] = static_cast<uint32_t>(n - 1 - k);
            // Genes belong to the piece with number k, not to the k-th place in the order. A piece
            // that may not turn has to keep gene 0.
            individual.rotation_genes[k] = pieces[k].allow_rotation != 0 ? static_cast<uint8_t>(k % 2) : 0;
        }
        TContourSkylines skylines;
        skylines.Allocate(n);
        DecodeContour(individual, pieces.data(), Area(length, width), individual.layout.pieces, c, skylines);
        ASSERT_TRUE(ContourLayoutIsValid(individual.layout, 0, 0, length, width, c, pieces.data(), n));
        ExpectSummaryMatchesPieces(individual);
        // Needs the decoded pieces. Validity is checked before and after, so a failure tells
        // whether the placement or the free rectangles are at fault.
        BuildWasteRectangles(individual, length, width, c);
        ASSERT_TRUE(ContourLayoutIsValid(individual.layout, 0, 0, length, width, c, pieces.data(), n));
        double free_area = 0.0;
        for (int32_t i = 0; i < individual.layout.num_wastes; ++i)
            free_area +=
                static_cast<double>(individual.layout.wastes[i].length) * individual.layout.wastes[i].width;
        EXPECT_NEAR(individual.free_area, free_area, 0.01);
        // An inequality, because cutter strips count neither as covered nor as free.
        EXPECT_LE(individual.free_area + individual.covered_area, static_cast<double>(length) * width + 0.01);
        EXPECT_GE(individual.area_max1 + 0.01, individual.area_max2);
        EXPECT_GE(individual.area_max2 + 0.01, individual.area_max3);
    }
}

// Pieces put into a layout by hand and the free rectangles they must leave, in no particular
// order.
struct WasteCase
{
    const char* why;
    std::vector<TPlacedPiece> pieces;
    std::vector<TWasteRect> expected; // x1, y1, x2, y2 only
};

// With one 300 x 200 piece, the space above it starts at 200 + 4 = 204 and the space beside it at
// 304. The right rectangle keeps the full width of 800, so the left one ends at 300, leaving 300
// to 304 for the cut. With two pieces, the upper one ends at y = 400 and x = 500, so the free
// space starts again at 404 and 504.
TEST(BuildWasteRectangles, CasesTable)
{
    // Area 1000 x 800, c = 4.
    const std::vector<WasteCase> cases = {
        {"empty area: one free rectangle", {}, {MakeWasteRect(0, 0, 1000, 800)}},
        {"one corner piece: free cells above each other merge; the left rectangle gives way for the cut",
         {Placed(0, 0, 0, 300, 200)},
         {MakeWasteRect(0, 204, 300, 800), MakeWasteRect(304, 0, 1000, 800)}},
        {"two stacked pieces: cells side by side with equal y-extents merge along x",
         {Placed(0, 0, 0, 300, 200), Placed(1, 0, 204, 500, 196)},
         {MakeWasteRect(304, 0, 500, 200), MakeWasteRect(0, 404, 500, 800),
          MakeWasteRect(504, 0, 1000, 800)}},
    };
    for (const WasteCase& test : cases)
    {
        SCOPED_TRACE(test.why);
        TContourIndividual individual;
        Prepare(individual, static_cast<int32_t>(test.pieces.size()), 1000, 800,
                static_cast<int32_t>(test.pieces.size()));
        // The pieces are written straight into the layout without decoding, so the free rectangles
        // can depend on nothing but the pieces and the area.
        for (const TPlacedPiece& p : test.pieces)
            individual.layout.pieces[individual.layout.num_pieces++] = p;
        BuildWasteRectangles(individual, 1000, 800, 4);
        // Equal counts, and each expected rectangle found below, together mean that there are no
        // others, whatever order they come in.
        ASSERT_EQ(individual.layout.num_wastes, static_cast<int32_t>(test.expected.size()));
        double total = 0.0;
        std::vector<double> areas;
        for (const TWasteRect& want : test.expected)
        {
            bool seen = false;
            for (int32_t i = 0; i < individual.layout.num_wastes; ++i)
                seen = seen || individual.layout.wastes[i] == want;
            EXPECT_TRUE(seen) << want.x1 << "," << want.y1 << " - " << want.x2 << "," << want.y2;
            total += static_cast<double>(want.length) * want.width;
            areas.push_back(static_cast<double>(want.length) * want.width);
        }
        // Sorted in reverse to put the largest first, then filled up with zeros to three. An empty
        // area thus expects 800000, 0 and 0.
        std::sort(areas.rbegin(), areas.rend());
        areas.resize(3, 0.0);
        EXPECT_NEAR(individual.free_area, total, 0.01);
        EXPECT_NEAR(individual.area_max1, areas[0], 0.01);
        EXPECT_NEAR(individual.area_max2, areas[1], 0.01);
        EXPECT_NEAR(individual.area_max3, areas[2], 0.01);
    }
}

// The three values go from (50, 0, 0) to (100, 50, 0) and (100, 100, 50); 20 changes nothing and
// 75 replaces the 50. The second 100 must take a place of its own and not be dropped as a
// duplicate.
TEST(KeepLargestAreas, EqualAreasAreCountedSeparately)
{
    double m1 = 0.0, m2 = 0.0, m3 = 0.0;
    for (double area : {50.0, 100.0, 100.0, 20.0, 75.0})
        KeepLargestAreas(area, m1, m2, m3);
    EXPECT_DOUBLE_EQ(m1, 100.0);
    EXPECT_DOUBLE_EQ(m2, 100.0);
    EXPECT_DOUBLE_EQ(m3, 75.0);
}

// Two pieces and their expected order: -1 puts a first, 1 puts b first.
struct RowCase
{
    const char* why;
    TPlacedPiece a, b;
    int32_t expected;
};

// Pieces share a row when their y-extents overlap, such as 0 to 100 and 50 to 150, and the left
// one then comes first. If only their x-extents overlap, the one with the smaller y comes first.
// In the last case neither overlaps, and a comes first although it lies further along both axes.
TEST(PieceRowOrder, CasesTable)
{
    const std::vector<RowCase> cases = {
        {"same row, a left of b", Placed(0, 0, 0, 100, 100), Placed(1, 200, 50, 100, 100), -1},
        {"same row, a right of b", Placed(0, 200, 0, 100, 100), Placed(1, 0, 50, 100, 100), 1},
        {"same column, a above b", Placed(0, 0, 300, 100, 100), Placed(1, 50, 0, 100, 100), 1},
        {"same column, a below b", Placed(0, 0, 0, 100, 100), Placed(1, 50, 300, 100, 100), -1},
        {"apart on both axes", Placed(0, 500, 500, 100, 100), Placed(1, 0, 0, 100, 100), -1},
    };
    for (const RowCase& test : cases)
    {
        SCOPED_TRACE(test.why);
        EXPECT_EQ(PieceRowOrder(test.a, test.b), test.expected);
    }
}

// The piece covers 100 to 150 on both axes. A margin of 4 moves its lower edge to 96, so 97 is
// inside while 96, now on the edge, is not.
TEST(PointInPiece, MarginWidensThePieceAndBoundsAreOpen)
{
    TSheetLayout layout;
    layout.pieces = new TPlacedPiece[1];
    layout.pieces[0] = Placed(0, 100, 100, 50, 50);
    layout.num_pieces = 1;
    EXPECT_TRUE(PointInPiece(layout, 125, 125, 0));
    EXPECT_FALSE(PointInPiece(layout, 100, 125, 0)); // on the edge
    EXPECT_TRUE(PointInPiece(layout, 97, 125, 4));
    EXPECT_FALSE(PointInPiece(layout, 96, 125, 4));
}

// The arguments are two corners, so (0, 0, 10, 0) has no width and is dropped without a trace. The
// extents are derived from the corners: 30 - 10 = 20.
TEST(AddWasteRectangle, OnlyRectanglesOfAtLeastOneUnit)
{
    TSheetLayout layout;
    AddWasteRectangle(layout, 0, 0, 10, 0);
    EXPECT_EQ(layout.num_wastes, 0);
    AddWasteRectangle(layout, 0, 0, 10, 5);
    AddWasteRectangle(layout, 10, 0, 30, 5);
    ASSERT_EQ(layout.num_wastes, 2);
    EXPECT_EQ(layout.wastes[1].length, 20);
    EXPECT_EQ(layout.wastes[1].width, 5);
}

// A guillotine-style source layout with gaps; returns its individual.
void MakeSource(TEdgeIndividual& source, const std::vector<TPlacedPiece>& placed, int32_t n)
{
    source.layout.offered_count = n;
    source.layout.sheet_length = 1000;
    source.layout.sheet_width = 800;
    source.capacity = n;
    source.AllocateWork();
    for (const TPlacedPiece& p : placed)
    {
        source.layout.pieces[source.layout.num_pieces++] = p;
        // Pieces not listed in placed keep the flag that AllocateWork gave them; the test of
        // left-out pieces builds on this. The index is used as a subscript, so it must be below n.
        source.placed_flags[p.index] = 0;
    }
}

// Compacts source into target on 1000 x 800 with c = 4 and checks the result's
// validity and summary.
void CompactAndCheck(const TEdgeIndividual& source, const std::vector<TRectDemandPiece>& pieces,
                     TContourIndividual& target)
{
    // The target is prepared for the whole demand, not just the pieces in the source, since
    // compaction may also place those the source left out.
    const int32_t n = static_cast<int32_t>(pieces.size());
    Prepare(target, n, 1000, 800, n);
    TContourSkylines skylines;
    skylines.Allocate(n);
    CompactLayout(target, source, pieces.data(), 1000, 800, 4, skylines);
    EXPECT_TRUE(ContourLayoutIsValid(target.layout, 0, 0, 1000, 800, 4, pieces.data(), n));
    ExpectSummaryMatchesPieces(target);
}

TEST(CompactLayout, PiecesOnlyMoveLeftOrDown)
{
    const std::vector<TRectDemandPiece> pieces = {ContourPiece(0, 200, 100, 0), ContourPiece(1, 200, 100, 0),
                                                  ContourPiece(2, 300, 300, 0)};
    TEdgeIndividual source;
    MakeSource(source,
               {Placed(0, 0, 0, 200, 100), Placed(1, 300, 50, 200, 100), Placed(2, 100, 400, 300, 300)}, 3);
    // Puts the source into row order before compaction. The loop below compares the two layouts
    // place by place, which works only if the target keeps the source's order.
    SortPiecesIntoRows(source.layout);
    TContourIndividual target;
    CompactAndCheck(source, pieces, target);
    ASSERT_EQ(target.layout.num_pieces, 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        const TPlacedPiece& moved = target.layout.pieces[i];
        const TPlacedPiece& old = source.layout.pieces[i];
        EXPECT_EQ(moved.index, old.index);
        // The right edge is compared in x but the lower edge in y. Piece 1, for example, goes from
        // (300, 50) to (204, 0).
        EXPECT_LE(moved.x2, old.x2);
        EXPECT_LE(moved.y1, old.y1);
    }
    EXPECT_EQ(target.layout.pieces[1].x1, 204); // beside the first piece, past the cut
    EXPECT_EQ(target.layout.pieces[1].y1, 0);
}

// Piece 1 is missing from the source, yet there is room beside piece 0: 500 + 4 + 400 = 904 of
// 1000. It must end up in the target with its flag cleared.
TEST(CompactLayout, PiecesTheSourceLeftOutArePlacedNormally)
{
    const std::vector<TRectDemandPiece> pieces = {ContourPiece(0, 500, 400, 0), ContourPiece(1, 400, 300, 1)};
    TEdgeIndividual source;
    MakeSource(source, {Placed(0, 0, 0, 500, 400)}, 2);
    TContourIndividual target;
    CompactAndCheck(source, pieces, target);
    ASSERT_EQ(target.layout.num_pieces, 2);
    EXPECT_EQ(target.placed_flags[1], 0);
}

TEST(CompactLayout, PieceThatCannotStayLeftGoesBackToNormalPlacement)
{
    // Wherever piece 0 could go first it would lie on piece 1, which comes later
    // in the source: it is placed by the normal rule after the others.
    const std::vector<TRectDemandPiece> pieces = {ContourPiece(0, 1000, 100, 0),
                                                  ContourPiece(1, 300, 100, 0)};
    TEdgeIndividual source;
    // The source is left unsorted on purpose: piece 0 must come before piece 1, which lies below
    // it, or the conflict would not arise.
    MakeSource(source, {Placed(0, 0, 100, 1000, 100), Placed(1, 0, 0, 300, 100)}, 2);
    TContourIndividual target;
    CompactAndCheck(source, pieces, target);
    ASSERT_EQ(target.layout.num_pieces, 2);
    // Pieces are listed in the order of placing, so entry 0 is now piece 1, at the bottom. Piece 0
    // follows above it, at 100 + 4 = 104.
    EXPECT_EQ(target.layout.pieces[0].y1, 0);
    EXPECT_EQ(target.layout.pieces[1].y1, 104);
    EXPECT_EQ(target.placed_flags[0], 0);
}

} // namespace
