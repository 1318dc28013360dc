/*
 * Runs three optimizing methods of the engine on one fixed problem and checks the layouts they
 * report. SetProblem loads demand, stock, kerf and seed and remembers which size belongs to which
 * id. RunAndCheck attaches a controller stub, starts the chosen method and then reads the layouts
 * the stub collected. Geometry is tested layout by layout, while piece identity, totals and sheet
 * use are tested across the whole result.
 */
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "controller_stub.h"
#include "layout_test_support.h"
#include "rectangular/model/rect_sheet_solution.h"
#include "tests/support/rectangular/layout_checks.h"
#include "rectangular/rectangular_optimizer.h"

namespace
{

struct DemandSize
{
    int32_t length, width;
    uint8_t allow_rotation;
    int32_t quantity;
};

// 44 pieces of eight sizes, some that may not turn.
const DemandSize kDemand[] = {
    {620, 410, 1, 5}, {300, 280, 1, 8}, {450, 150, 0, 6}, {210, 190, 1, 7},
    {800, 300, 1, 4}, {350, 350, 1, 5}, {500, 120, 0, 5}, {260, 90, 1, 4},
};

struct StockSize
{
    int32_t length, width;
    TTrim trim;
    int32_t quantity;
};

// Two sheet sizes, one with trims on all four edges and one with a top and a
// left trim only.
const StockSize kStock[] = {
    {2000, 1200, TTrim(10, 15, 20, 25), 3},
    {1500, 1000, TTrim(12, 8, 0, 0), 3},
};

// Used both to set up the engine and to check the gaps, so the two cannot disagree.
const int32_t kCutter = 4;

struct Problem
{
    // Finds the demanded size from the id of a placed piece; each single piece has its own id,
    // even among equal sizes.
    std::map<uint64_t, DemandSize> by_id;
    int32_t pieces = 0;
};

Problem SetProblem(TRectangularOptimizer& engine)
{
    Problem problem;
    for (const DemandSize& size : kDemand)
        problem.pieces += size.quantity;
    // The number of pieces is announced first; the loop then fills the places 0 to 43 by index.
    engine.set_NumberOfDemandPieces(problem.pieces);
    int32_t index = 0;
    for (const DemandSize& size : kDemand)
        for (int32_t q = 0; q < size.quantity; ++q, ++index)
        {
            // Ids run from 5000 to 5043 through all sizes, because index is not reset between
            // them.
            const uint64_t id = uint64_t(5000 + index);
            engine.SetDemandPiece(index, size.length, size.width, size.allow_rotation, id);
            problem.by_id[id] = size;
        }
    int32_t sheets = 0;
    for (const StockSize& size : kStock)
        sheets += size.quantity;
    engine.set_NumberOfRepositoryPieces(sheets);
    // The index starts again for the sheets, giving places 0 to 5 and ids 900 to 905.
    index = 0;
    for (const StockSize& size : kStock)
        for (int32_t q = 0; q < size.quantity; ++q, ++index)
            engine.SetRepositoryPiece(index, size.length, size.width, size.trim.top, size.trim.left,
                                      size.trim.bottom, size.trim.right, uint64_t(900 + index), 0, -1, 1.0);
    engine.set_CutterThickness(kCutter);
    // A fixed seed gives every method and every run the same starting point.
    engine.set_RandomSeed(3);
    return problem;
}

// Each placed piece is a demanded one, placed once, with its demanded size
// (turned only when it may turn, and then marked rotated).
::testing::AssertionResult CheckPiecesMatchDemand(const std::vector<TReadLayout>& layouts,
                                                  const Problem& problem)
{
    // Counted across all layouts, so a piece cut from two different sheets is found as well as one
    // repeated on the same sheet.
    std::map<uint64_t, int> seen;
    for (const TReadLayout& read : layouts)
        for (const layout_checks::TCheckPiece& piece : read.layout.pieces)
        {
            auto found = problem.by_id.find(piece.id);
            if (found == problem.by_id.end())
                return ::testing::AssertionFailure() << "unknown " << layout_checks::Describe(piece);
            if (++seen[piece.id] > 1)
                return ::testing::AssertionFailure() << "placed twice: " << layout_checks::Describe(piece);
            const DemandSize& size = found->second;
            const int32_t along_x = piece.x2 - piece.x1;
            const int32_t along_y = piece.y2 - piece.y1;
            const bool straight = along_x == size.length && along_y == size.width && !piece.rotated;
            const bool turned =
                along_x == size.width && along_y == size.length && piece.rotated && size.allow_rotation != 0;
            // A square keeps its size when turned, so a 350 x 350 piece is accepted with or
            // without the rotated mark.
            const bool square = size.length == size.width && along_x == size.length && along_y == size.width;
            if (!straight && !turned && !square)
                return ::testing::AssertionFailure()
                       << "size or rotation differs from the demand: " << layout_checks::Describe(piece);
        }
    return ::testing::AssertionSuccess();
}

// A staged layout's ordered cuts, read in the result callback, are the list
// the ordered-cut builder makes of the cuts read beside them; a layout of
// another type has none.
::testing::AssertionResult CheckOrderedCuts(const TReadLayout& read, bool staged)
{
    std::vector<TCutLine> cuts;
    for (const layout_checks::TCheckCut& c : read.layout.cuts)
    {
        TCutLine line;
        line.x1 = c.x1;
        line.y1 = c.y1;
        line.x2 = c.x2;
        line.y2 = c.y2;
        line.thickness = c.thickness;
        line.stage = c.stage;
        cuts.push_back(line);
    }
    // The expected list is rebuilt from the plain cuts, so this checks that what was reported
    // matches the builder; it does not judge the order itself.
    TRectSheetSolution built;
    SetCuts(built.layout, cuts);
    built.BuildOrderedCuts();
    for (size_t i = 0; i < read.ordered_cuts.size(); ++i)
    {
        const layout_checks::TCheckCut& got = read.ordered_cuts[i];
        if (!staged)
        {
            // In an unstaged layout, stage -1 marks an entry that holds no ordered cut.
            if (got.stage != -1)
                return ::testing::AssertionFailure() << "an ordered cut " << i << " of an unstaged layout";
            continue;
        }
        // Compared place by place, so the same cuts in a different sequence fail.
        const TCutLine& want = built.ordered_cuts[i];
        if (got.x1 != want.x1 || got.y1 != want.y1 || got.x2 != want.x2 || got.y2 != want.y2 ||
            got.thickness != want.thickness || got.stage != want.stage)
            return ::testing::AssertionFailure() << "ordered cut " << i << " differs from the built list";
    }
    return ::testing::AssertionSuccess();
}

struct TypeCase
{
    const char* name;
    // A pointer to a member function lets one routine run any of the methods on its own engine.
    void (TRectangularOptimizer::*run)();
    bool has_cuts;
    bool staged;
};

// Returns void because the ASSERT macros leave the function with a plain return. An engine is
// created per call, so no result carries over from one method to the next.
void RunAndCheck(const TypeCase& type)
{
    TRectangularOptimizer engine;
    // Has to exist before the method is run, since it is what receives the result.
    TControllerStub controller(engine);
    const Problem problem = SetProblem(engine);
    (engine.*type.run)();
    // Exactly one result is expected, and the layouts below are read only if it arrived.
    ASSERT_EQ(1, controller.result_calls) << type.name;
    ASSERT_GT(controller.number_of_layouts, 0) << type.name;

    int32_t total = 0;
    std::vector<int32_t> stocks;
    for (const TReadLayout& read : controller.layouts)
    {
        const layout_checks::TCheckLayout& layout = read.layout;
        total += int32_t(layout.pieces.size());
        stocks.push_back(read.stock_index);
        EXPECT_FALSE(layout.pieces.empty()) << type.name << ": a layout without pieces";
        EXPECT_TRUE(layout_checks::CheckNoOverlap(layout)) << type.name;
        EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(layout)) << type.name;
        EXPECT_TRUE(layout_checks::CheckBladeGaps(layout, kCutter)) << type.name;
        EXPECT_TRUE(CheckOrderedCuts(read, type.staged)) << type.name;
        if (type.has_cuts)
        {
            EXPECT_FALSE(layout.cuts.empty()) << type.name;
            EXPECT_TRUE(layout_checks::CheckGuillotineCuts(layout)) << type.name;
        }
        else
        {
            EXPECT_TRUE(layout.cuts.empty()) << type.name;
        }
    }
    EXPECT_EQ(controller.placed_pieces, total) << type.name << ": the placed total adds up";
    EXPECT_LE(total, problem.pieces);
    // The pieces cover 4593400 of 11700000 available, about 39 percent, so even with trims, kerfs
    // and waste nothing should be left over.
    EXPECT_EQ(problem.pieces, total) << type.name << ": six sheets hold the whole demand";
    // adjacent_find sees only neighbouring duplicates, so the stock indexes are sorted first.
    std::sort(stocks.begin(), stocks.end());
    EXPECT_EQ(stocks.end(), std::adjacent_find(stocks.begin(), stocks.end()))
        << type.name << ": a sheet cut twice";
    EXPECT_TRUE(CheckPiecesMatchDemand(controller.layouts, problem)) << type.name;
}

} // namespace

TEST(RectangularEndToEnd, EdgeToEdgeLayoutsAreValid)
{
    // Has cuts that must form a guillotine pattern, but no stages, so its ordered cuts have to be
    // empty entries.
    RunAndCheck({"From edge to edge", &TRectangularOptimizer::OptimizeEdgeToEdge, true, false});
}

TEST(RectangularEndToEnd, MultiStageLayoutsAreValid)
{
    // The only one of the three whose ordered cuts are compared with the rebuilt list.
    RunAndCheck({"Multiple stages", &TRectangularOptimizer::OptimizeMultiStage, true, true});
}

TEST(RectangularEndToEnd, FollowContourLayoutsAreValid)
{
    // No cuts are expected here, so the guillotine check is skipped; overlap, trims and blade gaps
    // are still checked.
    RunAndCheck(
        {"Follow the contour of the pieces", &TRectangularOptimizer::OptimizeFollowContour, false, false});
}
