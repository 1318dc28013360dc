/*
 * Exercises TRectangularOptimizer through its public calls: fill the demand and stock tables,
 * start a run, and read the answer. The answer exists only while the result callback runs, since
 * the engine empties its tables and result list afterwards. The tests therefore attach a
 * TControllerStub or one of the probes defined here, which store what they read during the
 * callback. Other tests need no run and check the setters, the table readers and writers, and the
 * XML export of the input.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "controller_stub.h"
#include "tests/support/temp_path.h"
#include "rectangular/rectangular_optimizer.h"

namespace
{

// Two pieces on one sheet: enough for a run that ends with one layout.
void SetSmallProblem(TRectangularOptimizer& engine)
{
    // The count comes first because it makes the table. An entry written before it is ignored.
    engine.set_NumberOfDemandPieces(2);
    engine.SetDemandPiece(0, 400, 300, 1, 101);
    engine.SetDemandPiece(1, 200, 200, 1, 102);
    engine.set_NumberOfRepositoryPieces(1);
    // After index, length and width come the top, left, bottom and right trims, then id 7,
    // priority 0, grain -1 and price 10.0, the order in which GetRepositoryPiece hands them back.
    engine.SetRepositoryPiece(0, 1000, 800, 0, 0, 0, 0, 7, 0, -1, 10.0);
}

} // namespace

TEST(RectangularOptimizer, ConstructionGivesVersionDefaultsAndEmptyCallbacks)
{
    TRectangularOptimizer engine;
    EXPECT_STREQ("4.7.3.6", engine.get_ComponentVersion());
    EXPECT_EQ(nullptr, engine.progress_callback);
    EXPECT_EQ(nullptr, engine.result_callback);
    // The getters write through a reference, so the variable starts at a value that the next check
    // does not expect.
    int32_t value = -5;
    engine.get_OptimizationLevel(value);
    EXPECT_EQ(1, value);
    engine.get_MaximalCutLength(value);
    // This is 2 to the power of 30. The engine's defaults differ from those of a bare
    // TRectangularParameters, which has level 100, cut length 7000 and 0 stages, so changing the
    // record's defaults does not by itself describe the engine's.
    EXPECT_EQ(1073741824, value);
    engine.get_NumberOfStages(value);
    EXPECT_EQ(2, value);
    // Breaks are "not given" (-1) by default and read as 0.
    engine.get_MinimalBreakWidth(value);
    EXPECT_EQ(0, value);
    // -1 means that no type is chosen or running.
    engine.get_OptimizationType(value);
    EXPECT_EQ(-1, value);
    engine.get_NumberOfLayouts(value);
    EXPECT_EQ(0, value);
}

TEST(RectangularOptimizer, SettersClampOutOfRangeValues)
{
    struct Case
    {
        const char* why;
        // The table holds only settings whose setter and getter work with int32_t. Those read back
        // through a uint8_t are checked after the loop, as they do not match these pointer types.
        void (TRectangularOptimizer::*set)(int32_t);
        void (TRectangularOptimizer::*get)(int32_t&) const;
        int32_t given;
        int32_t stored;
    };
    // The value 0x101 shows the order of the steps: its low byte is 1, which is then within the
    // cap. Capping the whole number 257 first would have given 2.
    const Case cases[] = {
        {"a level below 1 runs at level 1", &TRectangularOptimizer::set_OptimizationLevel,
         &TRectangularOptimizer::get_OptimizationLevel, 0, 1},
        {"no stages means the default two", &TRectangularOptimizer::set_NumberOfStages,
         &TRectangularOptimizer::get_NumberOfStages, 0, 2},
        {"the first direction is capped at 2", &TRectangularOptimizer::set_FirstDirectionMultiStages,
         &TRectangularOptimizer::get_FirstDirectionMultiStages, 7, 2},
        {"only the low byte of the direction counts", &TRectangularOptimizer::set_FirstDirectionMultiStages,
         &TRectangularOptimizer::get_FirstDirectionMultiStages, 0x101, 1},
        {"a negative cutter is no cutter", &TRectangularOptimizer::set_CutterThickness,
         &TRectangularOptimizer::get_CutterThickness, -3, 0},
        {"a cut length of 0 asks for the longer sheet side", &TRectangularOptimizer::set_MaximalCutLength,
         &TRectangularOptimizer::get_MaximalCutLength, 0, 0},
        {"a negative cut length is stored as 0", &TRectangularOptimizer::set_MaximalCutLength,
         &TRectangularOptimizer::get_MaximalCutLength, -9, 0},
        {"a negative break is 0", &TRectangularOptimizer::set_MinimalBreakWidth,
         &TRectangularOptimizer::get_MinimalBreakWidth, -4, 0},
        {"a negative size tolerance is 0", &TRectangularOptimizer::set_SizeTolerance,
         &TRectangularOptimizer::get_SizeTolerance, -1, 0},
        {"the seed is kept as given", &TRectangularOptimizer::set_RandomSeed,
         &TRectangularOptimizer::get_RandomSeed, -17, -17},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own engine, so no setting carries over from the case before.
        TRectangularOptimizer engine;
        (engine.*c.set)(c.given);
        // None of the cases expects 12345, so a getter that writes nothing fails the comparison.
        int32_t stored = 12345;
        (engine.*c.get)(stored);
        EXPECT_EQ(c.stored, stored) << c.why;
    }
    TRectangularOptimizer engine;
    // Storing 1 first separates ignoring from the other outcomes: had 2 been replaced by 0, the
    // getter would no longer answer 1.
    engine.set_WasteType(1);
    engine.set_WasteType(2);
    uint8_t waste_type = 9;
    engine.get_WasteType(waste_type);
    EXPECT_EQ(1, waste_type) << "waste type 2 is not a waste preference and is ignored";
    // The flag is normalised when stored, so 5 reads back as 1.
    engine.set_OnlyPiecesOfTheSameSizeInAStrip(5);
    uint8_t same = 0;
    engine.get_OnlyPiecesOfTheSameSizeInAStrip(same);
    EXPECT_EQ(1, same);
}

TEST(RectangularOptimizer, TableWritersIgnoreBadIndexesAndKeepRotationForGrainedPieces)
{
    TRectangularOptimizer engine;
    engine.SetDemandPiece(0, 10, 10, 1, 1); // no table yet: ignored
    int32_t count = -1;
    engine.get_NumberOfDemandPieces(count);
    EXPECT_EQ(0, count);

    // Sizing the table is what makes the entries writable. With a count of 2 the valid indexes are
    // 0 and 1.
    engine.set_NumberOfDemandPieces(2);
    engine.SetDemandPieceWithGrain(1, 300, 200, 2, 55);
    engine.SetDemandPiece(5, 1, 1, 1, 1); // out of range: ignored
    int32_t length = 0, width = 0, quantity = -1;
    uint8_t rotation = 0;
    uint64_t id = 0;
    engine.GetDemandPiece(1, length, width, rotation, id, quantity);
    EXPECT_EQ(300, length);
    EXPECT_EQ(200, width);
    // 255 is -1 seen as an unsigned byte, so a reader must not take any nonzero rotation value to
    // mean that rotation is allowed.
    EXPECT_EQ(255, rotation) << "the grain form leaves the rotation flag not given";
    EXPECT_EQ(55u, id);
    // The writer takes no quantity, so the reader answers 0. The variable started at -1, which
    // shows that it was written.
    EXPECT_EQ(0, quantity);
    int8_t grain = 0;
    engine.GetDemandPieceWithGrain(1, length, width, grain, id, quantity);
    EXPECT_EQ(2, grain);

    // Index 2 is the first one past a table of two, the nearest value the range check has to
    // reject.
    int32_t untouched = 4242;
    engine.GetDemandPiece(2, untouched, width, rotation, id, quantity);
    EXPECT_EQ(4242, untouched) << "a reader with a bad index writes nothing";

    engine.set_NumberOfRepositoryPieces(1);
    // The four trims are all different, so a mix-up in their order would show: the bottom trim
    // must come back as 3.
    engine.SetRepositoryPiece(0, 2000, 1000, 1, 2, 3, 4, 9, 5, 1, 12.5);
    int32_t top = 0, left = 0, bottom = 0, right = 0, priority = 0;
    uint8_t stock_grain = 0;
    double price = 0.0;
    engine.GetRepositoryPiece(0, length, width, top, left, bottom, right, id, priority, stock_grain, price);
    EXPECT_EQ(2000, length);
    EXPECT_EQ(3, bottom);
    EXPECT_EQ(5, priority);
    EXPECT_EQ(1, stock_grain);
    EXPECT_DOUBLE_EQ(12.5, price);

    // A count of 0 is a valid request that empties the table. The tests below use it to take away
    // one side of the problem.
    engine.set_NumberOfDemandPieces(0);
    engine.get_NumberOfDemandPieces(count);
    EXPECT_EQ(0, count);
}

TEST(RectangularOptimizer, ResultCallbackRunsOnceAndNeverWithAnEmptyTable)
{
    struct Case
    {
        const char* why;
        int32_t pieces;
        int32_t sheets;
        int32_t expected_calls;
    };
    const Case cases[] = {
        {"both tables filled: exactly one call", 2, 1, 1},
        {"no pieces: no call", 0, 1, 0},
        {"no sheets: no call", 2, 0, 0},
    };
    for (const Case& c : cases)
    {
        TRectangularOptimizer engine;
        TControllerStub controller(engine);
        SetSmallProblem(engine);
        // The full problem is loaded first and one table is then emptied, so the other side of the
        // input stays valid in each case.
        if (c.pieces == 0)
            engine.set_NumberOfDemandPieces(0);
        if (c.sheets == 0)
            engine.set_NumberOfRepositoryPieces(0);
        // With either table empty the run returns without a callback, so a caller cannot rely on
        // the callback as the only sign that the run has ended.
        engine.OptimizeEdgeToEdge();
        EXPECT_EQ(c.expected_calls, controller.result_calls) << c.why;
    }
}

TEST(RectangularOptimizer, ResultCallbackSeesNoLayoutsWhenNothingFits)
{
    TRectangularOptimizer engine;
    TControllerStub controller(engine);
    engine.set_NumberOfDemandPieces(1);
    // The piece is larger than both sheets in both directions. Unlike an empty table, this is a
    // real run, so the callback still comes once and reports zero layouts.
    engine.SetDemandPiece(0, 5000, 5000, 1, 1);
    engine.set_NumberOfRepositoryPieces(2);
    engine.SetRepositoryPiece(0, 1000, 800, 0, 0, 0, 0, 7, 0, -1, 0.0);
    engine.SetRepositoryPiece(1, 1000, 800, 0, 0, 0, 0, 8, 0, -1, 0.0);
    engine.OptimizeEdgeToEdge();
    ASSERT_EQ(1, controller.result_calls);
    EXPECT_EQ(0, controller.number_of_layouts);
    EXPECT_EQ(0, controller.placed_pieces);
}

TEST(RectangularOptimizer, RunConsumesTheInputAndEmptiesTheResult)
{
    TRectangularOptimizer engine;
    TControllerStub controller(engine);
    SetSmallProblem(engine);
    engine.OptimizeEdgeToEdge();
    ASSERT_EQ(1, controller.result_calls);
    // The stub took these numbers during the callback. Asking the engine now would give 0.
    EXPECT_EQ(1, controller.number_of_layouts);
    EXPECT_EQ(2, controller.placed_pieces);

    // A run uses up both input tables, so a caller who wants a second run has to fill them again.
    int32_t value = -1;
    engine.get_NumberOfDemandPieces(value);
    EXPECT_EQ(0, value);
    engine.get_NumberOfRepositoryPieces(value);
    EXPECT_EQ(0, value);
    engine.get_NumberOfLayouts(value);
    EXPECT_EQ(0, value) << "the result list is emptied once the callback has returned";
    // The -1 shows that the reader really writes its 0. The demand piece reader behaves
    // differently and leaves its arguments alone when the index is bad.
    int32_t count = -1, stock_index = -1;
    uint64_t stock_id = 0;
    engine.GetLayoutNumberOfPieces(0, count, stock_index, stock_id);
    EXPECT_EQ(0, count) << "a count reader with no such layout answers 0";
    double area = -1.0;
    engine.GetLayoutCoveredArea(0, area, stock_index, stock_id);
    EXPECT_EQ(0.0, area);
    engine.get_OptimizationType(value);
    EXPECT_EQ(-1, value);
}

namespace
{

// Reads every layout's stock index in a given order of layout indexes while
// inside the result callback, to exercise the reader's cursor.
struct CursorProbe
{
    // Borrowed from the test, which has to set it before the run, as Read uses it without a check.
    TRectangularOptimizer* engine = nullptr;
    // Layout indexes in the order to read them. An index may occur twice, in which case the later
    // answer replaces the earlier one.
    std::vector<int32_t> order;
    // Indexed by layout and not by reading step, so the results of two different orders can be
    // compared entry by entry.
    std::vector<int32_t> stock_of_layout;
    std::vector<int32_t> pieces_of_layout;
    int32_t layouts = 0;

    static void Read(void* context)
    {
        CursorProbe& self = *static_cast<CursorProbe*>(context);
        self.engine->get_NumberOfLayouts(self.layouts);
        // Layouts that the order never visits keep -1 and would stand out in the comparison.
        self.stock_of_layout.assign(self.layouts, -1);
        self.pieces_of_layout.assign(self.layouts, -1);
        for (int32_t l : self.order)
        {
            // The orders are written for eight layouts. If a run gives fewer, the extra indexes
            // are skipped, as they would write beyond the vectors sized above.
            if (l >= self.layouts)
                continue;
            uint64_t id = 0;
            int32_t stock_index = -1;
            self.engine->GetLayoutRepositoryPiece(l, stock_index, id);
            int32_t count = -1;
            // Both readers are given stock_index, so the stored value is the one it holds after
            // this second call. Asking twice for one layout also covers a cursor that does not
            // have to move.
            self.engine->GetLayoutNumberOfPieces(l, count, stock_index, id);
            self.stock_of_layout[l] = stock_index;
            self.pieces_of_layout[l] = count;
        }
    }
};

// Eight sheets of which each takes one large piece: eight layouts.
void SetEightSheetProblem(TRectangularOptimizer& engine)
{
    // A 900 x 700 piece leaves only 100 in each direction on a 1000 x 800 sheet, so no second
    // piece fits and eight pieces need all eight sheets.
    engine.set_NumberOfDemandPieces(8);
    for (int32_t i = 0; i < 8; ++i)
        engine.SetDemandPiece(i, 900, 700, 0, uint64_t(100 + i));
    engine.set_NumberOfRepositoryPieces(8);
    for (int32_t i = 0; i < 8; ++i)
        engine.SetRepositoryPiece(i, 1000, 800, 0, 0, 0, 0, uint64_t(200 + i), 0, -1, 0.0);
}

} // namespace

TEST(RectangularOptimizer, LayoutReadersGiveTheSameAnswersInAnyOrder)
{
    std::vector<std::vector<int32_t>> answers;
    // Both orders visit each index from 0 to 7, which fills every entry. The second one also reads
    // 7 twice in a row.
    const std::vector<std::vector<int32_t>> orders = {
        {0, 1, 2, 3, 4, 5, 6, 7},    // rising: the cursor's successor
        {2, 3, 5, 0, 7, 7, 6, 1, 4}, // jumps back and forth: walks from the head
    };
    for (const std::vector<int32_t>& order : orders)
    {
        // A run consumes its input, so each order needs a new engine with the same problem. The
        // comparison at the end relies on equal input giving equal layouts.
        TRectangularOptimizer engine;
        CursorProbe probe;
        probe.engine = &engine;
        probe.order = order;
        engine.result_callback = &CursorProbe::Read;
        engine.result_context = &probe;
        SetEightSheetProblem(engine);
        engine.OptimizeEdgeToEdge();
        ASSERT_EQ(8, probe.layouts);
        for (int32_t count : probe.pieces_of_layout)
            EXPECT_EQ(1, count);
        answers.push_back(probe.stock_of_layout);
    }
    EXPECT_EQ(answers[0], answers[1]);
    // The sheets are identical, so the test does not fix which layout uses which one. Sorting a
    // copy reduces the check to each stock index occurring exactly once.
    std::vector<int32_t> sorted = answers[0];
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}), sorted) << "each sheet is cut once";
}

namespace
{

// Reads placements and stock use inside the result callback.
struct PlacementProbe
{
    TRectangularOptimizer* engine = nullptr;
    // The -2 start values are not an expected answer, so a field that Read failed to fill is
    // noticed.
    int32_t layout_of_placed = -2, stock_of_placed = -2;
    int32_t layout_of_unplaced = -2, stock_of_unplaced = -2;
    uint64_t stock_id_of_unplaced = 0;
    int32_t use_of_used = -2, use_of_unused = -2, use_out_of_range = -2;

    static void Read(void* context)
    {
        PlacementProbe& self = *static_cast<PlacementProbe*>(context);
        uint64_t piece_id = 0, stock_id = 0;
        self.engine->GetDemandPiecePlacement(0, self.layout_of_placed, self.stock_of_placed, piece_id,
                                             stock_id);
        self.engine->GetDemandPiecePlacement(1, self.layout_of_unplaced, self.stock_of_unplaced, piece_id,
                                             self.stock_id_of_unplaced);
        // The stock index comes from the first placement call above, so the calls cannot be
        // reordered.
        self.engine->GetRepositoryPieceUse(self.stock_of_placed, self.use_of_used, stock_id);
        // With two sheets, 1 minus the used index is the other sheet: 0 gives 1, and 1 gives 0.
        self.engine->GetRepositoryPieceUse(1 - self.stock_of_placed, self.use_of_unused, stock_id);
        self.engine->GetRepositoryPieceUse(9, self.use_out_of_range, stock_id);
    }
};

} // namespace

TEST(RectangularOptimizer, UnplacedPiecesAndUnusedSheetsAnswerTheStockCount)
{
    TRectangularOptimizer engine;
    PlacementProbe probe;
    probe.engine = &engine;
    engine.result_callback = &PlacementProbe::Read;
    engine.result_context = &probe;
    engine.set_NumberOfDemandPieces(2);
    engine.SetDemandPiece(0, 500, 400, 0, 1);
    engine.SetDemandPiece(1, 3000, 3000, 0, 2); // fits no sheet
    engine.set_NumberOfRepositoryPieces(2);
    engine.SetRepositoryPiece(0, 1000, 800, 0, 0, 0, 0, 7, 0, -1, 0.0);
    engine.SetRepositoryPiece(1, 1000, 800, 0, 0, 0, 0, 8, 0, -1, 0.0);
    engine.OptimizeEdgeToEdge();

    EXPECT_EQ(0, probe.layout_of_placed);
    // The two sheets have the same size and trims, so either may be chosen.
    EXPECT_TRUE(probe.stock_of_placed == 0 || probe.stock_of_placed == 1);
    // There are two sheets but only one layout, which tells the two counts apart: an unplaced
    // piece answers 2, the stock count, as its layout, its sheet index and its sheet id.
    EXPECT_EQ(2, probe.layout_of_unplaced);
    EXPECT_EQ(2, probe.stock_of_unplaced);
    EXPECT_EQ(2u, probe.stock_id_of_unplaced);
    EXPECT_EQ(0, probe.use_of_used);
    // An unused sheet also answers the stock count 2, while an index outside the table answers 1.
    // Callers have to compare with the right count to tell the two apart.
    EXPECT_EQ(2, probe.use_of_unused);
    EXPECT_EQ(1, probe.use_out_of_range) << "an index out of range answers the number of layouts";
}

TEST(RectangularOptimizer, OptimizeWithoutATypeFillsNoSheet)
{
    TRectangularOptimizer engine;
    TControllerStub controller(engine);
    SetSmallProblem(engine);
    // No type was set, so it is still -1. The tables are filled, so the callback is made, but
    // without layouts.
    engine.Optimize();
    EXPECT_EQ(1, controller.result_calls);
    EXPECT_EQ(0, controller.number_of_layouts);
}

TEST(RectangularOptimizer, SaveInputDataXmlWritesTablesAndParameters)
{
    TRectangularOptimizer engine;
    SetSmallProblem(engine);
    engine.set_CutterThickness(4);
    const std::string path = own_temp_path("rectangular_input.xml");
    ASSERT_TRUE(engine.SaveInputDataXml(path.c_str()));
    pugi::xml_document document;
    // The file is parsed with pugixml directly, which checks what was written without depending on
    // a reader of the engine.
    ASSERT_TRUE(document.load_file(path.c_str()));
    pugi::xml_node data = document.child("data");
    // The distance between the iterators is the number of row elements, one for each entry in the
    // table.
    EXPECT_EQ(2, std::distance(data.child("parts").children("row").begin(),
                               data.child("parts").children("row").end()));
    EXPECT_EQ(1, std::distance(data.child("stock").children("row").begin(),
                               data.child("stock").children("row").end()));
    // In pugixml a missing element reads as an empty string, so a renamed or lost node fails this
    // comparison and does not crash.
    EXPECT_STREQ("4",
                 data.child("technical_parameters").child("rectangular").child_value("cutter_thickness"));
    std::remove(path.c_str());
    // A file that cannot be created is reported by the return value, which a caller has to check.
    EXPECT_FALSE(engine.SaveInputDataXml("/nonexistent-folder/x.xml"));
}
