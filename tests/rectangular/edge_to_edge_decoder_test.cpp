/*
 * Checks a decoder that turns the order, rotation and direction genes of an individual into
 * pieces, cuts and free rectangles on one sheet. The fixture holds the inputs and lends the
 * individual's layout arrays as output buffers; a test adds pieces, calls Prepare, sets genes and
 * then decodes, because Prepare sizes the gene arrays by the piece count. Small cases compare
 * exact coordinates worked out by hand, while larger ones rely on the area balance and on
 * agreement between two forms of the decoder. The last tests call the helpers for split choice,
 * candidate comparison, merging and waste statistics directly, without a fixture.
 */
#include "rectangular/search/edge_to_edge_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "rectangular/search/rect_search_layout.h"
#include "rectangular/search/tausworthe_random.h"
#include "search_layout_checks.h"

namespace
{

// One individual decoded on one sheet; the individual's own layout arrays
// serve as the decoder's buffers.
struct DecodeFixture
{
    TRectangularParameters params;
    TRectRepositoryPiece sheet;
    std::vector<TRectDemandPiece> pieces;
    TFactorPairTable table;
    TEdgeIndividual ind;
    // Null by default; a test that sets it must keep the pointed-to stop alive until Decode has
    // returned.
    const TRunStop* stop = nullptr;

    DecodeFixture(int32_t length, int32_t width, int32_t cutter)
    {
        params.cutter_thickness = cutter;
        // Larger than any sheet side used here, so the cut length forbids no split unless a test
        // lowers it.
        params.maximal_cut_length = 1 << 30;
        sheet.length = length;
        sheet.width = width;
    }

    // Appends count equal pieces with consecutive indexes. ExpectSound looks up placed pieces by
    // this index and reads placed_flags by position, so index and position must stay the same
    // number.
    void Add(int32_t length, int32_t width, uint8_t allow_rotation, int32_t count = 1)
    {
        for (int32_t k = 0; k < count; ++k)
        {
            TRectDemandPiece p;
            p.length = length;
            p.width = width;
            p.allow_rotation = allow_rotation;
            p.index = static_cast<int32_t>(pieces.size());
            // Ids start at 100, so an id is never equal to the index of its own piece.
            p.id = 100 + pieces.size();
            pieces.push_back(p);
        }
    }

    // Sizes the individual for the pieces added; genes identity/0.
    void Prepare(int32_t capacity = -1)
    {
        ind.layout.sheet_length = sheet.length;
        ind.layout.sheet_width = sheet.width;
        ind.layout.offered_count = static_cast<int32_t>(pieces.size());
        // A negative argument means room for every piece; zero or more is taken as given and may
        // be below the piece count.
        ind.capacity = capacity < 0 ? static_cast<int32_t>(pieces.size()) : capacity;
        ind.AllocateWork();
    }

    void Decode()
    {
        // Runs are computed here and not in Prepare, so that changes a test makes to the
        // individual in between are taken into account.
        ind.ComputeRuns(pieces.data());
        table.Ensure(static_cast<int32_t>(pieces.size()));
        EdgeToEdgeDecoder(ind, pieces.data(), sheet, table, params, ind.layout.pieces, ind.layout.cuts,
                          ind.layout.wastes, stop);
        RemoveEmptyWastes(ind.layout.wastes, ind.layout.num_wastes); // as the search does
    }

    // Validity, placed flags against the pieces, and the area balance of a
    // guillotine layout: pieces + free rectangles + kerfs = sheet.
    void ExpectSound() const
    {
        // EXPECT is used throughout instead of ASSERT, so one broken layout reports every rule it
        // violates. The areas kept by the decoder are compared with areas recomputed from the
        // lists, which catches a summary that drifted from its layout.
        EXPECT_EQ(LayoutProblems(ind.layout, sheet), "");
        EXPECT_DOUBLE_EQ(ind.covered_area, PieceArea(ind.layout));
        EXPECT_DOUBLE_EQ(ind.free_area, FreeArea(ind.layout));
        // The sheet area is computed in double because length times width could exceed 32 bits.
        // Any overlap, gap or miscounted kerf that changes the sum breaks this equality.
        EXPECT_DOUBLE_EQ(PieceArea(ind.layout) + FreeArea(ind.layout) + KerfArea(ind.layout),
                         static_cast<double>(sheet.length) * sheet.width);
        // insert(...).second is false for an index already present, which reveals a piece placed
        // twice.
        std::set<int32_t> placed;
        for (int32_t i = 0; i < ind.layout.num_pieces; ++i)
            EXPECT_TRUE(placed.insert(ind.layout.pieces[i].index).second) << "piece placed twice";
        // Flag 0 means placed. Comparing the two truth values catches both errors: a piece marked
        // placed but missing from the layout, and one laid but still marked open.
        for (size_t k = 0; k < pieces.size(); ++k)
            EXPECT_EQ(ind.placed_flags[k] == 0, placed.count(pieces[k].index) == 1) << "flag of piece " << k;
    }

    // Distinct left edges of the placed pieces. Pieces in one column share an edge, so for a
    // regular block the set has one entry per column.
    std::set<int32_t> Xs() const
    {
        std::set<int32_t> xs;
        for (int32_t i = 0; i < ind.layout.num_pieces; ++i)
            xs.insert(ind.layout.pieces[i].x1);
        return xs;
    }
    // Distinct upper edges, one per row of a regular block; y grows downwards from the top of the
    // sheet.
    std::set<int32_t> Ys() const
    {
        std::set<int32_t> ys;
        for (int32_t i = 0; i < ind.layout.num_pieces; ++i)
            ys.insert(ind.layout.pieces[i].y1);
        return ys;
    }
};

// Looks for a free rectangle with exactly these corners; one that merely contains or overlaps the
// area does not count.
bool HasWaste(const TSheetLayout& layout, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    for (int32_t i = 0; i < layout.num_wastes; ++i)
    {
        const TWasteRect& r = layout.wastes[i];
        if (r.x1 == x1 && r.y1 == y1 && r.x2 == x2 && r.y2 == y2)
            return true;
    }
    return false;
}

// Finds a cut by its exact end points, given in the stored direction. The result points into the
// layout's own cut array, or is null when there is no such cut, so callers assert on it before
// reading fields.
const TCutLine* FindCut(const TSheetLayout& layout, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    for (int32_t i = 0; i < layout.num_cuts; ++i)
    {
        const TCutLine& c = layout.cuts[i];
        if (c.x1 == x1 && c.y1 == y1 && c.x2 == x2 && c.y2 == y2)
            return &c;
    }
    return nullptr;
}

TEST(EdgeToEdgeDecoder, SixEqualPiecesBecomeATwoByThreeBlock)
{
    // Columns 1004 / 204 = 4 and rows 504 / 104 = 4 as laid, 9 and 2 turned;
    // kmax 6. (1, 6) fits neither way, (2, 3) fits as laid and leaves the
    // larger remainder than (3, 2).
    DecodeFixture f(1000, 500, 4);
    f.Add(200, 100, 1, 6);
    f.Prepare();
    f.ind.rule_bit = 1;
    f.ind.pair_flag = 0;
    f.Decode();
    f.ExpectSound();
    ASSERT_EQ(f.ind.layout.num_pieces, 6);
    // Two columns span 2 * 200 + 4 = 404 and three rows 3 * 100 + 2 * 4 = 308, so the second
    // column starts at 204 and the rows at 0, 104 and 208.
    EXPECT_EQ(f.Xs(), (std::set<int32_t>{0, 204}));
    EXPECT_EQ(f.Ys(), (std::set<int32_t>{0, 104, 208}));
    for (int32_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(f.ind.layout.pieces[i].rotated, 0);
        EXPECT_EQ(f.ind.layout.pieces[i].length, 200);
    }
    // The larger remainder lies right of the block: first cut vertical.
    EXPECT_EQ(f.ind.direction_genes[0], 1);
    // Five cuts part the six pieces, since each cut adds one part, and two more free the block
    // from the sheet.
    EXPECT_EQ(f.ind.layout.num_cuts, 7);
    // Free rectangles begin one kerf behind the block: 404 + 4 = 408 to the right and 308 + 4 =
    // 312 below.
    EXPECT_TRUE(HasWaste(f.ind.layout, 408, 0, 1000, 500));
    EXPECT_TRUE(HasWaste(f.ind.layout, 0, 312, 404, 500));
    const TCutLine* first = FindCut(f.ind.layout, 404, 0, 404, 500);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->cut_count, 2) << "the first cut counts the block's columns";
    EXPECT_EQ(first->stage, 0);
    // The expected pair is the end point of the first cut checked above.
    EXPECT_EQ(f.ind.last_x, 404);
    EXPECT_EQ(f.ind.last_y, 500);
}

TEST(EdgeToEdgeDecoder, PairFlagOneAlsoTriesTheTurnedBlockOfTheSameCount)
{
    // With pair flag 1 the turned 3 x 2 block (pieces 100 along x) is offered
    // after (2, 3) was taken, and its larger remainder wins.
    DecodeFixture f(1000, 500, 4);
    f.Add(200, 100, 1, 6);
    f.Prepare();
    f.ind.rule_bit = 1;
    f.ind.pair_flag = 1;
    f.Decode();
    f.ExpectSound();
    ASSERT_EQ(f.ind.layout.num_pieces, 6);
    // The turned block is 3 * 100 + 2 * 4 = 308 long and 2 * 200 + 4 = 404 high. Vertical first
    // then leaves 688 * 500 = 344000, more than the 296000 beside the block as laid.
    EXPECT_EQ(f.Xs(), (std::set<int32_t>{0, 104, 208}));
    EXPECT_EQ(f.Ys(), (std::set<int32_t>{0, 204}));
    for (int32_t k = 0; k < 6; ++k)
    {
        EXPECT_EQ(f.ind.rotation_genes[k], 1) << "the decoder writes the orientation used back";
        EXPECT_EQ(f.ind.layout.pieces[k].rotated, 1);
        EXPECT_EQ(f.ind.layout.pieces[k].length, 100);
    }
}

TEST(EdgeToEdgeDecoder, LeftTrimLeavesAStripAndACutBeforeTheBlock)
{
    // Left trim 10, c = 4, bl = 20: the block starts at max(10, 24) = 24 and
    // the 20 wide strip left of it is a free rectangle behind a cut at x = 20.
    DecodeFixture f(1000, 500, 4);
    f.sheet.trim.left = 10;
    f.params.minimal_break_length_2d = 20;
    f.Add(200, 100, 0);
    f.Prepare();
    // With rule bit 0 the direction gene decides, and gene 0 asks for the horizontal cut first.
    f.ind.rule_bit = 0;
    f.ind.direction_genes[0] = 0;
    f.Decode();
    f.ExpectSound();
    ASSERT_EQ(f.ind.layout.num_pieces, 1);
    // The strip must be at least the break length of 20 and the kerf takes 4 more, so the trim of
    // 10 alone is not enough.
    EXPECT_EQ(f.ind.layout.pieces[0].x1, 24);
    EXPECT_EQ(f.ind.layout.pieces[0].y1, 0);
    // The strip is only as high as the piece, 100, because the horizontal cut below the block has
    // already parted the rest of the sheet.
    EXPECT_TRUE(HasWaste(f.ind.layout, 0, 0, 20, 100));
    const TCutLine* trim_cut = FindCut(f.ind.layout, 20, 0, 20, 100);
    ASSERT_NE(trim_cut, nullptr);
    EXPECT_EQ(trim_cut->thickness, 4);
    EXPECT_EQ(trim_cut->stage, 2);
    EXPECT_EQ(trim_cut->cut_count, 0);
}

TEST(EdgeToEdgeDecoder, TopTrimLeavesAStripAboveTheBlock)
{
    DecodeFixture f(1000, 500, 4);
    // The trim of 15 exceeds kerf plus break width, 4 + 5 = 9, so here the trim sets the position,
    // unlike in the left trim test.
    f.sheet.trim.top = 15;
    f.params.minimal_break_width = 5;
    f.Add(200, 100, 0);
    f.Prepare();
    f.Decode();
    f.ExpectSound();
    ASSERT_EQ(f.ind.layout.num_pieces, 1);
    EXPECT_EQ(f.ind.layout.pieces[0].y1, 15) << "max(15, 4 + 5)";
    // The kerf lies directly above the piece, from 15 - 4 = 11 to 15, which leaves a strip 11 high
    // and as long as the piece.
    EXPECT_TRUE(HasWaste(f.ind.layout, 0, 0, 200, 11));
    const TCutLine* trim_cut = FindCut(f.ind.layout, 0, 11, 200, 11);
    ASSERT_NE(trim_cut, nullptr);
    EXPECT_EQ(trim_cut->stage, 3);
}

// The usable area is 1000 - 20 = 980 long or 500 - 20 = 480 wide where a trim is set. The first
// three cases start with the gene opposite to the expected direction, so they pass only if the
// decoder overrides it and writes the result back.
TEST(EdgeToEdgeDecoder, ABlockFillingTheUsableSideFixesTheDirection)
{
    struct Case
    {
        const char* why;
        int32_t length, width, trim_right, trim_bottom;
        uint8_t gene;
        uint8_t expected;
    };
    const std::vector<Case> cases = {
        {"as long as the usable length: vertical first whatever the gene", 980, 200, 20, 0, 0, 1},
        {"as high as the usable width: horizontal first", 200, 480, 0, 20, 1, 0},
        {"both: the width test comes first", 980, 480, 20, 20, 1, 0},
        {"neither: the gene decides", 300, 200, 20, 20, 1, 1},
    };
    for (const Case& c : cases)
    {
        DecodeFixture f(1000, 500, 4);
        f.sheet.trim.right = c.trim_right;
        f.sheet.trim.bottom = c.trim_bottom;
        f.Add(c.length, c.width, 0);
        f.Prepare();
        f.ind.rule_bit = 0;
        f.ind.direction_genes[0] = c.gene;
        f.Decode();
        EXPECT_EQ(f.ind.layout.num_pieces, 1) << c.why;
        EXPECT_EQ(f.ind.direction_genes[0], c.expected) << c.why;
        EXPECT_EQ(LayoutProblems(f.ind.layout, f.sheet), "") << c.why;
    }
}

TEST(EdgeToEdgeDecoder, APieceThatFitsNowhereIsSkipped)
{
    DecodeFixture f(1000, 500, 4);
    f.Add(1200, 100, 0); // longer than the sheet, may not turn
    f.Add(200, 100, 0);
    f.Prepare();
    f.Decode();
    f.ExpectSound();
    // 255 marks a piece that was not placed. The piece after it is still tried and takes the
    // origin, so a misfit uses up no room.
    EXPECT_EQ(f.ind.placed_flags[0], 255);
    EXPECT_EQ(f.ind.placed_flags[1], 0);
    ASSERT_EQ(f.ind.layout.num_pieces, 1);
    EXPECT_EQ(f.ind.layout.pieces[0].index, 1);
    EXPECT_EQ(f.ind.layout.pieces[0].x1, 0);
}

TEST(EdgeToEdgeDecoder, EqualHeightNeighboursMergeTheirRemaindersSideBySide)
{
    // A 300 x 300 at the origin, vertical first; B 200 x 300 right of it,
    // vertical first. The remainders below A and below B lie on one line and
    // become one free rectangle; the cut between them stops at that line.
    DecodeFixture f(1000, 500, 4);
    f.Add(300, 300, 0);
    f.Add(200, 300, 0);
    f.Prepare();
    f.ind.rule_bit = 0;
    f.ind.direction_genes[0] = 1;
    f.ind.direction_genes[1] = 1;
    f.Decode();
    // The balance in numbers: pieces 90000 + 60000, free 504 * 196 + 492 * 500 = 344784, kerfs 4 *
    // (300 + 504 + 500) = 5216, together 500000.
    f.ExpectSound();
    ASSERT_EQ(f.ind.layout.num_pieces, 2);
    EXPECT_EQ(f.ind.layout.pieces[1].x1, 304);
    EXPECT_TRUE(HasWaste(f.ind.layout, 0, 304, 504, 500));
    EXPECT_TRUE(HasWaste(f.ind.layout, 508, 0, 1000, 500));
    // Two cuts per block would make four. The merge joins the two cuts at y = 300 into one, which
    // leaves three.
    EXPECT_EQ(f.ind.layout.num_cuts, 3);
    EXPECT_NE(FindCut(f.ind.layout, 300, 0, 300, 300), nullptr) << "the cut between A and B ends at the line";
    EXPECT_NE(FindCut(f.ind.layout, 0, 300, 504, 300), nullptr) << "one cut under both blocks";
    // The merged rectangle was already expected above, so if it is missing the test has failed
    // even though this loop then checks nothing.
    for (int32_t i = 0; i < f.ind.layout.num_wastes; ++i)
    {
        const TWasteRect& r = f.ind.layout.wastes[i];
        if (r.x1 == 0 && r.y1 == 304 && r.x2 == 504)
        {
            // Cut references are indexes into the cut array, with -1 for none; the range is
            // asserted before the index is used.
            ASSERT_GE(r.right_cut, 0);
            ASSERT_LT(r.right_cut, f.ind.layout.num_cuts);
            EXPECT_EQ(f.ind.layout.cuts[r.right_cut].x1, 504) << "references follow the removed cut";
            ASSERT_GE(r.top_cut, 0);
            EXPECT_EQ(f.ind.layout.cuts[r.top_cut].x2, 504);
        }
    }
}

// Builds a cut with the same thickness of 4 that the merge is called with. Equal end points are
// allowed and give a cut of no length.
TCutLine Kerf(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    TCutLine c;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.thickness = 4;
    return c;
}

// The last three arguments are indexes into the cut array, -1 for no cut. Length and width are
// derived from the corners, so the two descriptions always agree.
TWasteRect FreeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t top, int32_t left, int32_t bottom)
{
    TWasteRect r;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.length = x2 - x1;
    r.width = y2 - y1;
    r.top_cut = top;
    r.left_cut = left;
    r.bottom_cut = bottom;
    r.right_cut = -1;
    return r;
}

TEST(EdgeToEdgeDecoder, StackedMergeOnlyJoinsRectanglesWhoseBottomCutHasNoLength)
{
    struct Case
    {
        const char* why;
        int32_t bottom_from, bottom_to; // x range of both rectangles' bottom cuts
        bool merged;
    };
    // s (104, 0)-(500, 200) above lower (104, 204)-(500, 400), kerf 4: left cuts
    // at x = 100 meeting within the kerf, lower's top cut is s's bottom cut.
    const std::vector<Case> cases = {
        {"bottom cuts along the rectangles: left unchanged", 104, 500, false},
        {"bottom cuts of no length on the left cut's line", 100, 100, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // By index: 0 is the left cut of s, 1 the cut between the rectangles, 2 the left cut of
        // lower and 3 the bottom cut of lower. The references and expected values below depend on
        // this order.
        TCutLine cuts[4] = {Kerf(100, 0, 100, 200), Kerf(c.bottom_from, 200, c.bottom_to, 200),
                            Kerf(100, 204, 100, 400), Kerf(c.bottom_from, 400, c.bottom_to, 400)};
        // A count on lower's left cut shows later that the surviving cut takes it over.
        cuts[2].cut_count = 3;
        int32_t num_cuts = 4;
        TWasteRect rects[2] = {FreeRect(104, 0, 500, 200, -1, 0, 1), FreeRect(104, 204, 500, 400, 1, 2, 3)};
        // This rectangle stands outside the rects array and refers to cuts 3 and 2, the one that
        // moves down and the one that is removed.
        TWasteRect pending = FreeRect(600, 0, 700, 100, 3, 2, -1);
        // The merge changes rectangles in place, so a copy is needed to show that a refused merge
        // left s as it was.
        const TWasteRect s_before = rects[0];
        const bool merged =
            MergeStackedWastes(rects[0], rects[1], cuts, num_cuts, rects, 2, pending, 4, 1000);
        EXPECT_EQ(merged, c.merged);
        if (!merged)
        {
            EXPECT_EQ(num_cuts, 4);
            EXPECT_TRUE(rects[0] == s_before && rects[0].bottom_cut == 1 && rects[0].left_cut == 0);
            EXPECT_EQ(rects[1].y2, 400);
            EXPECT_EQ(cuts[0].y2, 200);
            // The expectations below describe a completed merge only.
            continue;
        }
        EXPECT_EQ(num_cuts, 3) << "lower's left cut is gone";
        EXPECT_EQ(rects[0].y2, 400);
        EXPECT_EQ(rects[0].width, 400);
        // Removing cut 2 moves cut 3 to place 2. Cut 1, which has no length, stays in the list, so
        // three cuts remain.
        EXPECT_EQ(rects[0].bottom_cut, 2) << "lower's bottom cut, one place down";
        EXPECT_EQ(cuts[0].y2, 400) << "s's left cut reaches down over lower's";
        EXPECT_EQ(cuts[0].cut_count, 3);
        EXPECT_EQ(rects[1].length + rects[1].width, 0) << "lower is emptied";
        EXPECT_EQ(pending.top_cut, 2) << "references follow the removal";
        // Index 2 now names a different cut, lower's old bottom cut. A reference to the removed
        // cut therefore has to be redirected to 0; leaving it at 2 would point to the wrong line.
        EXPECT_EQ(pending.left_cut, 0) << "a reference to the removed cut goes to s's left cut";
    }
}

TEST(EdgeToEdgeDecoder, ManyMixedPiecesGiveASoundLayout)
{
    // This fixture only serves as a template for sheet, parameters and pieces; it is never
    // prepared or decoded itself.
    DecodeFixture f(2440, 1220, 4);
    f.sheet.trim.right = 10;
    f.sheet.trim.bottom = 12;
    f.params.minimal_break_width = 6;
    f.params.minimal_break_length_2d = 6;
    f.Add(600, 400, 1, 5);
    f.Add(300, 300, 1, 4);
    f.Add(800, 200, 0, 3);
    f.Add(250, 150, 1, 7);
    // The 21 pieces cover 3602500, more than the sheet's 2440 * 1220 = 2976800, so some must stay
    // unplaced and the flags of both kinds are tested.
    f.Add(1300, 500, 1, 2);
    for (uint8_t rule = 0; rule < 2; ++rule)
        for (uint8_t pair = 0; pair < 2; ++pair)
        {
            // A new individual for each combination, because a decode writes orientation and
            // direction back into the genes and would influence the next run.
            DecodeFixture g(2440, 1220, 4);
            g.sheet = f.sheet;
            g.params = f.params;
            g.pieces = f.pieces;
            g.Prepare();
            g.ind.rule_bit = rule;
            g.ind.pair_flag = pair;
            // Alternating genes bring both cut directions into one layout wherever the gene has a
            // say.
            for (size_t k = 0; k < g.pieces.size(); ++k)
                g.ind.direction_genes[k] = static_cast<uint8_t>(k % 2);
            g.Decode();
            SCOPED_TRACE(testing::Message() << "rule bit " << int(rule) << ", pair flag " << int(pair));
            g.ExpectSound();
            EXPECT_GT(g.ind.layout.num_pieces, 10);
        }
}

// A run of equal pieces as a job of many equal parts has: a stop asked before
// the decode places nothing, and the layout is still a sound one (the whole
// sheet free); without a stop every piece is placed.
TEST(EdgeToEdgeDecoder, AStopEndsTheDecodeWithASoundLayoutOfWhatItPlaced)
{
    struct Case
    {
        const char* why;
        uint8_t stop;
        int32_t placed;
    };
    const std::vector<Case> cases = {
        {"no stop: the run of 5000 pieces is placed", 0, 5000},
        {"a stop before the decode: nothing placed", 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        DecodeFixture f(1000, 1000, 2);
        // With kerf 2 there is room for 1002 / 12 = 83 columns and as many rows, 6889 places, so
        // the sheet size cannot be what limits the 5000 pieces.
        f.Add(10, 10, 1, 5000);
        f.Prepare();
        // Both cases pass a real pointer, so the first one shows that a stop which is present but
        // not set does not end the decode.
        TRunStop stop{c.stop};
        f.stop = &stop;
        f.Decode();
        EXPECT_EQ(f.ind.layout.num_pieces, c.placed);
        // With nothing placed the balance holds only if the free rectangles cover the full 1000 *
        // 1000.
        f.ExpectSound();
    }
}

TEST(EdgeToEdgeDecoder, NeverPlacesMorePiecesThanTheCapacity)
{
    DecodeFixture f(1000, 500, 4);
    // All six would fit in one row, 6 * 100 + 5 * 4 = 620 of 1000, so only the capacity of 2 can
    // end the placing.
    f.Add(100, 100, 1, 6);
    f.Prepare(2);
    f.Decode();
    f.ExpectSound();
    EXPECT_EQ(f.ind.layout.num_pieces, 2);
}

TEST(EdgeToEdgeDecoder, FallbackCountNeverPlacesABlockBeyondItsRectangle)
{
    // Left trim 10, c = 4, bl = 20: the usable length is 100 - 24 = 76. A
    // piece 88 long fits the fit test (its leftover vanishes in the cut) but
    // not the usable length; the column fallback must not place it as laid.
    DecodeFixture f(100, 200, 4);
    f.sheet.trim.left = 10;
    f.params.minimal_break_length_2d = 20;
    f.Add(88, 50, 1);
    f.Prepare();
    f.Decode();
    f.ExpectSound();
    ASSERT_EQ(f.ind.layout.num_pieces, 1);
    // From 24 the piece as laid would end at 24 + 88 = 112, beyond the sheet's 100; turned it ends
    // at 24 + 50 = 74.
    EXPECT_EQ(f.ind.layout.pieces[0].x1, 24);
    EXPECT_EQ(f.ind.layout.pieces[0].length, 50) << "laid turned";
}

struct PassOverCase
{
    const char* why;
    int32_t length, width, cutter;
    // Length and width are drawn separately from this range, so a kind need not be square.
    int32_t size_min, size_max; // of the pieces
    int32_t kinds, count;       // kinds of pieces, pieces of each
    // Zero keeps the fixture's very large limit; it does not mean a limit of zero.
    int32_t max_cut;            // maximal cut length (0: none)
    TTrim trim;
};

// The decoder with its list of the free rectangles that may still take a
// piece (kept from decode to decode, as the search keeps it) gives the
// layout, genes and summary of the walk over every free rectangle, on
// random individuals: many small pieces that leave slivers, kerf 0 and 3,
// trims, a maximal cut length that forbids some blocks, capacities below
// the piece count.
TEST(EdgeToEdgeDecoder, PassingOverTooSmallRectanglesGivesTheWalkOverEveryOne)
{
    const std::vector<PassOverCase> cases = {
        {"many small pieces of a few sizes, kerf 3", 900, 700, 3, 8, 40, 4, 120, 0, TTrim()},
        {"many small pieces, no kerf", 600, 500, 0, 5, 30, 5, 100, 0, TTrim()},
        {"mixed sizes, one of each", 1500, 900, 3, 20, 400, 60, 1, 0, TTrim()},
        {"trims and a maximal cut length", 1000, 800, 4, 10, 90, 6, 40, 850, TTrim(12, 7, 5, 9)},
        {"pieces of one unit among others", 200, 150, 0, 1, 25, 6, 60, 0, TTrim()},
    };
    TTauswortheRandom rng;
    // A fixed seed makes a failure repeatable. The generator runs on through cases and rounds, so
    // inserting a case changes the random problems of those after it.
    rng.Seed(29);
    // Deliberately not cleared between decodes: entries left by an earlier sheet or a larger piece
    // count must not affect the next result.
    std::vector<int32_t> live; // one for every decode
    for (const PassOverCase& test : cases)
    {
        SCOPED_TRACE(test.why);
        for (int32_t round = 0; round < 12; ++round)
        {
            SCOPED_TRACE(round);
            DecodeFixture plain(test.length, test.width, test.cutter);
            if (test.max_cut > 0)
                plain.params.maximal_cut_length = test.max_cut;
            plain.sheet.trim = test.trim;
            for (int32_t k = 0; k < test.kinds; ++k)
                plain.Add(rng.NextInt(test.size_min, test.size_max),
                          rng.NextInt(test.size_min, test.size_max), static_cast<uint8_t>(rng.NextInt(0, 1)),
                          test.count);
            const int32_t n = static_cast<int32_t>(plain.pieces.size());
            // Every third round halves the capacity, for example from 480 to 240 pieces in the
            // first case, so the decode also ends on a full layout.
            plain.Prepare(round % 3 == 2 ? n / 2 : -1);
            // Shuffles by swapping each place with one at or before it, which keeps the order a
            // permutation of the piece positions.
            for (int32_t k = n - 1; k > 0; --k)
                std::swap(plain.ind.order[k], plain.ind.order[rng.NextInt(0, k)]);
            for (int32_t k = 0; k < n; ++k)
            {
                // A piece that may not turn keeps gene 0, so the random individual never asks for
                // a forbidden orientation.
                plain.ind.rotation_genes[k] =
                    plain.pieces[static_cast<size_t>(k)].allow_rotation != 0 ? rng.NextInt(0, 1) : 0;
                plain.ind.direction_genes[k] = static_cast<uint8_t>(rng.NextInt(0, 1));
            }
            plain.ind.rule_bit = static_cast<uint8_t>(rng.NextInt(0, 1));
            plain.ind.pair_flag = static_cast<uint8_t>(rng.NextInt(0, 1));
            plain.ind.ComputeRuns(plain.pieces.data());
            plain.table.Ensure(n);

            DecodeFixture listed(test.length, test.width, test.cutter);
            listed.params = plain.params;
            listed.sheet = plain.sheet;
            listed.pieces = plain.pieces;
            listed.Prepare(plain.ind.capacity);
            // Genes are copied before either decode runs. Decoding writes to them, so a later copy
            // would start the second decoder from the first one's result.
            for (int32_t k = 0; k < n; ++k)
            {
                listed.ind.order[k] = plain.ind.order[k];
                listed.ind.rotation_genes[k] = plain.ind.rotation_genes[k];
                listed.ind.direction_genes[k] = plain.ind.direction_genes[k];
            }
            listed.ind.rule_bit = plain.ind.rule_bit;
            listed.ind.pair_flag = plain.ind.pair_flag;
            listed.ind.ComputeRuns(listed.pieces.data());
            listed.table.Ensure(n);

            // The decoders are called directly rather than through Decode, so the free rectangle
            // lists are compared as produced, including empty entries and their order.
            EdgeToEdgeDecoder(plain.ind, plain.pieces.data(), plain.sheet, plain.table, plain.params,
                              plain.ind.layout.pieces, plain.ind.layout.cuts, plain.ind.layout.wastes);
            EdgeToEdgeDecoder(listed.ind, listed.pieces.data(), listed.sheet, listed.table, listed.params,
                              listed.ind.layout.pieces, listed.ind.layout.cuts, listed.ind.layout.wastes,
                              live, nullptr);
            // Without this, two decoders that both placed nothing would count as agreeing.
            ASSERT_GT(plain.ind.layout.num_pieces, 0);
            // The counts are asserted before the element loops, so each loop reads only entries
            // that both layouts have.
            ASSERT_EQ(listed.ind.layout.num_pieces, plain.ind.layout.num_pieces);
            for (int32_t i = 0; i < plain.ind.layout.num_pieces; ++i)
            {
                ASSERT_TRUE(listed.ind.layout.pieces[i] == plain.ind.layout.pieces[i]) << "piece " << i;
                ASSERT_EQ(listed.ind.layout.pieces[i].index, plain.ind.layout.pieces[i].index);
            }
            ASSERT_EQ(listed.ind.layout.num_cuts, plain.ind.layout.num_cuts);
            for (int32_t i = 0; i < plain.ind.layout.num_cuts; ++i)
                ASSERT_TRUE(listed.ind.layout.cuts[i] == plain.ind.layout.cuts[i]) << "cut " << i;
            ASSERT_EQ(listed.ind.layout.num_wastes, plain.ind.layout.num_wastes);
            for (int32_t i = 0; i < plain.ind.layout.num_wastes; ++i)
                ASSERT_TRUE(listed.ind.layout.wastes[i] == plain.ind.layout.wastes[i])
                    << "free rectangle " << i;
            for (int32_t k = 0; k < n; ++k)
            {
                ASSERT_EQ(listed.ind.rotation_genes[k], plain.ind.rotation_genes[k]);
                ASSERT_EQ(listed.ind.direction_genes[k], plain.ind.direction_genes[k]);
                ASSERT_EQ(listed.ind.placed_flags[k], plain.ind.placed_flags[k]);
            }
            EXPECT_DOUBLE_EQ(listed.ind.covered_area, plain.ind.covered_area);
            EXPECT_DOUBLE_EQ(listed.ind.free_area, plain.ind.free_area);
            EXPECT_EQ(listed.ind.last_x, plain.ind.last_x);
            EXPECT_EQ(listed.ind.last_y, plain.ind.last_y);
            // Only after the comparison are empty rectangles dropped, which brings the list into
            // the form ExpectSound sees after a normal Decode.
            RemoveEmptyWastes(plain.ind.layout.wastes, plain.ind.layout.num_wastes);
            plain.ExpectSound();
        }
    }
}

TEST(ChooseSplit, DirectionAndScoreByRule)
{
    struct Case
    {
        const char* why;
        bool by_gene;
        // A first cut runs across the whole rectangle, so vertical needs 500 within max_cut and
        // horizontal needs 1000. With 600 only vertical passes; with 400 neither does and the
        // result is horizontal.
        int32_t block_length, block_width, max_cut;
        uint8_t gene;
        uint8_t direction;
        // The larger remainder in area, without kerf. For 300 x 100, horizontal first gives 1000 *
        // 400 = 400000 and vertical first 700 * 500 = 350000. When the gene chooses freely the
        // score is 400000 for both genes, so it need not belong to the direction taken.
        double score;
    };
    // Rectangle 1000 x 500. Remainders of 300 x 100: vertical first
    // 500 x 700, 300 x 400; horizontal first 1000 x 400, 100 x 700.
    const std::vector<Case> cases = {
        {"remainders: horizontal first leaves the larger piece", false, 300, 100, 1 << 30, 1, 0, 400000.0},
        {"remainders: vertical first leaves the larger piece", false, 200, 300, 1 << 30, 0, 1, 400000.0},
        {"remainders: block as long as the rectangle", false, 1000, 100, 1 << 30, 0, 1, 400000.0},
        {"remainders: block as wide as the rectangle", false, 300, 500, 1 << 30, 1, 0, 350000.0},
        {"remainders: only the width within M: vertical", false, 300, 100, 600, 0, 1, 350000.0},
        {"remainders: width beyond M: horizontal", false, 200, 300, 400, 1, 0, 240000.0},
        {"gene: width beyond M forces horizontal", true, 200, 300, 400, 1, 0, 240000.0},
        {"gene: length beyond M forces vertical", true, 300, 100, 600, 0, 1, 350000.0},
        {"gene: block as long as the rectangle", true, 1000, 100, 1 << 30, 0, 1, 400000.0},
        {"gene: block as wide as the rectangle", true, 300, 500, 1 << 30, 1, 0, 350000.0},
        {"gene: free choice follows gene 1", true, 300, 100, 1 << 30, 1, 1, 400000.0},
        {"gene: free choice follows gene 0", true, 300, 100, 1 << 30, 0, 0, 400000.0},
    };
    TWasteRect r;
    r.x2 = 1000;
    r.y2 = 500;
    r.length = 1000;
    r.width = 500;
    for (const Case& c : cases)
    {
        TRectangularParameters params;
        params.maximal_cut_length = c.max_cut;
        TEdgeCandidate best;
        // A fresh best for each case, so the candidate is taken whatever its score; competition
        // between candidates is tested separately below.
        best.Reset(1000, 500);
        // 3 is an arbitrary rectangle index that must come back in best.index.
        const bool taken = c.by_gene
                               ? ChooseSplitByGene(r, c.block_length, c.block_width, params, 3, best, c.gene)
                               : ChooseSplitByRemainder(r, c.block_length, c.block_width, params, 3, best);
        EXPECT_TRUE(taken) << c.why;
        EXPECT_EQ(best.index, 3) << c.why;
        EXPECT_EQ(best.direction, c.direction) << c.why;
        EXPECT_DOUBLE_EQ(best.score, c.score) << c.why;
        EXPECT_DOUBLE_EQ(best.area, 500000.0) << c.why;
    }
}

// Area is compared before score. A difference of 1000 - 999.995 = 0.005 is below the tolerance, so
// the lower score of 400 loses, whereas 999 is truly smaller and wins even with score 1.
TEST(ChooseSplit, SmallestRectangleWinsThenLargestRemainderThenTheEarlier)
{
    struct Case
    {
        const char* why;
        bool has_best;
        double best_area, best_score, area, score;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"no best yet", false, 500000.0, 0.0, 900000.0, 0.0, true},
        {"smaller rectangle, smaller score", true, 1000.0, 500.0, 999.0, 1.0, true},
        {"within 0.01 is the same area: the score decides", true, 1000.0, 500.0, 999.995, 400.0, false},
        {"equal area, larger score", true, 1000.0, 500.0, 1000.0, 501.0, true},
        {"equal area, equal score keeps the earlier", true, 1000.0, 500.0, 1000.0, 500.0, false},
        {"larger rectangle never wins", true, 1000.0, 0.0, 1001.0, 900.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CandidateBeatsBest(c.has_best, c.best_area, c.best_score, c.area, c.score), c.taken)
            << c.why;
}

// Tracing 100, 200, 300, 50: the top three go from (100, 0, 0) to (200, 100, 0) and (300, 200,
// 100), and 50 changes only the total. Places that are never filled stay 0.
TEST(ComputeWasteStats, TotalAndThreeLargestWithEqualAreasCountedApart)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> areas;
        double total, max1, max2, max3;
    };
    const std::vector<Case> cases = {
        {"distinct areas in any order", {100, 300, 200}, 600, 300, 200, 100},
        {"rising areas push the others down", {100, 200, 300, 50}, 650, 300, 200, 100},
        {"an area equal to the largest enters second", {300, 300, 100}, 700, 300, 300, 100},
        {"an area equal to the second enters third", {200, 100, 100, 50}, 450, 200, 100, 100},
        {"no rectangles", {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<TWasteRect> rects(c.areas.size());
        for (size_t i = 0; i < rects.size(); ++i)
        {
            // A height of 1 makes the area equal to the length, so the table can list areas
            // directly.
            rects[i].x2 = c.areas[i];
            rects[i].y2 = 1;
            rects[i].length = c.areas[i];
            rects[i].width = 1;
        }
        TEdgeIndividual ind;
        ComputeWasteStats(ind, rects.data(), static_cast<int32_t>(rects.size()));
        EXPECT_DOUBLE_EQ(ind.free_area, c.total) << c.why;
        EXPECT_DOUBLE_EQ(ind.area_max1, c.max1) << c.why;
        EXPECT_DOUBLE_EQ(ind.area_max2, c.max2) << c.why;
        EXPECT_DOUBLE_EQ(ind.area_max3, c.max3) << c.why;
    }
}

} // namespace
