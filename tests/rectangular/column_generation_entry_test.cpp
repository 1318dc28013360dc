/*
 * Runs the optimizer's column-generation entry on one fixed cutting problem and checks the
 * solution it leaves in spare_solution. The probe derives from the optimizer so that it can set
 * the run type and build the sorted tables itself. SetProblem has to come before RunPlan, which
 * sizes its arrays from the demand and stock counts. The tests then compare the sheets and placed
 * pieces with the engine's own stock and demand records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "plan_test_tables.h"
#include "rectangular/model/rect_sheet_solution.h"
#include "rectangular/model/solution.h"
#include "rectangular/rectangular_optimizer.h"

namespace
{

constexpr int32_t k_cutter = 4;
constexpr int32_t k_sheet_count = 10;

enum class TRunType
{
    edge_to_edge,
    follow_contour,
    multi_stage,
};

// Sets up the tables a run builds before its schedule and calls the
// column-generation entry, which no run calls yet.
class TPlanProbe : public TRectangularOptimizer
{
  public:
    void RunPlan(TRunType type)
    {
        // One of the three flags is 1 and the others 0, so no earlier type stays set.
        type_edge_to_edge = type == TRunType::edge_to_edge ? 1 : 0;
        type_follow_contour = type == TRunType::follow_contour ? 1 : 0;
        type_multi_stage = type == TRunType::multi_stage ? 1 : 0;
        idle = 0;
        sorted_stock.sheets = new TRectRepositoryPiece[stock.count];
        sorted_stock.count = 0;
        sorted_demand.pieces = new TRectDemandPiece[demand.count];
        sorted_demand.count = 0;
        core_to_piece_index = new uint32_t[demand.count];
        NormaliseBreaks(parameters.minimal_break_width, parameters.minimal_break_length_2d);
        SortStockAndDemand(stock, demand, sorted_stock, sorted_demand);
        TFactorPairTable table;
        table.Init();
        PlanByColumnGeneration(table);
        table.Clear();
        idle = 1;
    }
    const TSolution& Plan() const { return spare_solution; }
    const TRectRepositoryPiece& StockRecord(int32_t index) const { return stock.sheets[index]; }
    const TRectDemandPiece& DemandRecord(int32_t index) const { return demand.pieces[index]; }
};

// 30 pieces of 500 x 400 and 10 of 1000 x 600, which the plan covers on four
// sheets, and two of 2000 x 2500, which fit the sheets only turned: the plan
// leaves them to the search.
void SetProblem(TPlanProbe& engine)
{
    engine.set_NumberOfDemandPieces(42);
    for (int32_t i = 0; i < 42; ++i)
    {
        // Indices 0 to 29 are 500 x 400, 30 to 39 are 1000 x 600, and 40 and 41 are 2000 x 2500.
        // The test tells the large pieces by index >= 40, so these bounds and that check must
        // change together.
        const int32_t length = i < 30 ? 500 : (i < 40 ? 1000 : 2000);
        const int32_t width = i < 30 ? 400 : (i < 40 ? 600 : 2500);
        engine.SetDemandPiece(i, length, width, 1, k_first_piece_id + static_cast<uint64_t>(i));
    }
    engine.set_NumberOfRepositoryPieces(k_sheet_count);
    // Ten equal sheets where the test expects six to be used, so stock does not run out.
    for (int32_t s = 0; s < k_sheet_count; ++s)
        engine.SetRepositoryPiece(s, 2800, 2070, 10, 10, 10, 10, k_first_sheet_id + static_cast<uint64_t>(s),
                                  0, -1, 1.0);
    engine.set_CutterThickness(k_cutter);
}

} // namespace

TEST(ColumnGenerationEntry, PlanSheetsComeFirstThenTheSearchFillsTheLeftovers)
{
    struct Case
    {
        const char* why;
        TRunType type;
    };
    const std::vector<Case> cases = {
        {"edge to edge", TRunType::edge_to_edge},
        {"follow the contour", TRunType::follow_contour},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // A new engine for each case, so no tables or solution carry over from the other run type.
        TPlanProbe engine;
        SetProblem(engine);
        engine.RunPlan(c.type);
        const TSolution& plan = engine.Plan();
        // Two large pieces cannot share a sheet: side by side they need 4000 against 2070, or 5000
        // against 2800. Hence 4 + 2 = 6.
        ASSERT_EQ(6, plan.sheets.count) << "four plan sheets, one for each large piece";

        std::set<int32_t> sheets_used, pieces_used;
        for (int32_t s = 0; s < plan.sheets.count; ++s)
        {
            SCOPED_TRACE(s);
            const TRectSheetSolution& sheet = *plan.SheetAt(s);
            const int32_t stock_index = sheet.index_repository;
            // Checked first and fatally, because StockRecord and the position table are read at
            // this index without a bounds check.
            ASSERT_TRUE(stock_index >= 0 && stock_index < k_sheet_count);
            const TRectRepositoryPiece& record = engine.StockRecord(stock_index);
            EXPECT_TRUE(
                PassesLayoutCheckers(sheet.layout, record.length, record.width, record.trim, k_cutter));
            // insert reports false for an index already in the set, so a stock sheet used twice
            // fails here.
            EXPECT_TRUE(sheets_used.insert(stock_index).second);
            EXPECT_EQ(s, plan.sheet_index_of_a_repository_piece[stock_index]) << "positions follow the merge";
            bool large = false;
            for (int32_t p = 0; p < sheet.layout.num_pieces; ++p)
            {
                const TPlacedPiece& piece = sheet.layout.pieces[p];
                ASSERT_TRUE(piece.index >= 0 && piece.index < 42);
                EXPECT_TRUE(pieces_used.insert(piece.index).second) << "piece " << piece.index << " twice";
                EXPECT_EQ(engine.DemandRecord(piece.index).id, piece.id);
                EXPECT_EQ(stock_index, plan.repository_index_where_a_demand_piece_is_placed[piece.index]);
                large = large || piece.index >= 40;
            }
            // Tested both ways: a large piece on sheets 0 to 3 fails, and so does a sheet 4 or 5
            // without one.
            EXPECT_EQ(s >= 4, large) << "the plan's sheets come first, the search's after them";
        }
        // The indices were held to 0 to 41, so 42 different ones leave no piece out.
        EXPECT_EQ(42u, pieces_used.size()) << "every piece is cut";
    }
}

// Uses the same problem as the test above, so the empty plan comes from the run type and not from
// the pieces or the stock.
TEST(ColumnGenerationEntry, MultiStageRunsHaveNoPlan)
{
    TPlanProbe engine;
    SetProblem(engine);
    engine.RunPlan(TRunType::multi_stage);
    EXPECT_EQ(0, engine.Plan().sheets.count);
}
