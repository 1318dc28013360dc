/*
 * Runs small jobs through the optimizer's true-shape phase and compares what the nesting engine
 * was fed, the result sheets, the outcome codes and the rows named as left out with expected
 * values. NestJob puts record_nest_finish in the engine's finish slot; that function copies the
 * engine's parts and sheets into the global g_nest_fed and then hands on to
 * t_optimizer::on_nest_finished. Building a NestJob empties g_nest_fed, so a test must read the
 * record before it builds the next job. Parts and stock are filled in first, then the rows are
 * numbered, then the run starts.
 */
#include "controller/optimizer.h"

#include "controller/result_merge.h"
#include "controller/run_outcome.h"

#include "controller_fixtures.h"
#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "nesting/nest_released_records.h"
#include "nesting/true_shape_optimizer.h"
#include "project/files/project_file.h"
#include "project/results/nest_sheet.h"
#include "project/job/shape_with_holes.h"
#include "project/settings/interface_settings.h"
#include "project/settings/technical_parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

// One engine part or sheet as the nesting engine held it at the end of its
// run, read through its own readers.
struct NestFedOutline
{
    // The starting values of -1 differ from what the tests expect, so a reader that leaves its
    // argument untouched fails a comparison. In the tests, kind 0 goes with an outline of vertices
    // and kind 1 with a circle.
    int32_t kind = -1;
    int32_t vertex_count = -1;
    int32_t hole_count = -1;
    // Filled for parts; a sheet's record keeps -1 here and in rotation_step.
    int32_t rotation_count = -1;
    // Filled for sheets, like trim; a part's record keeps -1 in both.
    int32_t priority = -1;
    double radius = -1.0;
    double trim = -1.0;
    double rotation_step = -1.0;
    // The row the engine was given with the outline. 99 lies outside the rows these jobs use, so
    // an unread value stands out.
    uint64_t user = 99;
    // One entry per vertex in the engine's order, parallel to vertex_users, arcs and directions.
    std::vector<double> xs, ys;
    std::vector<uint64_t> vertex_users;
    std::vector<uint8_t> arcs, directions;
    // Filled for parts, one entry per vertex; for sheets the two lists stay empty although the
    // reader returns centres.
    std::vector<double> centre_xs, centre_ys;
    std::vector<double> rotations;
    std::vector<uint64_t> hole_users;
    std::vector<int32_t> hole_kinds;
    // One entry per part hole; empty for sheets, whose hole reader returns a trim in that place.
    std::vector<uint8_t> hole_fill;
};

// Gathers over all finishes of one job: a second material's parts and sheets are appended behind
// the first's, and runs tells how many finishes were seen.
struct NestFed
{
    std::vector<NestFedOutline> parts;
    std::vector<NestFedOutline> stocks;
    int32_t runs = 0;
};

// Global because the finish function is a plain function whose one argument is already taken by
// the optimizer.
NestFed g_nest_fed;

// Takes the optimizer as its context, reads every part and sheet out of the engine, and calls the
// optimizer's own finish handler last with the same context. Without that last call the optimizer
// would not be told through this slot that its engine has finished.
void record_nest_finish(void* context)
{
    // The cast holds because NestJob sets the slot with the address of a t_optimizer; another
    // context type would break it.
    TTrueShapeOptimizer& engine = *static_cast<t_optimizer*>(context)->nest_engine;
    ++g_nest_fed.runs;
    int32_t n = 0;
    engine.get_NumberOfParts(n);
    for (int32_t k = 0; k < n; ++k)
    {
        NestFedOutline o;
        double cx = 0, cy = 0, rx = 0, ry = 0;
        uint8_t mirror = 0;
        int32_t reserved = 0;
        // Two readers are needed for one part: GetPart returns the rotation step, and GetPart2
        // returns the number of rotations in the same place. The other arguments are the same
        // variables, written twice.
        engine.GetPart(k, o.kind, o.vertex_count, cx, cy, o.radius, o.hole_count, o.rotation_step, rx, ry,
                       mirror, reserved, o.user);
        engine.GetPart2(k, o.kind, o.vertex_count, cx, cy, o.radius, o.hole_count, o.rotation_count, rx, ry,
                        mirror, reserved, o.user);
        for (int32_t v = 0; v < o.vertex_count; ++v)
        {
            double x = 0, y = 0;
            uint64_t u = 0;
            uint8_t is_arc = 0, direction = 0;
            engine.GetPartVertex(k, v, x, y, u);
            o.xs.push_back(x);
            o.ys.push_back(y);
            o.vertex_users.push_back(u);
            // Uses cx, cy and u again: the part's own centre is overwritten by the arc's, and the
            // arc's user value is dropped, since the vertex's was stored just before.
            engine.GetPartArc(k, v, is_arc, cx, cy, direction, u);
            o.arcs.push_back(is_arc);
            o.directions.push_back(direction);
            o.centre_xs.push_back(cx);
            o.centre_ys.push_back(cy);
        }
        // The bound comes from GetPart2, so this loop has to follow that call.
        for (int32_t r = 0; r < o.rotation_count; ++r)
        {
            double angle = 0;
            engine.GetPartRotation(k, r, angle);
            o.rotations.push_back(angle);
        }
        for (int32_t h = 0; h < o.hole_count; ++h)
        {
            int32_t kind = 0, count = 0;
            double hx = 0, hy = 0, hr = 0;
            uint8_t fill = 0;
            uint64_t u = 0;
            engine.GetPartHole(k, h, kind, count, hx, hy, hr, fill, u);
            o.hole_kinds.push_back(kind);
            o.hole_fill.push_back(fill);
            o.hole_users.push_back(u);
        }
        g_nest_fed.parts.push_back(o);
    }
    // Set back to 0 so that the part count cannot serve as the number of sheets.
    n = 0;
    engine.get_NumberOfStocks(n);
    for (int32_t j = 0; j < n; ++j)
    {
        NestFedOutline o;
        double cx = 0, cy = 0;
        engine.GetStock(j, o.kind, o.vertex_count, cx, cy, o.radius, o.hole_count, o.trim, o.priority,
                        o.user);
        for (int32_t v = 0; v < o.vertex_count; ++v)
        {
            double x = 0, y = 0;
            uint64_t u = 0;
            uint8_t is_arc = 0, direction = 0;
            engine.GetStockVertex(j, v, x, y, u);
            o.xs.push_back(x);
            o.ys.push_back(y);
            o.vertex_users.push_back(u);
            // The centre returned for a sheet's arc is read into cx and cy but not kept; flag and
            // direction are.
            engine.GetStockArc(j, v, is_arc, cx, cy, direction, u);
            o.arcs.push_back(is_arc);
            o.directions.push_back(direction);
        }
        for (int32_t h = 0; h < o.hole_count; ++h)
        {
            int32_t kind = 0, count = 0;
            double hx = 0, hy = 0, hr = 0, trim = 0;
            uint64_t u = 0;
            // The trim of a hole goes into a local and is dropped; o.trim keeps the value of the
            // whole sheet.
            engine.GetStockHole(j, h, kind, count, hx, hy, hr, trim, u);
            o.hole_kinds.push_back(kind);
            o.hole_users.push_back(u);
        }
        g_nest_fed.stocks.push_back(o);
    }
    t_optimizer::on_nest_finished(context);
}

// A quick true-shape run: lowest level, coarse raster, fixed seed, every
// finish recorded.
struct NestJob
{
    // The finish slot keeps the address of this member, so a NestJob has to stay where it was
    // built: a copy would leave the slot pointing at the first object's optimizer.
    t_optimizer optimizer;

    NestJob()
    {
        // Tests that build a job per case rely on this: runs and both lists start from nothing
        // each time.
        g_nest_fed = NestFed();
        TNestingParameters& p = optimizer.parameters->true_shape;
        p.optimization_level = 1;
        p.random_seed = 11;
        p.resolution = 2.0;
        p.cutter_diameter = 0.0;
        optimizer.nest_engine->finish_slot.Set(&record_nest_finish, &optimizer);
    }

    // Numbers the rows on each call, so parts and stock must be complete before it. Tests that
    // need a single phase bypass it and number the rows themselves.
    t_run_outcome run()
    {
        number_rows(optimizer);
        return optimizer.run(nullptr);
    }

    // Gives a reference into the result list, not a copy, so it must not be used once the list is
    // cleared. The index has to lie below results_nest->count, which callers check first or loop
    // up to.
    const t_nest_sheet& sheet(int32_t i) const
    {
        return *static_cast<const t_nest_sheet*>(optimizer.results_nest->item_at(i));
    }
};

// An outline of its own: a square of side a, or a circle of radius r.
t_shape_with_holes* square_shape(double a)
{
    t_shape_with_holes* shape = new t_shape_with_holes();
    shape->main_shape->polygon =
        new t_polygon(t_vertex(0, 0, 0), t_vertex(a, 0, 0), t_vertex(a, a, 0), t_vertex(0, a, 0));
    // Has to follow the outline: shaped_part and shaped_sheet take their length and width from the
    // box computed here.
    shape->update_bounding_boxes();
    return shape;
}

t_shape_with_holes* circle_shape(double r)
{
    t_shape_with_holes* shape = new t_shape_with_holes();
    // The centre at (r, r) puts the box's lower corner at the origin: radius 60 gives a box from
    // (0, 0) to (120, 120).
    shape->main_shape->circle = new t_circle(r, r, r);
    shape->update_bounding_boxes();
    return shape;
}

// An 80 x 80 square with a round cut-out of radius 30 about its middle and,
// in the cut-out, a disc of radius disc_r about (disc_x, 40): a part drawn
// with a piece inside its cut-out.
t_shape_with_holes* square_with_a_disc_in_its_cut_out(double disc_x, double disc_r)
{
    // The cut-out is hole 0 and the disc hole 1. The cut-out spans x from 10 to 70, so a disc of
    // radius 10 about x = 40 spans 30 to 50 and lies inside, while one about x = 65 spans 55 to 75
    // and crosses the edge. The boxes are computed again because square_shape did it before the
    // holes were there.
    t_shape_with_holes* shape = square_shape(80);
    shape->holes->append(new t_shape(new t_circle(40, 40, 30)));
    shape->holes->append(new t_shape(new t_circle(disc_x, 40, disc_r)));
    shape->update_bounding_boxes();
    return shape;
}

// A plate of length by width with a round hole of radius 5 about its middle.
t_shape_with_holes* plate_with_a_hole(double length, double width)
{
    t_shape_with_holes* shape = new t_shape_with_holes();
    shape->main_shape->polygon = new t_polygon(t_vertex(0, 0, 0), t_vertex(length, 0, 0),
                                               t_vertex(length, width, 0), t_vertex(0, width, 0));
    shape->holes->append(new t_shape(new t_circle(length / 2, width / 2, 5)));
    shape->update_bounding_boxes();
    return shape;
}

// Builds the row with size 0 x 0 and then takes length and width from the outline's box, so
// entered size and shape agree: square_shape(80) gives 80 x 80. The shape's boxes must be up to
// date by then.
t_part shaped_part(t_shape_with_holes* shape, int32_t quantity, const char* material)
{
    t_part part = make_part(0, 0, quantity, material);
    part.shape.shape = shape;
    part.length = shape->main_shape->box.L;
    part.width = shape->main_shape->box.W;
    return part;
}

// The same for a sheet: circle_shape(60) gives a stock row of 120 x 120.
t_stock_item shaped_sheet(t_shape_with_holes* shape, int32_t quantity, const char* material)
{
    t_stock_item item = make_stock(0, 0, quantity, material);
    item.shape.shape = shape;
    item.length = shape->main_shape->box.L;
    item.width = shape->main_shape->box.W;
    return item;
}

} // namespace

TEST(TrueShapePhase, TheSampleIsFedPieceByPieceWithItsUserValues)
{
    NestJob job;
    // The sample has six part rows and three stock rows. With row 0 doubled and the others single,
    // the engine gets 2 + 5 = 7 parts, so row i above 0 is engine part i + 1: the arch is part 2
    // with user value 1, the disc part 5 with user value 4.
    job.optimizer.load_sample_true_shape_project();
    // One of each record keeps the run short; the feeding rules are the same.
    for (int32_t i = 0; i < job.optimizer.parts->count; ++i)
        job.optimizer.parts->items[i].quantity = i == 0 ? 2 : 1;
    for (int32_t i = 0; i < job.optimizer.stock->count; ++i)
        job.optimizer.stock->items[i].quantity = 1;
    // Must be set before the run: the fill flag expected on the frames' holes below comes from it.
    job.optimizer.parameters->true_shape.allow_part_in_part = 1;
    job.run();

    // The sizes are asserted, not just expected, because the lines below index into these lists.
    ASSERT_EQ(1, g_nest_fed.runs);
    ASSERT_EQ(7u, g_nest_fed.parts.size());
    // Part record 0 gives engine parts 0 and 1, both with its row.
    for (int32_t k = 0; k < 2; ++k)
    {
        const NestFedOutline& frame = g_nest_fed.parts[k];
        EXPECT_EQ(0u, frame.user);
        EXPECT_EQ(0, frame.kind);
        EXPECT_EQ(4, frame.vertex_count);
        EXPECT_DOUBLE_EQ(90.0, frame.rotation_step);
        ASSERT_EQ(1, frame.hole_count);
        EXPECT_EQ(0u, frame.hole_users[0]);
        EXPECT_EQ(1, frame.hole_fill[0]) << "part-in-part goes on every part hole";
        EXPECT_EQ((std::vector<uint64_t>{0, 1, 2, 3}), frame.vertex_users);
    }
    const NestFedOutline& arch = g_nest_fed.parts[2];
    EXPECT_EQ(1u, arch.user);
    ASSERT_EQ(6, arch.vertex_count);
    // Vertex 0 starts an arc, with its direction flag and centre; vertex 1 starts a straight edge,
    // which shows that the flags are handed over vertex by vertex.
    EXPECT_EQ(1, arch.arcs[0]);
    EXPECT_EQ(1, arch.directions[0]);
    EXPECT_DOUBLE_EQ(40.0, arch.centre_xs[0]);
    EXPECT_DOUBLE_EQ(20.0, arch.centre_ys[0]);
    EXPECT_EQ(0, arch.arcs[1]);
    const NestFedOutline& disc = g_nest_fed.parts[5];
    EXPECT_EQ(4u, disc.user);
    EXPECT_EQ(1, disc.kind);
    EXPECT_DOUBLE_EQ(8.0, disc.radius);

    ASSERT_EQ(3u, g_nest_fed.stocks.size());
    // The sheets arrive in stock order, one each, so engine index and row are the same number
    // here.
    for (size_t j = 0; j < 3; ++j)
    {
        const NestFedOutline& sheet = g_nest_fed.stocks[j];
        EXPECT_EQ(j, sheet.user);
        EXPECT_EQ(0, sheet.priority);
        EXPECT_EQ(0.0, sheet.trim);
    }
    const NestFedOutline& slanted = g_nest_fed.stocks[0];
    EXPECT_EQ((std::vector<uint64_t>{0, 0, 0, 0}), slanted.vertex_users)
        << "a shaped sheet's own engine index";
    ASSERT_EQ(1, slanted.hole_count);
    EXPECT_EQ(0, slanted.hole_kinds[0]);
    EXPECT_EQ(0u, slanted.hole_users[0]);
    // Sheet 1 tells the sheet's index apart from a vertex number: all four of its vertices carry
    // 1, where a plain rectangular sheet carries 0, 1, 2, 3.
    const NestFedOutline& tapered = g_nest_fed.stocks[1];
    EXPECT_EQ((std::vector<uint64_t>{1, 1, 1, 1}), tapered.vertex_users);
    ASSERT_EQ(1, tapered.hole_count);
    EXPECT_EQ(1, tapered.hole_kinds[0]);
    EXPECT_EQ(1u, tapered.hole_users[0]) << "its position in the phase's stock list";
    EXPECT_EQ(1, g_nest_fed.stocks[2].kind);
    EXPECT_DOUBLE_EQ(200.0, g_nest_fed.stocks[2].radius);

    // Every result sheet is a sample sheet in metal with parts of the job.
    ASSERT_GT(job.optimizer.results_nest->count, 0);
    for (t_list_node* node = job.optimizer.results_nest->head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
        EXPECT_STREQ("metal", sheet.material.text);
        // The index names a stock row, and the sample has rows 0 to 2.
        EXPECT_GE(sheet.index, 0);
        EXPECT_LT(sheet.index, 3);
        EXPECT_GT(sheet.area_covered, 0.0);
        EXPECT_LE(sheet.area_covered, 1.0);
        EXPECT_EQ(0.0, sheet.solution_cost);
        for (int32_t p = 0; p < sheet.num_pieces; ++p)
        {
            const t_nest_part& piece = sheet.pieces[p];
            // Asserted because the index is used on the next line to fetch the part row whose
            // color the piece must carry.
            ASSERT_GE(piece.index, 0);
            ASSERT_LT(piece.index, 6);
            EXPECT_EQ(job.optimizer.parts->items[piece.index].color, piece.color);
            EXPECT_DOUBLE_EQ(90.0, piece.rotation_step);
        }
    }
}

TEST(TrueShapePhase, ARotationTableReplacesTheRotationStep)
{
    NestJob job;
    t_part part = shaped_part(square_shape(20), 1, "metal");
    // A step of 30 is set beside the table so that the two can be told apart: 45 is no multiple of
    // 30, so the angles 0 and 45 can come from the table alone.
    part.rotation_step = 30;
    const double table[] = {0.0, 45.0};
    part.set_rotation_table(table, 2);
    job.optimizer.parts->append(part);
    // Has neither a table nor a step, to show that the first part's table does not carry over to
    // the next part.
    job.optimizer.parts->append(shaped_part(square_shape(10), 1, "metal"));
    job.optimizer.stock->append(make_stock(200, 200, 1, "metal"));
    job.run();

    ASSERT_EQ(2u, g_nest_fed.parts.size());
    EXPECT_EQ(2, g_nest_fed.parts[0].rotation_count);
    EXPECT_EQ((std::vector<double>{0.0, 45.0}), g_nest_fed.parts[0].rotations);
    EXPECT_EQ(1, g_nest_fed.parts[1].rotation_count) << "without a table its step of 0: the single angle 0";
}

TEST(TrueShapePhase, RectangularPartsAndSheetsOfAShapedMaterialGoAsRectangles)
{
    NestJob job;
    t_part plain = make_part(40, 30, 1, "metal");
    plain.rotation_step = 45; // not a quarter turn: no rectangular part any more
    job.optimizer.parts->append(plain);
    t_stock_item sheet = make_stock(300, 200, 1, "metal");
    // A trim of 5 on each side would leave 290 x 190 of the sheet. The outline expected below is
    // the full 300 x 200, and the result's trim is 0.
    sheet.trim = t_trim(decimal(5), decimal(5), decimal(5), decimal(5));
    sheet.priority = 3;
    job.optimizer.stock->append(sheet);
    EXPECT_EQ(k_outcome_done, job.run().code);

    ASSERT_EQ(1u, g_nest_fed.parts.size());
    const NestFedOutline& part = g_nest_fed.parts[0];
    EXPECT_EQ((std::vector<double>{0, 40, 40, 0}), part.xs);
    EXPECT_EQ((std::vector<double>{0, 0, 30, 30}), part.ys);
    EXPECT_EQ(0, part.hole_count);
    ASSERT_EQ(1u, g_nest_fed.stocks.size());
    EXPECT_EQ((std::vector<double>{0, 300, 300, 0}), g_nest_fed.stocks[0].xs);
    // A plain rectangle numbers its vertices 0 to 3, unlike a shaped sheet, whose vertices all
    // carry the sheet's index.
    EXPECT_EQ((std::vector<uint64_t>{0, 1, 2, 3}), g_nest_fed.stocks[0].vertex_users);

    ASSERT_EQ(1, job.optimizer.results_nest->count);
    EXPECT_EQ(0.0, job.sheet(0).trim) << "trims are not handed to the nesting engine";
    // The stock row has priority 3, but the result sheet shows 0.
    EXPECT_EQ(0, job.sheet(0).priority);
    EXPECT_EQ(0, job.optimizer.results_2d->count) << "not the rectangular phase's material";
}

TEST(TrueShapePhase, EqualSheetsMergeAndTheSummaryCountsThemTwice)
{
    NestJob job;
    job.optimizer.parameters->price_per_what = k_price_per_quantity;
    // One square fits per disc: its diagonal is about 113, under the disc's diameter of 120, and
    // two squares do not fit together. Two parts therefore need both sheets, which gives two equal
    // layouts to merge.
    t_part part = shaped_part(square_shape(80), 2, "metal");
    part.label = "plate";
    job.optimizer.parts->append(part);
    t_stock_item disc = shaped_sheet(circle_shape(60), 2, "Metal");
    disc.label = "round";
    // A price is set, and pricing is per quantity, so that the cost of 0 expected below is not
    // just the result of a job without prices.
    disc.price = 40;
    job.optimizer.stock->append(disc);
    EXPECT_EQ(k_outcome_done, job.run().code);

    ASSERT_EQ(1, job.optimizer.results_nest->count);
    const t_nest_sheet& sheet = job.sheet(0);
    EXPECT_EQ(2, sheet.quantity);
    EXPECT_EQ(1, job.optimizer.grouped_nest);
    EXPECT_STREQ("metal", sheet.material.text) << "as spelled by the part record";
    EXPECT_STREQ("round", sheet.label.text);
    EXPECT_EQ(0.0, sheet.solution_cost) << "the nesting engine prices nothing";
    ASSERT_EQ(1, sheet.num_pieces);
    EXPECT_STREQ("plate", sheet.pieces[0].label.text);
    // The summary multiplies by the record's quantity: one piece on a record of two sheets gives 2
    // parts, and that one record gives 2 sheets used.
    ASSERT_EQ(1, job.optimizer.produced_parts_nest.count);
    EXPECT_EQ(2, job.optimizer.produced_parts_nest.items[0].quantity);
    ASSERT_EQ(1, job.optimizer.used_stock_nest.count);
    EXPECT_EQ(2, job.optimizer.used_stock_nest.items[0].quantity);
}

// The copies of a layout on equal sheets come from the engine one after the
// other. Copies of one row's pieces make one record of their count; a copy
// that takes pieces of another row with the same outline stands apart, its
// pieces naming their own row, also where the two rows' texts are the same:
// Accept books each piece to the row it names. Regression: such a copy
// merged with the layout of the first row, and its pieces were booked there.
TEST(TrueShapePhase, CopiesOfALayoutMergeAsTheirPiecesTextsAllow)
{
    struct Row
    {
        const char* label;
        int32_t quantity;
    };
    struct Case
    {
        const char* why;
        std::vector<Row> rows;
        std::vector<int32_t> quantities; // of the records, in order
    };
    // Each sheet is expected to take four discs, filled in row order. Rows of 4 and 8 fill one
    // sheet and then two, hence records of 1 and 2. Rows of 6 and 6 give four of a, then two of
    // each, then four of b: three different layouts, so nothing merges.
    const std::vector<Case> cases = {
        {"one row on three sheets", {{"a", 12}}, {3}},
        {"two rows of the same texts", {{"a", 4}, {"a", 8}}, {1, 2}},
        {"two rows of their own labels", {{"a", 4}, {"b", 8}}, {1, 2}},
        {"the other row first", {{"b", 8}, {"a", 4}}, {2, 1}},
        {"a copy of pieces of both rows", {{"a", 6}, {"b", 6}}, {1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        NestJob job;
        for (const Row& row : c.rows)
        {
            t_part part = shaped_part(circle_shape(20), row.quantity, "metal");
            part.label = row.label;
            job.optimizer.parts->append(part);
        }
        job.optimizer.stock->append(shaped_sheet(square_shape(100), 5, "metal"));
        EXPECT_EQ(k_outcome_done, job.run().code);

        std::vector<int32_t> quantities;
        // One total per part row, at 0, so that a row no piece names shows up as 0.
        std::vector<int64_t> placed(c.rows.size(), 0);
        for (int32_t i = 0; i < job.optimizer.results_nest->count; ++i)
        {
            const t_nest_sheet& sheet = job.sheet(i);
            quantities.push_back(sheet.quantity);
            ASSERT_EQ(4, sheet.num_pieces);
            for (int32_t k = 0; k < sheet.num_pieces; ++k)
            {
                const int32_t row = sheet.pieces[k].index;
                ASSERT_TRUE(row >= 0 && row < job.optimizer.parts->count);
                EXPECT_STREQ(job.optimizer.parts->items[row].label.text, sheet.pieces[k].label.text);
                // Counts a piece once for each sheet its record stands for: with rows of 4 and 8,
                // row 1 gets 4 pieces x quantity 2 = 8.
                placed[static_cast<size_t>(row)] += sheet.quantity;
            }
            // Compares each record with all the earlier ones, not just its neighbour, so no pair
            // that could still merge is left in the list.
            for (int32_t j = 0; j < i; ++j)
                EXPECT_FALSE(merges_into(job.sheet(j), sheet)) << "records " << j << " and " << i;
        }
        EXPECT_EQ(c.quantities, quantities);
        // The grouped flag must follow from the quantities: 1 as soon as one record stands for
        // several sheets, 0 for the case of 1, 1, 1.
        const bool grouped =
            std::any_of(quantities.begin(), quantities.end(), [](int32_t q) { return q > 1; });
        EXPECT_EQ(grouped ? 1 : 0, job.optimizer.grouped_nest);
        if (c.quantities.size() > 1)
        {
            for (size_t r = 0; r < c.rows.size(); ++r)
                EXPECT_EQ(c.rows[r].quantity, placed[r]) << "row " << r;
        }
    }
}

struct NestCodeCase
{
    const char* why;
    std::function<void(t_optimizer&)> fill;
    int32_t code;
    // Counts result records, not sheets: two equal sheets merged into one record count as 1.
    int32_t sheets;
    // Finishes seen by record_nest_finish; 0 where no nesting run finished for the job.
    int32_t runs;
};

TEST(TrueShapePhase, WhichMaterialsItTakesAndTheirCodes)
{
    const std::vector<NestCodeCase> cases = {
        {"an all-rectangular material is the rectangular phase's",
         [](t_optimizer& o)
         {
             // Neither the part nor the sheet has a shape, so the phase passes the material by.
             // Nothing is placed, yet the code is done, because these pieces are not this phase's
             // to report.
             o.parts->append(make_part(40, 30, 1, "wood"));
             o.stock->append(make_stock(300, 200, 1, "wood"));
         },
         k_outcome_done, 0, 0},
        {"shaped parts whose only sheets are not used",
         [](t_optimizer& o)
         {
             o.parts->append(shaped_part(circle_shape(10), 1, "metal"));
             o.stock->append(make_stock(300, 200, 1, "metal"));
             o.stock->items[0].use_it = 0;
         },
         k_outcome_not_placed, 0, 0},
        {"sheets of quantity 0 only: the engine does not start",
         [](t_optimizer& o)
         {
             o.parts->append(shaped_part(circle_shape(10), 1, "metal"));
             o.stock->append(make_stock(300, 200, 0, "metal"));
         },
         k_outcome_not_placed, 0, 0},
        {"more parts than the sheets hold",
         [](t_optimizer& o)
         {
             // Each disc holds one square, so two of the three are placed and one is left over.
             // The two equal sheets merge into the one record expected.
             o.parts->append(shaped_part(square_shape(80), 3, "metal"));
             o.stock->append(shaped_sheet(circle_shape(60), 2, "metal"));
         },
         k_outcome_not_placed, 1, 1},
        {"Metal and metal are one material, nested once",
         [](t_optimizer& o)
         {
             // Three spellings of one name. A comparison by case would split the parts into two
             // materials and leave them without a sheet.
             o.parts->append(shaped_part(circle_shape(10), 1, "Metal"));
             o.parts->append(shaped_part(circle_shape(15), 1, "metal"));
             o.stock->append(make_stock(300, 200, 1, "METAL"));
         },
         k_outcome_done, 1, 1},
    };
    for (const NestCodeCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        NestJob job;
        c.fill(job.optimizer);
        number_rows(job.optimizer);
        // The phase is called directly here, not through run(), so the test itself numbers the
        // rows and clears the stop request beforehand.
        job.optimizer.stop_requested = 0;
        const t_run_outcome outcome = job.optimizer.run_true_shape_phase(nullptr);
        EXPECT_EQ(c.code, outcome.code);
        EXPECT_EQ(c.sheets, job.optimizer.results_nest->count);
        EXPECT_EQ(c.runs, g_nest_fed.runs);
    }
}

// The rows of the parts the engine cannot take at all are named in the run's
// outcome, each once, with why: one larger than every sheet, one whose disc
// reaches out of the cut-out it stands in. A part with its disc inside its
// cut-out is placed with both holes, and one left over for want of room is
// not named.
TEST(TrueShapePhase, TheRowsOfPartsTheEngineCannotTakeAreNamedWithWhy)
{
    NestJob job;
    t_optimizer& o = job.optimizer;
    // Row 1 is 500 wide against a sheet of 300 x 200. Row 2's disc reaches x = 75 and its cut-out
    // ends at 70; row 3's disc stays within 30 to 50. One square of row 4 fits on the sheet by
    // itself, but two side by side need 380, so at least one is left over without being named.
    o.parts->append(shaped_part(circle_shape(10), 2, "metal"));
    o.parts->append(shaped_part(square_shape(500), 2, "metal"));
    o.parts->append(shaped_part(square_with_a_disc_in_its_cut_out(65, 10), 1, "metal"));
    o.parts->append(shaped_part(square_with_a_disc_in_its_cut_out(40, 10), 1, "metal"));
    o.parts->append(shaped_part(square_shape(190), 2, "metal"));
    o.stock->append(make_stock(300, 200, 1, "metal"));

    const t_run_outcome outcome = job.run();

    EXPECT_EQ(outcome.code, k_outcome_not_placed);
    ASSERT_EQ(outcome.left_out_count, 2);
    // Row 1 has two pieces but takes one slot, and the rows stand in job order.
    EXPECT_EQ(outcome.left_out_rows[0], 1);
    EXPECT_EQ(outcome.left_out_reasons[0], k_left_out_too_large);
    EXPECT_EQ(outcome.left_out_rows[1], 2);
    EXPECT_EQ(outcome.left_out_reasons[1], k_left_out_outline);
    EXPECT_EQ(outcome.left_out_more, 0);
    // Looks for row 3 on all sheets: its one piece must be there, with the cut-out and the disc
    // both kept as holes.
    int32_t plates = 0;
    for (int32_t s = 0; s < o.results_nest->count; ++s)
        for (int32_t p = 0; p < job.sheet(s).num_pieces; ++p)
            if (job.sheet(s).pieces[p].index == 3)
            {
                ++plates;
                EXPECT_EQ(job.sheet(s).pieces[p].num_holes, 2);
            }
    EXPECT_EQ(plates, 1);
}

// Regression: a 30 x 600 bracket with two holes on a strip entered as
// Length 50, Width 2500 was left out as larger than every sheet (0 of 2
// placed), while the same strip entered as 2500 x 50 took both. Read from
// the project file as batch mode reads it, both brackets are placed on the
// strip and no row is named.
TEST(TrueShapePhase, ABracketOnAStripEnteredWidthFirstIsNested)
{
    // A plain t_optimizer, since NestJob would set true-shape parameters of its own, and this case
    // is about the job as its file gives it. Nothing is recorded in g_nest_fed here.
    t_optimizer optimizer;
    t_interface_settings settings;
    const std::string path =
        std::string(TEST_DATA_DIR) + "/batch/a_bracket_on_a_strip_entered_width_first.xml";
    ASSERT_TRUE(load_project_file(path.c_str(), *optimizer.parts, true, *optimizer.stock, true,
                                  *optimizer.parameters, true, nullptr, false, *optimizer.results_2d, false,
                                  *optimizer.results_1d, false, *optimizer.results_nest, false, settings,
                                  false, nullptr, nullptr));
    // Comes after loading, because the rows to number do not exist before.
    number_rows(optimizer);

    const t_run_outcome outcome = optimizer.run(nullptr);

    EXPECT_EQ(outcome.code, k_outcome_done);
    EXPECT_EQ(outcome.left_out_count, 0);
    EXPECT_EQ(optimizer.placed_count_nest, 2);
    int32_t brackets = 0;
    for (const t_list_node* node = optimizer.results_nest->head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
        for (int32_t p = 0; p < sheet.num_pieces; ++p)
        {
            // Adds the record's quantity, so the count is right whether the brackets share a strip
            // or lie on two merged ones.
            brackets += sheet.quantity;
            EXPECT_EQ(sheet.pieces[p].num_holes, 2);
            // The piece's box must lie within the sheet's up to 1e-6, which a bracket laid across
            // the 50 wide strip would not do.
            EXPECT_TRUE(sheet.pieces[p].main_shape.box.is_inside(sheet.main_shape.box, 1e-6));
        }
    }
    EXPECT_EQ(brackets, 2);
}

// Each row the engine cannot take is named with its true reason, in the
// outcome's terms: larger than every sheet only when it is; beyond the raster
// at the resolution; fitting only sheets whose outlines cannot be cut.
TEST(TrueShapePhase, EachRowTheEngineCannotTakeIsNamedWithItsTrueReason)
{
    struct Case
    {
        const char* why;
        std::function<void(t_optimizer&)> fill;
        int32_t reason;
    };
    const std::vector<Case> cases = {
        {"a disc larger than the sheet",
         [](t_optimizer& o)
         {
             // The disc is 300 across: it matches the sheet's length but not its width of 200.
             o.parts->append(shaped_part(circle_shape(150), 1, "metal"));
             o.stock->append(make_stock(300, 200, 1, "metal"));
         },
         k_left_out_too_large},
        {"a resolution of 1e-6: the disc and the sheet would need more rows than a raster holds",
         [](t_optimizer& o)
         {
             // Takes the place of the 2.0 set when the job was built, as fill runs after the
             // constructor. By size alone the disc, 10 across, would fit the 300 x 200 sheet, so
             // the reason must be the raster.
             o.parameters->true_shape.resolution = 1e-6;
             o.parts->append(shaped_part(circle_shape(5), 1, "metal"));
             o.stock->append(make_stock(300, 200, 1, "metal"));
         },
         k_left_out_raster},
        {"the only sheet's outline crosses itself",
         [](t_optimizer& o)
         {
             o.parts->append(shaped_part(square_shape(10), 1, "metal"));
             // The vertex order makes the first edge, (0, 0) to (60, 40), cross the third, (60, 0)
             // to (0, 40), at (30, 20). The box is 60 x 40, large enough for the 10 x 10 part, so
             // size is not the reason.
             t_shape_with_holes* bow_tie = new t_shape_with_holes();
             bow_tie->main_shape->polygon = new t_polygon(t_vertex(0, 0, 0), t_vertex(60, 40, 0),
                                                          t_vertex(60, 0, 0), t_vertex(0, 40, 0));
             bow_tie->update_bounding_boxes();
             o.stock->append(shaped_sheet(bow_tie, 1, "metal"));
         },
         k_left_out_unusable_sheets},
        {"a plate with a hole a hair longer than the only strip, turning allowed",
         [](t_optimizer& o)
         {
             // The plate exceeds the strip by 1, which is less than the raster step of 2, and must
             // still be reported as too large. Turned by a quarter it is 2501 x 50, which fits no
             // better.
             o.parts->append(shaped_part(plate_with_a_hole(50, 2501), 1, "metal"));
             o.stock->append(make_stock(50, 2500, 1, "metal"));
         },
         k_left_out_too_large},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        NestJob job;
        c.fill(job.optimizer);

        const t_run_outcome outcome = job.run();

        EXPECT_EQ(outcome.code, k_outcome_not_placed);
        // Asserted first, since slot 0 has meaning only when a row was named.
        ASSERT_EQ(outcome.left_out_count, 1);
        EXPECT_EQ(outcome.left_out_rows[0], 0);
        EXPECT_EQ(outcome.left_out_reasons[0], c.reason);
    }
}

TEST(TrueShapePhase, PartsLeftOutAreNamedOnceAndAtMostFive)
{
    t_run_outcome outcome;
    // The second 4 and the second 9 are dropped as already named; 4, 9, 0, 1 and 2 fill the five
    // slots in order of arrival. The reason follows the row's parity, so slot 1, row 9, must hold
    // the outline reason.
    for (int32_t row : {4, 4, 9, 0, 1, 2, 9, 3, 5})
        add_part_left_out(outcome, row, row % 2 ? k_left_out_outline : k_left_out_too_large);
    EXPECT_EQ(outcome.left_out_count, 5);
    EXPECT_EQ(std::vector<int32_t>(outcome.left_out_rows, outcome.left_out_rows + 5),
              (std::vector<int32_t>{4, 9, 0, 1, 2}));
    EXPECT_EQ(outcome.left_out_reasons[1], k_left_out_outline);
    // A flag, not a count: two rows found no slot and the value is still 1.
    EXPECT_EQ(outcome.left_out_more, 1) << "rows 3 and 5 did not find a slot";

    // Merges into an outcome that already names row 9. Rows 4, 0, 1 and 2 are added behind it and
    // the second 9 is skipped, which makes exactly five. None overflows here, so the 1 in
    // left_out_more must be carried over from the source.
    t_run_outcome rectangular;
    add_part_left_out(rectangular, 9, k_left_out_outline);
    add_parts_left_out(rectangular, outcome);
    EXPECT_EQ(rectangular.left_out_count, 5);
    EXPECT_EQ(std::vector<int32_t>(rectangular.left_out_rows, rectangular.left_out_rows + 5),
              (std::vector<int32_t>{9, 4, 0, 1, 2}));
    EXPECT_EQ(rectangular.left_out_more, 1);
}

TEST(TrueShapePhase, ASummaryOfResultsThatNameMissingRowsStaysEmpty)
{
    t_optimizer optimizer;
    optimizer.parts->append(make_part(40, 30, 1, "metal"));
    optimizer.stock->append(make_stock(300, 200, 1, "metal"));
    optimizer.results_nest->append(new_nest_layout(0, "metal", 1, {0}));
    // The job has a single part row, 0, so row 4 does not exist. The layout before it names a
    // valid row, yet the summary must stay empty for both and not hold a partial count.
    optimizer.results_nest->append(new_nest_layout(0, "metal", 1, {4}));
    optimizer.summarize_true_shape_results();
    EXPECT_EQ(0, optimizer.produced_parts_nest.count);
    EXPECT_EQ(0, optimizer.used_stock_nest.count);
}

TEST(TrueShapePhase, PreparingOnePartGivesItsOutlineAndItsCutterOffset)
{
    t_optimizer optimizer;
    // Set before the sample is loaded; the offsets of 2.0 expected below depend on the loading
    // leaving this parameter as it is.
    optimizer.parameters->true_shape.cutter_diameter = 2.0;
    optimizer.load_sample_true_shape_project();
    number_rows(optimizer);
    optimizer.prepare_single_part_nesting(0);

    ASSERT_EQ(1, optimizer.results_nest->count);
    const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(optimizer.results_nest->head->item);
    EXPECT_EQ(1, sheet.quantity);
    // The record only carries the two pieces for display: it has no sheet outline, neither polygon
    // nor circle.
    EXPECT_EQ(nullptr, sheet.main_shape.polygon);
    EXPECT_EQ(nullptr, sheet.main_shape.circle);
    ASSERT_EQ(2, sheet.num_pieces);
    const t_nest_part& given = sheet.pieces[0];
    const t_nest_part& offset = sheet.pieces[1];
    EXPECT_EQ(0, given.index);
    EXPECT_EQ(0, offset.index);
    EXPECT_EQ(255, given.color);
    // This flag tells the two pieces apart: 1 on the outline as given, 0 on the one grown by the
    // cutter. Both name the same part row.
    EXPECT_EQ(1, given.inside_other_part);
    EXPECT_EQ(0, offset.inside_other_part);
    // Row 0 is the frame, which is fed to the engine with one hole; the prepared outline leaves it
    // out.
    EXPECT_EQ(0, given.num_holes);
    ASSERT_NE(nullptr, given.main_shape.polygon);
    EXPECT_EQ(4, given.main_shape.polygon->count);
    EXPECT_NEAR(2.0, given.main_shape.box.min.x, 1e-9) << "moved clear of the corner by the cutter";
    EXPECT_NEAR(2.0, given.main_shape.box.min.y, 1e-9);
    EXPECT_NEAR(120.0, given.main_shape.box.L, 1e-9);
    // Either kind of outline is accepted for the offset; what is checked is that its box is longer
    // than the given 120.
    ASSERT_TRUE(offset.main_shape.polygon != nullptr || offset.main_shape.circle != nullptr);
    EXPECT_GT(offset.main_shape.box.L, 120.0) << "grown by the cutter";

    // A part or a stock list that cannot serve changes nothing.
    optimizer.prepare_single_part_nesting(6);
    // The sample's rows are 0 to 5, so 6 and -1 lie just outside at either end. The layout
    // prepared before must remain.
    optimizer.prepare_single_part_nesting(-1);
    EXPECT_EQ(1, optimizer.results_nest->count);
}

// The window's worker frees the nesting engine's records of a run once it has
// told the window the run is over: under defer_engine_release the run leaves
// the last material's parts and sheets, and the sheets laid, for
// take_engine_records (an earlier material's are freed before the next one
// is fed) and gives the results it gives without.
TEST(TrueShapePhase, ADeferredEngineReleaseLeavesTheLastMaterialsRecords)
{
    // One list per setting, indexed by defer, to compare the two runs at the end.
    std::vector<double> placed[2];
    for (uint8_t defer = 0; defer <= 1; ++defer)
    {
        SCOPED_TRACE(defer != 0 ? "deferred" : "freed at once");
        t_optimizer optimizer;
        TNestingParameters& p = optimizer.parameters->true_shape;
        p.optimization_level = 1;
        // Both passes need the same seed, because their placements are compared as exact doubles.
        p.random_seed = 11;
        p.resolution = 2.0;
        optimizer.parts->append(shaped_part(circle_shape(10), 5, "metal"));
        optimizer.stock->append(make_stock(300, 200, 1, "metal"));
        // Steel comes second in the job, so its records are the ones expected to remain: 3 parts
        // and 2 sheets. The five metal parts must not be among them.
        optimizer.parts->append(shaped_part(circle_shape(12), 3, "steel"));
        optimizer.stock->append(make_stock(200, 100, 2, "steel"));
        number_rows(optimizer);
        // Has to be set before the run, which decides by it whether the engine's records are
        // freed.
        optimizer.defer_engine_release = defer;

        EXPECT_EQ(k_outcome_done, optimizer.run(nullptr).code);

        int32_t steel_sheets = 0;
        for (int32_t i = 0; i < optimizer.results_nest->count; ++i)
        {
            const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(optimizer.results_nest->item_at(i));
            // Sums quantities because a result record may stand for several merged sheets, while
            // the engine's own records are compared below as single sheets laid.
            if (sheet.material.equals_nocase(t_string("steel")))
                steel_sheets += sheet.quantity;
            for (int32_t k = 0; k < sheet.num_pieces; ++k)
            {
                placed[defer].push_back(sheet.pieces[k].index);
                placed[defer].push_back(sheet.pieces[k].offset_x);
                placed[defer].push_back(sheet.pieces[k].offset_y);
                placed[defer].push_back(sheet.pieces[k].rotated_angle);
            }
        }
        TNestReleasedRecords records;
        // Called in both passes: without the deferral there is nothing left to take, so all three
        // lists come back empty.
        optimizer.take_engine_records(records);
        EXPECT_EQ(defer != 0 ? 3 : 0, records.parts.count) << "the steel parts";
        EXPECT_EQ(defer != 0 ? 2 : 0, records.stocks.count) << "the steel sheets";
        EXPECT_GT(steel_sheets, 0);
        EXPECT_EQ(defer != 0 ? steel_sheets : 0, records.results.sheets.count) << "the steel sheets laid";
    }
    // Four numbers are stored per piece: 5 metal and 3 steel parts give 8 x 4 = 32 entries.
    // Quantities are not multiplied in, so each part must stand in a record of its own sheet.
    EXPECT_EQ(8u * 4u, placed[1].size()) << "every part placed";
    EXPECT_EQ(placed[0], placed[1]);
}
