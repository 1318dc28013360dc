/*
 * Checks the engine's steps after placement, its orientation flags and the pass that only prepares
 * offset shapes. The engine tests skip the placement itself: they fill parameters, parts, stocks
 * and results by hand, run one step and compare the results, whose sheets and part and stock
 * tables must still agree. LaySheets builds such results from a short description. The last test
 * goes through the optimizer instead, where a slot reads the shapes while they exist and stores
 * what it saw for checks made after the call.
 */
#include "nesting/nesting_engine.h"

#include "nesting/starting_corner.h"
#include "tests/support/nesting/part_fixtures.h"
#include "nesting/true_shape_optimizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

// An L outline: asymmetric, so every mirror and turn shows.
t_polygon MakeL()
{
    t_polygon l(6);
    const double xy[6][2] = {{1, 2}, {13, 2}, {13, 5}, {5, 5}, {5, 11}, {1, 11}};
    for (int32_t v = 0; v < 6; v++)
        l.vertices[v] = t_vertex(xy[v][0], xy[v][1], v);
    // Called once all vertices are set. The area is 60: a bar of 12 by 3 and an upright of 4 by 6.
    l.update_area();
    return l;
}

// The final mapping undoes the transform that turned the stocks into the
// engine frame: a piece turned by the corner transform comes back unchanged,
// hole and offset included.
TEST(NestingEngine, LayoutMappingUndoesTheStartingCornerTransform)
{
    // Four corners with two directions each give eight transforms, all undone by the same call.
    for (int32_t corner = 0; corner < 4; corner++)
    {
        for (int32_t direction = 0; direction < 2; direction++)
        {
            TNestingEngine engine;
            engine.parameters.starting_corner = static_cast<int8_t>(corner);
            engine.parameters.starting_direction = static_cast<int8_t>(direction);
            const t_polygon original = MakeL();
            TNestSheetResult* sheet = new TNestSheetResult();
            sheet->AllocatePieces(1);
            // This reference is still used after AppendSheet, so the set has to keep the very
            // sheet it is given and not a copy.
            TNestPlacedPiece& piece = sheet->pieces[0];
            piece.polygon = new t_polygon(original);
            TurnToStartingCorner(*piece.polygon, corner, direction);
            piece.num_holes = 1;
            piece.holes = new t_item_shape[1];
            piece.holes[0].shape.circle = new t_circle(3, 4, 1);
            TurnToStartingCorner(piece.holes[0], corner, direction);
            // The offset is a bare pair of numbers, so it travels as a polygon with one vertex to
            // get the same turn as the outline and the hole.
            t_polygon offset_point(1);
            offset_point.vertices[0] = t_vertex(7, 8, 0);
            TurnToStartingCorner(offset_point, corner, direction);
            piece.offset_x = offset_point.vertices[0].x;
            piece.offset_y = offset_point.vertices[0].y;
            engine.results.AppendSheet(sheet);

            engine.MapLayoutToStartingCorner();
            // The mapping moved the vertices, so the area is brought up to date as MakeL did for
            // the original before the two are compared.
            piece.polygon->update_area();
            EXPECT_TRUE(piece.polygon->equals(original, 1e-9)) << corner << "/" << direction;
            EXPECT_NEAR(3.0, piece.holes[0].shape.circle->centre.x, 1e-9) << corner << "/" << direction;
            EXPECT_NEAR(4.0, piece.holes[0].shape.circle->centre.y, 1e-9) << corner << "/" << direction;
            EXPECT_NEAR(7.0, piece.offset_x, 1e-9) << corner << "/" << direction;
            EXPECT_NEAR(8.0, piece.offset_y, 1e-9) << corner << "/" << direction;
        }
    }
}

namespace
{

// A sheet laid on stock with pieces of the parts named, each a rectangle
// (x0, y0, x1, y1).
struct TLaidSheet
{
    // Index into the engine's stocks, which need not match the position of the sheet in the
    // results.
    int32_t stock;
    // Part indices, one for each piece. Entry k goes with rectangles[k], so both lists must have
    // the same length.
    std::vector<int32_t> parts;
    std::vector<std::vector<double>> rectangles;
};

// Every part placed where the sheets say, as the sheet loop leaves the
// results: the sheets in order, each stock naming its sheet.
void LaySheets(TNestingEngine& engine, const std::vector<TLaidSheet>& sheets)
{
    // Parts and stocks have to be allocated before this, as their counts size the tables and the
    // part areas are read below. The reset marks every part and stock as unused, and only those
    // named in sheets are changed.
    engine.results.ResetForRun(engine.parts.count, engine.stocks.count);
    for (const TLaidSheet& laid : sheets)
    {
        TNestSheetResult* sheet = new TNestSheetResult();
        sheet->AllocatePieces(static_cast<int32_t>(laid.parts.size()));
        for (size_t k = 0; k < laid.parts.size(); k++)
        {
            const std::vector<double>& r = laid.rectangles[k];
            TNestPlacedPiece& piece = sheet->pieces[k];
            piece.kind = 0;
            piece.polygon = new t_polygon(rectangle(r[0], r[1], r[2], r[3]));
            piece.index = laid.parts[k];
            piece.UserDefinedData = 1000 + laid.parts[k];
            sheet->placed_area += engine.parts.parts[laid.parts[k]].area;
            engine.results.part_sheet[laid.parts[k]] = laid.stock;
        }
        sheet->stock_index = laid.stock;
        // Has to run before AppendSheet: the count is then the index the new sheet is about to
        // get. Afterwards it would be one too high.
        engine.results.stock_sheet[laid.stock] = engine.results.sheets.count;
        engine.results.placed_count += sheet->count;
        engine.results.total_placed_area += sheet->placed_area;
        engine.results.AppendSheet(sheet);
    }
}

} // namespace

// The engine's final check takes off every sheet the pieces that fail on it,
// also where a sheet is laid exactly like the one before it: the copies of a
// layout on equal sheets lose what their first loses, a copy on a narrower
// stock loses what leaves that stock too, and a sheet laid otherwise keeps
// its own verdict. Sheets left without pieces are dropped and their stocks
// read as unused.
TEST(NestingEngine, EverySheetLosesThePiecesThatFailOnIt)
{
    TNestingEngine engine;
    // Each laid rectangle is 10 by 10, which matches the area of 100 given to every part, so a
    // sheet's placed area is 100 for each piece it holds.
    engine.parts.Allocate(20);
    for (int32_t i = 0; i < engine.parts.count; i++)
        engine.parts.parts[i].area = 100.0;
    // Stocks 2, 5 and 6 are the narrow ones, so a layout reaching past x = 60 fails there and fits
    // elsewhere.
    const double lengths[] = {100, 100, 60, 100, 100, 60, 60, 100, 100};
    engine.stocks.Allocate(9);
    for (int32_t j = 0; j < engine.stocks.count; j++)
    {
        TNestStock& stock = engine.stocks.stocks[j];
        stock.type = 0;
        stock.initial_polygon = new t_polygon(rectangle(0, 0, lengths[j], 50));
        stock.ComputeAreas(engine.parameters.precision);
    }
    // The scale is set by hand because no run has set it: one unit becomes 1e6, and a length of
    // 100 becomes 1e8.
    engine.scale = 1e8 / 100.0;
    // The second piece overlaps the first, the third lies past x = 60.
    const std::vector<std::vector<double>> layout = {{0, 0, 10, 10}, {5, 5, 15, 15}, {70, 0, 80, 10}};
    const std::vector<std::vector<double>> apart = {{0, 0, 10, 10}, {20, 0, 30, 10}};
    // Both pieces start past x = 60, so on a narrow stock nothing is left and the whole sheet
    // goes.
    const std::vector<std::vector<double>> far = {{70, 0, 80, 10}, {85, 0, 95, 10}};
    // The nine sheets hold all 20 parts. Stock 8 comes before stock 7 and has no pieces, so an
    // empty sheet is covered and the last sheet, at index 8, follows sheets that are dropped. It
    // repeats the first layout but not the one just before it, so it needs a verdict of its own.
    LaySheets(engine, {{0, {0, 1, 2}, layout},
                       {1, {3, 4, 5}, layout},
                       {2, {6, 7, 8}, layout},
                       {3, {9, 10}, apart},
                       {4, {11, 12}, apart},
                       {5, {13, 14}, far},
                       {6, {15, 16}, far},
                       {8, {}, {}},
                       {7, {17, 18, 19}, layout}});

    engine.RemoveInvalidPieces();

    struct TKept
    {
        const char* why;
        int32_t stock;
        std::vector<int32_t> parts;
    };
    // Of two overlapping pieces the earlier stays: part 0 is kept and part 1 goes. On stock 2 part
    // 7 goes for the overlap and part 8 for lying past x = 60, which leaves part 6 alone.
    const std::vector<TKept> kept = {
        {"the first of a layout loses the overlapping piece", 0, {0, 2}},
        {"its copy on an equal stock loses the same", 1, {3, 5}},
        {"a copy on a narrower stock also loses what leaves it", 2, {6}},
        {"a sheet laid otherwise keeps its pieces", 3, {9, 10}},
        {"its copy too", 4, {11, 12}},
        {"the first layout after sheets dropped", 7, {17, 19}},
    };
    ASSERT_EQ(static_cast<int32_t>(kept.size()), engine.results.sheets.count);
    int32_t placed = 0;
    for (size_t i = 0; i < kept.size(); i++)
    {
        SCOPED_TRACE(kept[i].why);
        const TNestSheetResult& sheet = *engine.results.Sheet(static_cast<int32_t>(i));
        EXPECT_EQ(kept[i].stock, sheet.stock_index);
        std::vector<int32_t> parts;
        for (int32_t k = 0; k < sheet.count; k++)
            parts.push_back(sheet.pieces[k].index);
        EXPECT_EQ(kept[i].parts, parts);
        EXPECT_EQ(100.0 * static_cast<double>(parts.size()), sheet.placed_area);
        // Dropping three sheets moves later ones forward, and the stock table must follow: the
        // sheet on stock 7 goes from index 8 to 5.
        EXPECT_EQ(static_cast<int32_t>(i), engine.results.stock_sheet[kept[i].stock]);
        placed += sheet.count;
    }
    // Nine of the 20 pieces go, so 11 stay with a total area of 1100.
    EXPECT_EQ(placed, engine.results.placed_count);
    EXPECT_EQ(100.0 * placed, engine.results.total_placed_area);
    // The number of stocks, 9 here, again means none, both for a dropped sheet's stock and for a
    // part taken off.
    for (int32_t stock : {5, 6, 8})
        EXPECT_EQ(engine.results.num_stocks, engine.results.stock_sheet[stock]) << "stock " << stock;
    for (int32_t part : {1, 4, 7, 8, 13, 14, 15, 16, 18})
        EXPECT_EQ(engine.results.num_stocks, engine.results.part_sheet[part]) << "part " << part;
}

TEST(NestingEngine, OrientationFlagsFollowTheCornerTable)
{
    struct TCase
    {
        int32_t corner, direction;
        uint8_t mirrored, turned;
    };
    // Turned equals the direction, and mirrored is 1 when corner plus direction is odd. For corner
    // 3 with direction 0 the sum is 3, so the frame is mirrored but not turned; direction 1 makes
    // it 4 and reverses both flags.
    const std::vector<TCase> cases = {{0, 0, 0, 0}, {0, 1, 1, 1}, {1, 0, 1, 0}, {1, 1, 0, 1},
                                      {2, 0, 0, 0}, {2, 1, 1, 1}, {3, 0, 1, 0}, {3, 1, 0, 1}};
    for (const TCase& c : cases)
    {
        TNestingEngine engine;
        engine.parameters.starting_corner = static_cast<int8_t>(c.corner);
        engine.parameters.starting_direction = static_cast<int8_t>(c.direction);
        engine.SetOrientationFlags();
        EXPECT_EQ(c.mirrored, engine.frame_mirrored) << c.corner << "/" << c.direction;
        EXPECT_EQ(c.turned, engine.frame_turned) << c.corner << "/" << c.direction;
    }
}

// What the slot saw, kept outside the optimizer because the definition is gone once the pass
// returns. The starting values are ones that a successful read replaces, except for untouched,
// which must keep its -3.
struct TOffsetRead
{
    TTrueShapeOptimizer* o;
    int32_t calls = 0;
    int32_t kind[2] = {-1, -1};
    int32_t vertices = -1;
    double radius = -1;
    double max_x = -1e9, max_y = -1e9;
    double untouched = -3;
};

void ReadOffsets(void* context)
{
    TOffsetRead* r = static_cast<TOffsetRead*>(context);
    r->calls++;
    double cx = 0, cy = 0, rad = 0, rx = 0, ry = 0;
    uint64_t user = 0;
    r->o->GetPartOffsetShape(1, r->kind[1], r->vertices, cx, cy, r->radius, rx, ry, user);
    // Part 0 is read second on purpose. Both calls write the vertex count, and the loop below
    // needs that of the polygon, not that of the circle.
    r->o->GetPartOffsetShape(0, r->kind[0], r->vertices, cx, cy, rad, rx, ry, user);
    for (int32_t v = 0; v < r->vertices; v++)
    {
        uint8_t is_arc = 0, direction = 0;
        double x = 0, y = 0;
        r->o->GetPartOffsetVertex(0, v, is_arc, x, y, cx, cy, direction, user);
        r->max_x = std::max(r->max_x, x);
        r->max_y = std::max(r->max_y, y);
    }
    uint8_t is_arc = 0, direction = 0;
    double y = 0;
    int32_t count = 0;
    // Vertex indices end at vertices - 1, so this is the first one out of range. The next call
    // asks for part 7 of two. Both offer untouched as an output, so a write by either would show.
    r->o->GetPartOffsetVertex(0, r->vertices, is_arc, r->untouched, y, cx, cy, direction, user);
    r->o->GetPartOffsetShape(7, count, count, r->untouched, cy, rad, rx, ry, user);
}

// The preparation-only pass: the grown outlines are readable in the slot, the
// starting corner and direction read 0 afterwards and the definition is gone.
TEST(NestingEngine, PrepareOffsetShapesReadsTheGrownOutlines)
{
    TTrueShapeOptimizer o;
    o.set_CutterDiameter(2.0);
    o.set_OptimizationStartingCorner(2);
    o.set_OptimizationStartingDirection(1);
    o.set_NumberOfParts(2);
    // SetPartVertex supplies vertices 1 to 3 only; vertex 0 keeps what SetPart gave it.
    o.SetPart(0, 0, 4, 0, 0, 0, 10, 0, 0, 0, 90, 0, 0);
    o.SetPartVertex(0, 1, 0, 10, 0);
    o.SetPartVertex(0, 2, 0, 10, 6);
    o.SetPartVertex(0, 3, 0, 0, 6);
    o.SetPart(1, 1, 0, 0, 0, 0, 11, 4, 4, 3, 0, 0, 0);
    o.set_NumberOfStocks(1);
    o.SetStock(0, 0, 4, 0, 0, 0, 0, 0, 0, 0);
    o.SetStockVertex(0, 1, 0, 50, 0);
    o.SetStockVertex(0, 2, 0, 50, 50);
    o.SetStockVertex(0, 3, 0, 0, 50);
    TOffsetRead read{&o};
    // The slot holds the address of read, which therefore has to live until the pass is over.
    o.offsets_ready_slot.Set(&ReadOffsets, &read);
    o.PrepareOffsetShapes();
    // The count is read straight after the call, without waiting, so the slot has to run before
    // PrepareOffsetShapes returns.
    EXPECT_EQ(1, read.calls);
    EXPECT_EQ(0, read.kind[0]);
    EXPECT_EQ(1, read.kind[1]);
    // Growing a corner may add vertices, so only a lower bound is fixed and the extents below pin
    // the size.
    EXPECT_GE(read.vertices, 4);
    EXPECT_NEAR(5.0, read.radius, 1e-9) << "radius 3 grown by the cutter 2";
    // The 10 by 6 outline grows by 2 on every side to 14 by 10. Its long side still lies along x
    // although direction 1 was set.
    EXPECT_NEAR(14.0, read.max_x, 1e-6) << "the grown outline's box starts at the origin";
    EXPECT_NEAR(10.0, read.max_y, 1e-6);
    EXPECT_DOUBLE_EQ(-3.0, read.untouched) << "indices out of range write nothing";
    // Starting from 9, and from -1 for the count below, makes a getter that writes nothing fail
    // the checks.
    uint8_t corner = 9, direction = 9;
    o.get_OptimizationStartingCorner(corner);
    o.get_OptimizationStartingDirection(direction);
    EXPECT_EQ(0, corner);
    EXPECT_EQ(0, direction);
    int32_t count = -1;
    o.get_NumberOfParts(count);
    EXPECT_EQ(0, count);
    EXPECT_TRUE(o.IsIdle());

    // With nothing to prepare the pass ends at once and leaves the component idle.
    TTrueShapeOptimizer empty;
    TOffsetRead none{&empty};
    empty.offsets_ready_slot.Set(&ReadOffsets, &none);
    empty.PrepareOffsetShapes();
    EXPECT_EQ(0, none.calls);
    EXPECT_TRUE(empty.IsIdle());
}

} // namespace
