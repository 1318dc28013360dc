/*
 * Reads a finished nesting result back through the component's result readers, without running the
 * engine. SetUp defines parts and stocks through the public setters, then fills the engine's
 * results by hand with three sheets. The tests read sheets, pieces, holes, vertices and cross
 * references, and compare them with values chosen to differ from sheet to sheet. They also fix
 * what a reader does for a bad index, a wrong shape kind, a busy component or released work, where
 * some outputs get a default and others stay untouched.
 */
#include "nesting/true_shape_optimizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Outputs are preset to this value, which no fixture coordinate has, so a reader that writes
// nothing can be told from one that writes 0.
const double k_sentinel = -12345.5;

// A component holding a finished result as a run leaves it for the finish
// slot: two parts (a square with a triangular hole, and a circle), two stocks,
// and three sheets on stocks 1, 0 and 1 carrying pieces of part 0.
class ResultReaders : public ::testing::Test
{
  protected:
    TTrueShapeOptimizer o;

    void SetUp() override
    {
        o.set_NumberOfParts(3);
        o.SetPart(0, 0, 4, 1, 0, 0, 100, 0, 0, 0, 90, 0, 0);
        o.SetPartVertex(0, 0, 0, 0, 0);
        o.SetPartVertex(0, 1, 0, 10, 0);
        o.SetPartVertex(0, 2, 0, 10, 10);
        o.SetPartVertex(0, 3, 0, 0, 10);
        o.SetPartHole(0, 0, 0, 3, 0, 555, 0, 0, 0);
        o.SetPart(1, 1, 0, 0, 0, 0, 101, 5, 5, 2, 0, 0, 0);
        // Part 2 is put on no sheet, which gives the cross-reference test an unplaced part.
        o.SetPart(2, 0, 3, 0, 0, 0, 102, 0, 0, 0, 0, 0, 0);
        o.set_NumberOfStocks(2);
        o.SetStock(0, 0, 4, 0, 0, 200, 0, 0, 0, 0);
        // Vertex 0 is not set and counts as the origin, so stock 0 is a 40 x 10 rectangle with
        // area 400.
        o.SetStockVertex(0, 1, 0, 40, 0);
        o.SetStockVertex(0, 2, 0, 40, 10);
        o.SetStockVertex(0, 3, 0, 0, 10);
        o.SetStock(1, 1, 0, 0, 0, 201, 0, 0, 20, 0);

        TNestingEngine& e = o.engine;
        // No run takes place here, so the areas must be computed by hand. Utilization divides by
        // the stock's area.
        for (int32_t i = 0; i < e.parts.count; i++)
            e.parts.parts[i].ComputeAreas(1e-6);
        for (int32_t i = 0; i < e.stocks.count; i++)
            e.stocks.stocks[i].ComputeAreas(1e-6);
        TNestPart& square = e.parts.parts[0];
        // The step of 90 gave this part four rotations. Slots and count are set to two here, so
        // that rotation index 1 of the placed pieces is valid and has the angle 90.
        square.AllocateRotationSlots(2);
        square.num_rotations = 2;
        square.absolute_angles[1] = 90.0;
        TNestPart& circle = e.parts.parts[1];
        circle.AllocateRotationSlots(1);
        circle.num_rotations = 1;

        e.results.ResetForRun(3, 2);
        const int32_t stocks[3] = {1, 0, 1};
        for (int32_t s = 0; s < 3; s++)
        {
            TNestSheetResult* sheet = new TNestSheetResult();
            sheet->AllocatePieces(s == 0 ? 2 : 1);
            sheet->stock_index = stocks[s];
            // The areas are 50, 100 and 150, which add up to the total of 300 set below.
            sheet->placed_area = 50.0 * (s + 1);
            TNestPlacedPiece& piece = sheet->pieces[0];
            piece.kind = 0;
            piece.index = 0;
            piece.rotation_index = 1;
            piece.mirrored = 1;
            // The x offset is 3, 4 or 5 depending on the sheet, so a read from the wrong sheet is
            // noticed.
            piece.offset_x = 3.0 + s;
            piece.offset_y = 4.0;
            piece.polygon = new t_polygon(*square.initial_polygon);
            // The outline moves by 100 per sheet: corner (10, 10) of the square lies at (210, 10)
            // on sheet 2.
            piece.polygon->translate(100.0 * s, 0);
            piece.polygon->vertices[2].user_data = 77;
            piece.num_holes = 1;
            piece.holes = new t_item_shape[1];
            // The part's own hole carries 555. A different value here shows which of the two a
            // reader returns.
            piece.holes[0].UserDefinedData = 666;
            piece.holes[0].shape.polygon = new t_polygon(3);
            piece.holes[0].shape.polygon->vertices[1] = t_vertex(7, 1, 9);
            if (s == 0)
            {
                TNestPlacedPiece& disc = sheet->pieces[1];
                disc.kind = 1;
                disc.index = 1;
                disc.rotation_index = 0;
                disc.circle = new t_circle(30, 5, 2);
            }
            e.results.AppendSheet(sheet);
            // The value 2, the number of stocks, stands for a stock without a sheet. The first
            // sheet on a stock is kept: stock 1 gets sheet 0, and sheet 2 does not replace it.
            if (e.results.stock_sheet[stocks[s]] == 2)
                e.results.stock_sheet[stocks[s]] = s;
        }
        // These entries are stock indices, not sheet indices. For part 0 the readers must report
        // stock 1 and sheet 0, the first sheet on that stock.
        e.results.part_sheet[0] = 1;
        e.results.part_sheet[1] = 1;
        // Sheet 0 holds two pieces and the other two sheets one each.
        e.results.placed_count = 4;
        e.results.total_placed_area = 300.0;
    }
};

TEST_F(ResultReaders, SheetCursorFindsEachSheetWhateverTheOrder)
{
    // The sequence starts at the first sheet, steps forward, repeats a sheet, steps back and
    // jumps, so the cursor cannot rely on sheets being read in rising order.
    const std::vector<int32_t> reads = {0, 1, 2, 2, 1, 0, 2, 0};
    const int32_t expected_stock[3] = {1, 0, 1};
    for (int32_t sheet : reads)
    {
        int32_t kind = -1, stock = -1, count = -1;
        uint64_t user = 0;
        o.GetSheetStock(sheet, kind, stock, user);
        EXPECT_EQ(expected_stock[sheet], stock) << sheet;
        EXPECT_EQ(200u + expected_stock[sheet], user);
        EXPECT_EQ(expected_stock[sheet] == 1 ? 1 : 0, kind);
        o.GetSheetPieceCount(sheet, count, stock, user);
        EXPECT_EQ(sheet == 0 ? 2 : 1, count);
        // The cursor stays on the sheet that was read last.
        EXPECT_EQ(sheet, o.sheet_cursor_index);
        double x = 0, y = 0, cx, cy, r, angle;
        int32_t vertices, holes, part;
        uint8_t mirrored;
        uint64_t su, pu;
        o.GetPiece(sheet, 0, kind, vertices, cx, cy, r, angle, mirrored, holes, x, y, stock, part, su, pu);
        EXPECT_DOUBLE_EQ(3.0 + sheet, x) << "each sheet's own piece";
    }
}

TEST_F(ResultReaders, TotalsAndUtilization)
{
    int32_t sheets = 0, placed = 0;
    double area = 0, utilization = k_sentinel;
    o.get_NumberOfSheets(sheets);
    o.get_NumberOfPlacedParts(placed);
    o.get_PlacedArea(area);
    EXPECT_EQ(3, sheets);
    EXPECT_EQ(4, placed);
    EXPECT_DOUBLE_EQ(300.0, area);
    int32_t stock = -1;
    uint64_t user = 0;
    o.GetSheetUtilization(1, utilization, stock, user);
    EXPECT_DOUBLE_EQ(100.0 / 400.0, utilization) << "placed area over the stock's area field";
    EXPECT_EQ(0, stock);
    stock = -9;
    // A bad sheet index sets the utilization to 0 but leaves the stock index alone.
    o.GetSheetUtilization(-1, utilization, stock, user);
    EXPECT_DOUBLE_EQ(0.0, utilization);
    EXPECT_EQ(-9, stock);

    int32_t kind = -5, count = -5;
    stock = -9;
    user = 9;
    o.GetSheetStock(3, kind, stock, user);
    EXPECT_EQ(2, stock) << "past the last sheet only the stock count is written";
    EXPECT_EQ(-5, kind);
    EXPECT_EQ(9u, user);
    o.GetSheetPieceCount(7, count, stock, user);
    EXPECT_EQ(0, count);
}

TEST_F(ResultReaders, PiecesHolesAndVertices)
{
    int32_t kind = -1, vertices = -1, holes = -1, stock = -1, part = -1;
    double cx = k_sentinel, cy = k_sentinel, r = k_sentinel, angle = 0, x = 0, y = 0;
    uint8_t mirrored = 0;
    uint64_t su = 0, pu = 0;
    o.GetPiece(0, 0, kind, vertices, cx, cy, r, angle, mirrored, holes, x, y, stock, part, su, pu);
    EXPECT_EQ(0, kind);
    EXPECT_EQ(4, vertices);
    // A polygon piece reports radius 0, and a circle piece reports 0 vertices.
    EXPECT_DOUBLE_EQ(0.0, r);
    EXPECT_DOUBLE_EQ(90.0, angle) << "the part's angle of the piece's rotation";
    EXPECT_EQ(1, mirrored);
    EXPECT_EQ(1, holes);
    EXPECT_EQ(1, stock);
    EXPECT_EQ(0, part);
    EXPECT_EQ(201u, su);
    EXPECT_EQ(100u, pu);

    o.GetPiece(0, 1, kind, vertices, cx, cy, r, angle, mirrored, holes, x, y, stock, part, su, pu);
    EXPECT_EQ(1, kind);
    EXPECT_EQ(0, vertices);
    EXPECT_DOUBLE_EQ(2.0, r);
    EXPECT_DOUBLE_EQ(30.0, cx);
    EXPECT_EQ(101u, pu);

    uint8_t is_arc = 9, direction = 9;
    uint64_t vu = 0, hu = 0;
    o.GetPieceVertex(2, 0, 2, is_arc, x, y, cx, cy, direction, stock, part, su, pu, vu);
    EXPECT_DOUBLE_EQ(210.0, x);
    EXPECT_DOUBLE_EQ(10.0, y);
    EXPECT_EQ(77u, vu);
    x = k_sentinel;
    // Piece 1 of sheet 0 is the circle.
    o.GetPieceVertex(0, 1, 0, is_arc, x, y, cx, cy, direction, stock, part, su, pu, vu);
    EXPECT_DOUBLE_EQ(k_sentinel, x) << "a circle piece has no vertices";
    // The outline has vertices 0 to 3, so index 4 is the first one past its end.
    o.GetPieceVertex(0, 0, 4, is_arc, x, y, cx, cy, direction, stock, part, su, pu, vu);
    EXPECT_DOUBLE_EQ(k_sentinel, x) << "vertex past the outline";

    int32_t hole_kind = -1, hole_vertices = -1;
    cx = k_sentinel;
    o.GetPieceHole(1, 0, 0, hole_kind, hole_vertices, cx, cy, r, stock, part, su, pu, hu);
    EXPECT_EQ(0, hole_kind);
    EXPECT_EQ(3, hole_vertices);
    EXPECT_DOUBLE_EQ(k_sentinel, cx) << "a polygon hole leaves the circle values";
    EXPECT_EQ(666u, hu) << "the placed hole's value";
    // Unlike GetPieceHole, this reader takes the hole's user value from the part definition, while
    // the vertex value still comes from the placed hole.
    o.GetPieceHoleVertex(1, 0, 0, 1, is_arc, x, y, cx, cy, direction, stock, part, su, pu, hu, vu);
    EXPECT_DOUBLE_EQ(7.0, x);
    EXPECT_EQ(9u, vu);
    EXPECT_EQ(555u, hu) << "the part's hole value";
    hole_kind = -3;
    o.GetPieceHole(0, 1, 0, hole_kind, hole_vertices, cx, cy, r, stock, part, su, pu, hu);
    EXPECT_EQ(-3, hole_kind) << "the circle piece has no hole";
}

TEST_F(ResultReaders, PartAndStockCrossReferences)
{
    int32_t kind = -1, sheet = -1, stock = -1;
    uint64_t pu = 0, su = 0;
    o.GetPartSheet(0, kind, sheet, stock, pu, su);
    EXPECT_EQ(1, stock);
    EXPECT_EQ(0, sheet);
    EXPECT_EQ(201u, su);
    EXPECT_EQ(100u, pu);
    // The preset 9 shows that the reader really writes 0 for the missing stock.
    su = 9;
    o.GetPartSheet(2, kind, sheet, stock, pu, su);
    EXPECT_EQ(2, sheet) << "an unplaced part reports the stock count";
    EXPECT_EQ(2, stock);
    EXPECT_EQ(0u, su);
    EXPECT_EQ(102u, pu);

    o.GetStockSheet(0, kind, sheet, su);
    EXPECT_EQ(1, sheet);
    EXPECT_EQ(0, kind);
    kind = -4;
    // An unknown stock is reported with the stock count as its sheet, and the kind is not written.
    o.GetStockSheet(5, kind, sheet, su);
    EXPECT_EQ(2, sheet);
    EXPECT_EQ(-4, kind);
}

TEST_F(ResultReaders, BusyOrReleasedComponentWritesNothing)
{
    // Clearing both state bytes makes the component look busy while the results are still there.
    o.engine.stop_byte = 0;
    o.engine.preparation_byte = 0;
    int32_t kind = -1, vertices = -1, holes = -1, stock = -1, part = -1, count = -1;
    double cx = 0, cy = 0, r = 0, angle = 0, x = k_sentinel, y = 0, utilization = k_sentinel;
    uint8_t mirrored = 0;
    uint64_t su = 0, pu = 0;
    o.GetPiece(0, 0, kind, vertices, cx, cy, r, angle, mirrored, holes, x, y, stock, part, su, pu);
    EXPECT_DOUBLE_EQ(k_sentinel, x);
    o.GetSheetPieceCount(0, count, stock, su);
    EXPECT_EQ(-1, count);
    o.GetSheetUtilization(1, utilization, stock, su);
    EXPECT_DOUBLE_EQ(0.25, utilization) << "utilisation is read while busy too";

    // The busy state is ended before the work is released, so the silence of the readers below
    // comes from the missing results and not from the state.
    o.engine.stop_byte = 1;
    o.engine.preparation_byte = 1;
    o.engine.ReleaseWork();
    o.GetPiece(0, 0, kind, vertices, cx, cy, r, angle, mirrored, holes, x, y, stock, part, su, pu);
    EXPECT_DOUBLE_EQ(k_sentinel, x);
    kind = -8;
    o.GetPartSheet(0, kind, count, stock, pu, su);
    EXPECT_EQ(-8, kind);
    o.get_NumberOfSheets(count);
    EXPECT_EQ(0, count);
}

} // namespace
