/*
 * Runs the block and strip decoders on small sheets and checks where pieces land, which cuts are
 * made and at which stage. StageFixture holds the input and the result: a test adds pieces, may
 * adjust the parameters, trims or stop, calls Decode once, and then looks up pieces and cuts by
 * index or coordinates. ExpectSound adds checks that do not depend on the expected positions, such
 * as areas summing to the sheet. Positions follow from the fixture's cutter thickness of 4, except
 * where a test changes it.
 */
#include "rectangular/search/multi_stage_decoder.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "rectangular/search/rect_search_layout.h"
#include "search_layout_checks.h"

namespace
{

// One staged decode on one sheet; the individual's own layout arrays serve
// as the decoder's buffers (sized as the search sizes its work buffers).
struct StageFixture
{
    TRectangularParameters params;
    TRectRepositoryPiece sheet;
    std::vector<TRectDemandPiece> pieces;
    TFactorPairTable table;
    TStageIndividual ind;
    // Handed to either decoder as it stands; null means the decode runs without a stop to look at.
    const TRunStop* stop = nullptr;

    StageFixture(int32_t length, int32_t width, int32_t stages, uint8_t first)
    {
        params.cutter_thickness = 4;
        // Far longer than the sheet sides used in these tests, so the cut length limit plays no
        // part in the expected layouts.
        params.maximal_cut_length = 1 << 30;
        params.number_of_stages = stages;
        params.first_direction_multi_stages = first;
        sheet.length = length;
        sheet.width = width;
    }

    void Add(int32_t length, int32_t width, uint8_t allow_rotation, int32_t count = 1)
    {
        for (int32_t k = 0; k < count; ++k)
        {
            TRectDemandPiece p;
            p.length = length;
            p.width = width;
            p.allow_rotation = allow_rotation;
            // The index is the piece's position in the vector. ExpectSound relies on this when it
            // compares placed_flags, read by position, with the indices found in the layout.
            p.index = static_cast<int32_t>(pieces.size());
            p.id = 500 + pieces.size();
            pieces.push_back(p);
        }
    }

    void Decode(bool strips = false)
    {
        ind.layout.sheet_length = sheet.length;
        ind.layout.sheet_width = sheet.width;
        ind.layout.offered_count = static_cast<int32_t>(pieces.size());
        // Capacity must be set before AllocateWork, which takes no arguments and so can size the
        // arrays only from the individual itself. The array pointers are handed to the decoder
        // only after that call.
        ind.capacity = static_cast<int32_t>(pieces.size());
        ind.first_direction = params.first_direction_multi_stages;
        ind.AllocateWork();
        ind.ComputeRuns(pieces.data());
        table.Ensure(static_cast<int32_t>(pieces.size()));
        if (strips)
            StripDecoder(ind, pieces.data(), sheet, params, ind.layout.pieces, ind.layout.cuts,
                         ind.layout.wastes, nullptr, stop);
        else
            BlockStripDecoder(ind, pieces.data(), sheet, table, params, ind.layout.pieces, ind.layout.cuts,
                              ind.layout.wastes, nullptr, stop);
        RemoveEmptyWastes(ind.layout.wastes, ind.layout.num_wastes); // as the search does
    }

    void ExpectSound() const
    {
        EXPECT_EQ(LayoutProblems(ind.layout, sheet), "");
        EXPECT_DOUBLE_EQ(ind.covered_area, PieceArea(ind.layout));
        EXPECT_DOUBLE_EQ(ind.free_area, FreeArea(ind.layout));
        // Pieces, free rectangles and kerfs must together make up the whole sheet. An area that is
        // lost, or counted twice, upsets this sum even if each rectangle looks right alone.
        EXPECT_DOUBLE_EQ(PieceArea(ind.layout) + FreeArea(ind.layout) + KerfArea(ind.layout),
                         static_cast<double>(sheet.length) * sheet.width);
        EXPECT_LE(ind.layout.num_cuts, TStageIndividual::CutRoom(ind.capacity));
        EXPECT_LE(ind.layout.num_wastes, TStageIndividual::WasteRoom(ind.capacity));
        std::set<int32_t> placed;
        for (int32_t i = 0; i < ind.layout.num_pieces; ++i)
            EXPECT_TRUE(placed.insert(ind.layout.pieces[i].index).second) << "piece placed twice";
        // A flag of 0 means the piece was placed, so the flag must be 0 exactly when the piece's
        // index is among those found in the layout.
        for (size_t k = 0; k < pieces.size(); ++k)
            EXPECT_EQ(ind.placed_flags[k] == 0, placed.count(pieces[k].index) == 1) << "flag of piece " << k;
    }

    // Returns null when the piece was not placed. The pointer leads into the individual's own
    // layout array.
    const TPlacedPiece* PieceOf(int32_t index) const
    {
        for (int32_t i = 0; i < ind.layout.num_pieces; ++i)
            if (ind.layout.pieces[i].index == index)
                return &ind.layout.pieces[i];
        return nullptr;
    }

    // The end points must match in the order they are stored, so the same cut written from its
    // other end is not found. The stage is not compared; tests check it on the returned cut.
    const TCutLine* FindCut(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
    {
        for (int32_t i = 0; i < ind.layout.num_cuts; ++i)
        {
            const TCutLine& c = ind.layout.cuts[i];
            if (c.x1 == x1 && c.y1 == y1 && c.x2 == x2 && c.y2 == y2)
                return &c;
        }
        return nullptr;
    }
};

// Both staged decoders over a run of equal pieces as a job of many equal
// parts has: a stop asked before the decode places nothing, and the layout
// is still a sound one; without a stop every piece is placed.
TEST(MultiStageDecoder, AStopEndsEitherDecodeWithASoundLayoutOfWhatItPlaced)
{
    struct Case
    {
        const char* why;
        bool strips;
        uint8_t stop;
        int32_t placed;
    };
    const std::vector<Case> cases = {
        {"blocks, no stop: the run of 5000 pieces is placed", false, 0, 5000},
        {"blocks, a stop before the decode: nothing placed", false, 1, 0},
        {"strips, no stop: the run of 5000 pieces is placed", true, 0, 5000},
        {"strips, a stop before the decode: nothing placed", true, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        StageFixture f(1000, 1000, 3, 0);
        f.params.cutter_thickness = 2;
        // The sheet has room for the whole run: with a kerf of 2, a side of 1000 takes 83 pieces
        // of 10 (83 * 12 - 2 = 994), and 83 * 83 = 6889 is more than 5000.
        f.Add(10, 10, 1, 5000);
        TRunStop stop{c.stop};
        f.stop = &stop;
        f.Decode(c.strips);
        EXPECT_EQ(f.ind.layout.num_pieces, c.placed);
        f.ExpectSound();
    }
}

TEST(BlockStripDecoder, OneStageLaysRowsAndLeavesTheirRestsEmpty)
{
    // S = 1: each placement is one row in a stage-0 rectangle; the rest of a
    // row is stage 1 and takes nothing, so the small piece opens the next row.
    StageFixture f(1000, 500, 1, 0);
    f.Add(300, 100, 0, 3);
    f.Add(50, 50, 0);
    f.Decode();
    f.ExpectSound();
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(f.PieceOf(k)->y1, 0);
    ASSERT_NE(f.PieceOf(3), nullptr);
    EXPECT_EQ(f.PieceOf(3)->x1, 0);
    EXPECT_EQ(f.PieceOf(3)->y1, 104);
    const TCutLine* under = f.FindCut(0, 100, 1000, 100);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->stage, 0);
    // The row ends at 3 * 300 + 2 * 4 = 908, where the closing cut runs. The next row starts at
    // 104, one kerf below the row's height of 100.
    const TCutLine* closing = f.FindCut(908, 0, 908, 100);
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->stage, 1);
    EXPECT_NE(f.FindCut(300, 0, 300, 100), nullptr);
    EXPECT_EQ(f.FindCut(300, 0, 300, 100)->stage, 1);
}

TEST(BlockStripDecoder, TwoStagesPutTheSmallPieceInTheRestOfTheRow)
{
    // S = 2: the rest of the row is stage 1 < 2 and the smallest rectangle.
    StageFixture f(1000, 500, 2, 0);
    f.Add(300, 100, 0, 3);
    f.Add(50, 50, 0);
    f.Decode();
    f.ExpectSound();
    ASSERT_NE(f.PieceOf(3), nullptr);
    // The rest of the row starts one kerf after 908 and is 88 long and 100 high, enough for the 50
    // x 50 piece that a single stage sent to the next row.
    EXPECT_EQ(f.PieceOf(3)->x1, 912);
    EXPECT_EQ(f.PieceOf(3)->y1, 0);
}

TEST(BlockStripDecoder, TwoStagesFlagBothRemaindersAndFillThemOneDeep)
{
    StageFixture f(1000, 500, 2, 0);
    f.Add(200, 100, 0, 6);
    f.Decode();
    f.ExpectSound();
    ASSERT_EQ(f.ind.layout.num_pieces, 6);
    ASSERT_EQ(f.ind.layout.num_wastes, 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(f.ind.layout.wastes[i].strip, 1) << "both remainders lie inside a strip";
    // The six pieces form two columns of three rows, 404 long and 308 high. One kerf further on,
    // the remainders start at x = 408 beside the block and at y = 312 below it.
    const TWasteRect& rest = f.ind.layout.wastes[0];
    EXPECT_EQ(rest.x1, 408);
    EXPECT_EQ(rest.stage, 1);
    EXPECT_EQ(f.ind.layout.wastes[1].y1, 312);
    EXPECT_EQ(f.ind.layout.wastes[1].stage, 0);

    // Eight more pieces go into those last-stage rectangles one column deep.
    StageFixture g(1000, 500, 2, 0);
    g.Add(200, 100, 0, 6);
    g.Add(100, 50, 0, 8);
    g.Decode();
    g.ExpectSound();
    std::set<int32_t> columns;
    for (int32_t k = 6; k < 14; ++k)
    {
        ASSERT_NE(g.PieceOf(k), nullptr) << k;
        columns.insert(g.PieceOf(k)->x1);
    }
    // A height of 308 holds five pieces of 50 with their kerfs (5 * 54 - 4 = 266) but not six, so
    // eight pieces need two columns. The second starts at 408 + 100 + 4 = 512.
    EXPECT_EQ(columns, (std::set<int32_t>{408, 512}));
}

TEST(BlockStripDecoder, SameHeightRuleAtTheLastStageOnly)
{
    struct Case
    {
        const char* why;
        int32_t stages;
        uint8_t rule;
        int32_t piece_width;
        bool placed;
    };
    // Sheet 1000 x 100, tolerance 5.
    const std::vector<Case> cases = {
        {"8 lower than the row at the last stage: refused", 1, 1, 92, false},
        {"4 lower: within the tolerance", 1, 1, 96, true},
        {"8 lower at an earlier stage: accepted", 2, 1, 92, true},
        {"rule off: accepted", 1, 0, 92, true},
    };
    for (const Case& c : cases)
    {
        StageFixture f(1000, 100, c.stages, 0);
        f.params.only_pieces_of_the_same_size_in_a_strip = c.rule;
        f.params.size_tolerance = 5;
        f.Add(200, c.piece_width, 0);
        f.Decode();
        // One piece is offered, so the count is 1 or 0. At the last stage a width of 92 differs
        // from the height of 100 by 8, over the tolerance of 5, and is refused; 96 differs by 4
        // and passes.
        EXPECT_EQ(f.ind.layout.num_pieces == 1, c.placed) << c.why;
        EXPECT_EQ(LayoutProblems(f.ind.layout, f.sheet), "") << c.why;
    }
}

TEST(BlockStripDecoder, FirstDirectionDecidesTheFirstCut)
{
    // The same 2 x 3 block; f = 0 cuts the sheet into rows first, f = 1 into
    // columns.
    for (uint8_t first = 0; first < 2; ++first)
    {
        StageFixture f(1000, 500, 2, first);
        f.Add(200, 100, 0, 6);
        f.Decode();
        f.ExpectSound();
        ASSERT_EQ(f.ind.layout.num_pieces, 6);
        // The block measures 404 x 308 in both runs; only the cut that spans the sheet changes.
        // Rows first cuts at y = 308 over the full 1000, columns first at x = 404 over the full
        // 500, and last_x and last_y give that cut's far end.
        const TCutLine* first_cut = first == 0 ? f.FindCut(0, 308, 1000, 308) : f.FindCut(404, 0, 404, 500);
        ASSERT_NE(first_cut, nullptr) << "f = " << int(first);
        EXPECT_EQ(first_cut->stage, 0);
        EXPECT_EQ(f.ind.last_x, first == 0 ? 1000 : 404);
        EXPECT_EQ(f.ind.last_y, first == 0 ? 308 : 500);
    }
}

TEST(BlockStripDecoder, CutStagesOfATwoRowBlock)
{
    struct Case
    {
        const char* why;
        int32_t sheet_length;
        int32_t row_cut_stage;
        bool closing_cut;
    };
    const std::vector<Case> cases = {
        {"one column shorter than the sheet: the row cut is stage 2", 1000, 2, true},
        {"one column as long as the sheet: the row cut is stage 0", 600, 0, false},
    };
    for (const Case& c : cases)
    {
        StageFixture f(c.sheet_length, 500, 3, 0);
        f.Add(600, 200, 0, 2);
        f.Decode();
        f.ExpectSound();
        ASSERT_EQ(f.ind.layout.num_pieces, 2) << c.why;
        // The cut between the two rows is the same line in both cases, but its stage depends on
        // the sheet. On the 1000 sheet it comes after the cut below the block (0) and the closing
        // cut (1). On the 600 sheet it already spans the full length, so no closing cut is needed
        // and it is stage 0.
        const TCutLine* row_cut = f.FindCut(0, 200, 600, 200);
        ASSERT_NE(row_cut, nullptr) << c.why;
        EXPECT_EQ(row_cut->stage, c.row_cut_stage) << c.why;
        const TCutLine* under = f.FindCut(0, 404, c.sheet_length, 404);
        ASSERT_NE(under, nullptr) << c.why;
        EXPECT_EQ(under->stage, 0) << c.why;
        const TCutLine* closing = f.FindCut(600, 0, 600, 404);
        EXPECT_EQ(closing != nullptr, c.closing_cut) << c.why;
        if (closing != nullptr)
        {
            EXPECT_EQ(closing->stage, 1) << c.why;
        }
    }
}

TEST(BlockStripDecoder, TrimsOnEverySideGiveASoundLayoutInEveryMode)
{
    for (int32_t stages = 1; stages <= 4; ++stages)
        for (uint8_t first = 0; first < 2; ++first)
            for (int32_t strips = 0; strips < 2; ++strips)
            {
                StageFixture f(2440, 1220, stages, first);
                f.sheet.trim = TTrim(10, 12, 8, 6);
                f.params.minimal_break_width = 5;
                f.params.minimal_break_length_2d = 5;
                f.Add(1300, 500, 1, 2);
                f.Add(600, 400, 1, 5);
                f.Add(800, 200, 0, 3);
                f.Add(300, 300, 1, 4);
                f.Add(250, 150, 255, 7);
                f.Decode(strips == 1);
                SCOPED_TRACE(testing::Message()
                             << "S " << stages << ", f " << int(first) << ", strips " << strips);
                f.ExpectSound();
                // An empty layout would also pass ExpectSound, so this makes sure the decode
                // really placed pieces in each mode.
                EXPECT_GT(f.ind.layout.num_pieces, 3);
            }
}

TEST(BlockStripDecoder, WorstCaseOfCutsStaysInsideTheBuffers)
{
    // Distinct pieces, each a row of its own down the left edge of a sheet
    // with left and top trims: every placement adds a trim cut besides its
    // two split cuts, the first one two.
    StageFixture f(1000, 1000, 5, 0);
    f.sheet.trim.left = 10;
    f.sheet.trim.top = 10;
    // Widths of 20 to 39 are all different, so no two pieces form a run. At 900 long they cannot
    // lie side by side on a 1000 sheet, and the 20 rows still fit: 590 of pieces, 80 of kerfs and
    // 10 of trim make 680.
    for (int32_t w = 20; w < 40; ++w)
        f.Add(900, w, 0);
    f.Decode();
    f.ExpectSound();
    EXPECT_EQ(f.ind.layout.num_pieces, 20);
    EXPECT_EQ(f.ind.layout.num_cuts, 3 * 20 + 1);
}

TEST(BlockStripDecoder, TrimsPushOnlyPiecesInRectanglesAtTheTrimmedEdges)
{
    // Sheet 1000 x 1000 with left and top trims of 10, cutter 4, two stages,
    // rows first; no piece turns. Each placement shrinks the rectangle it went
    // into and adds others: a piece must keep clear of the trims exactly where
    // its rectangle touches a trimmed edge as the rectangle stands then.
    struct Case
    {
        const char* why;
        int32_t x1, y1; // where the piece lands
    };
    const std::vector<Case> cases = {
        {"300 x 200 in the whole sheet: both trims", 10, 10},
        {"100 x 150 in the rest of the first row: off the left edge, still on the top one", 314, 10},
        {"300 x 200 in the rest of that row beside it: top trim only", 418, 10},
        {"290 x 200 below the first row: back on the left edge, off the top one", 10, 214},
    };
    for (const bool strips : {false, true})
    {
        SCOPED_TRACE(strips ? "strip decoder" : "block decoder");
        StageFixture f(1000, 1000, 2, 0);
        f.sheet.trim.left = 10;
        f.sheet.trim.top = 10;
        f.Add(300, 200, 0);
        f.Add(100, 150, 0);
        f.Add(300, 200, 0);
        f.Add(290, 200, 0); // not a run with the one before
        f.Decode(strips);
        f.ExpectSound();
        // Entry k of the table describes the piece with index k, so the order of the Add calls
        // must match it. The positions add a kerf each time: 10 + 300 + 4 = 314, then 314 + 100 +
        // 4 = 418. The fourth piece needs 290, but the first row has only 1000 - 722 = 278 left,
        // so it goes to y = 10 + 200 + 4 = 214.
        for (size_t k = 0; k < cases.size(); ++k)
        {
            SCOPED_TRACE(cases[k].why);
            const TPlacedPiece* piece = f.PieceOf(static_cast<int32_t>(k));
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->x1, cases[k].x1);
            EXPECT_EQ(piece->y1, cases[k].y1);
        }
    }
}

TEST(StripDecoder, FiveEqualPiecesMakeOneRowWithACutAfterEachPiece)
{
    StageFixture f(1000, 500, 2, 0);
    f.Add(150, 100, 0, 5);
    f.Add(100, 80, 0);
    f.Decode(true);
    f.ExpectSound();
    for (int32_t k = 0; k < 5; ++k)
    {
        ASSERT_NE(f.PieceOf(k), nullptr);
        EXPECT_EQ(f.PieceOf(k)->y1, 0);
        EXPECT_EQ(f.PieceOf(k)->x1, 154 * k);
        // Pieces repeat every 150 + 4 = 154, so the last one ends at 154 * 4 + 150 = 766. Even
        // that piece gets a cut after it, and the rest of the strip begins at 770.
        const int32_t edge = 154 * k + 150;
        const TCutLine* after = f.FindCut(edge, 0, edge, 100);
        ASSERT_NE(after, nullptr) << "cut after piece " << k;
        EXPECT_EQ(after->stage, 1);
    }
    const TCutLine* under = f.FindCut(0, 100, 1000, 100);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->stage, 0);
    // The sixth piece prefers the small rest of the strip to the sheet below.
    ASSERT_NE(f.PieceOf(5), nullptr);
    EXPECT_EQ(f.PieceOf(5)->x1, 770);
    EXPECT_EQ(f.PieceOf(5)->y1, 0);
}

TEST(StripDecoder, ColumnsFirstStackThePiecesAlongY)
{
    StageFixture f(1000, 500, 2, 1);
    f.Add(150, 100, 0, 4);
    f.Decode(true);
    f.ExpectSound();
    for (int32_t k = 0; k < 4; ++k)
    {
        ASSERT_NE(f.PieceOf(k), nullptr);
        EXPECT_EQ(f.PieceOf(k)->x1, 0);
        // With columns first the step runs along y: 100 + 4 = 104. Four pieces take 412 of the
        // 500, so a single column holds them.
        EXPECT_EQ(f.PieceOf(k)->y1, 104 * k);
    }
    const TCutLine* beside = f.FindCut(150, 0, 150, 500);
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->stage, 0);
}

TEST(IsLastStage, ByNumberOfStages)
{
    EXPECT_TRUE(IsLastStage(0, 0, 1));
    EXPECT_FALSE(IsLastStage(0, 0, 2));
    EXPECT_TRUE(IsLastStage(0, 1, 2));
    EXPECT_FALSE(IsLastStage(0, 1, 3));
    // With a first argument of 0, the stage counts as last when it is one below the number of
    // stages, as 1 is for 2. With a first argument of 1, stage 0 of 3 is last already.
    EXPECT_TRUE(IsLastStage(1, 0, 3));
}

} // namespace
