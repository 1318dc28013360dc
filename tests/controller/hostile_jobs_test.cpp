// Jobs that a damaged or hand-written project brings to a run: rows without
// pieces, counts past what the engines take, levels past the settings' range,
// and a run that cannot get memory. Each ends as a run with a stated outcome,
// never an abort, a wrapped count or a valid piece lost without a word.
#include "controller/optimizer.h"

#include "bar/morvek.h"
#include "controller/nest_coordinates.h"
#include "controller/phase_support.h"
#include "controller_fixtures.h"
#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "nesting/input_limits.h"
#include "nesting/true_shape_optimizer.h"
#include "project/results/bar_result.h"
#include "project/job/item_kind.h"
#include "project/results/nest_sheet.h"
#include "project/job/shape_with_holes.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"
#include "rectangular/rectangular_optimizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{

const int32_t k_int_max = std::numeric_limits<int32_t>::max();

enum class Mode
{
    rectangular,
    bar,
    true_shape
};

const char* mode_name(Mode mode)
{
    switch (mode)
    {
    case Mode::rectangular:
        return "rectangular";
    case Mode::bar:
        return "bar";
    case Mode::true_shape:
        return "true shape";
    }
    return "";
}

t_shape_with_holes* square_shape(double a)
{
    t_shape_with_holes* shape = new t_shape_with_holes();
    shape->main_shape->polygon =
        new t_polygon(t_vertex(0, 0, 0), t_vertex(a, 0, 0), t_vertex(a, a, 0), t_vertex(0, a, 0));
    shape->update_bounding_boxes();
    return shape;
}

// A part of the mode with that quantity: a 100 x 50 sheet piece, a 100 long
// bar piece of profile 20, or a 30 x 30 square outline.
t_part part_of(Mode mode, int32_t quantity)
{
    switch (mode)
    {
    case Mode::rectangular:
        return make_part(100, 50, quantity, "M");
    case Mode::bar:
    {
        t_part part = make_part(100, 20, quantity, "M");
        part.kind = k_item_bar;
        return part;
    }
    case Mode::true_shape:
    {
        t_part part = make_part(0, 0, quantity, "M");
        part.shape.shape = square_shape(30);
        part.length = part.shape.shape->main_shape->box.L;
        part.width = part.shape.shape->main_shape->box.W;
        return part;
    }
    }
    return t_part();
}

// Stock of the mode that holds every valid piece of the tests below.
t_stock_item stock_of(Mode mode, int32_t quantity)
{
    if (mode == Mode::bar)
    {
        t_stock_item item = make_stock(1000, 20, quantity, "M");
        item.kind = k_item_bar;
        return item;
    }
    return make_stock(600, 400, quantity, "M");
}

// A quick search: lowest levels, coarse raster, fixed seeds.
void quick_parameters(t_optimizer& optimizer)
{
    t_technical_parameters& p = *optimizer.parameters;
    p.true_shape.optimization_level = 1;
    p.true_shape.resolution = 2.0;
    p.true_shape.random_seed = 3;
    p.rectangular.optimization_level = 1;
    p.linear.optimization_level = 1;
}

// Pieces placed per part row over every result of the run, each result
// counted as often as its quantity.
std::vector<int64_t> placed_per_row(const t_optimizer& optimizer)
{
    std::vector<int64_t> placed(static_cast<size_t>(optimizer.parts->count), 0);
    const auto add = [&placed](int32_t row, int32_t quantity)
    {
        if (row >= 0 && static_cast<size_t>(row) < placed.size())
            placed[static_cast<size_t>(row)] += quantity;
    };
    for (const t_list_node* node = optimizer.results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& sheet = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t k = 0; k < sheet.num_pieces; ++k)
            add(sheet.pieces[k].row_index, sheet.quantity);
    }
    for (const t_list_node* node = optimizer.results_1d->head; node != nullptr; node = node->next)
    {
        const t_bar_result& bar = *static_cast<const t_bar_result*>(node->item);
        for (int32_t k = 0; k < bar.num_pieces; ++k)
            add(bar.pieces[k].row_index, bar.quantity);
    }
    for (const t_list_node* node = optimizer.results_nest->head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
        for (int32_t k = 0; k < sheet.num_pieces; ++k)
            add(sheet.pieces[k].index, sheet.quantity);
    }
    return placed;
}

} // namespace

// A row of quantity 0 or less beside rows of 5 and 2 once made the phases'
// total 0 (no engine ran) or one short (a valid piece dropped), all reported
// as done. Such a row now takes no part and every valid piece is placed.
TEST(HostileJobs, RowsWithoutPiecesTakeNoPartAndEveryValidPieceIsPlaced)
{
    struct Case
    {
        const char* why;
        int32_t quantity; // of the middle row
    };
    const std::vector<Case> cases = {
        {"-7 once brought the total to 0: nothing ran", -7},
        {"-1 once left the engine one record short of the copies", -1},
        {"0 takes no part either", 0},
    };
    for (Mode mode : {Mode::rectangular, Mode::bar, Mode::true_shape})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(mode_name(mode)) + ": " + c.why);
            t_optimizer optimizer;
            quick_parameters(optimizer);
            optimizer.parts->append(part_of(mode, 5));
            optimizer.parts->append(part_of(mode, c.quantity));
            optimizer.parts->append(part_of(mode, 2));
            optimizer.stock->append(stock_of(mode, 0));
            optimizer.stock->append(stock_of(mode, -3));
            optimizer.stock->append(stock_of(mode, 2));
            number_rows(optimizer);

            const t_run_outcome outcome = optimizer.run(nullptr);

            EXPECT_EQ(outcome.code, k_outcome_done);
            EXPECT_EQ(placed_per_row(optimizer), (std::vector<int64_t>{5, 0, 2}));
        }
}

// Counts past what an engine takes: the copy loops once called the setters
// 2^31 times after the engine had refused the table (minutes, no Stop), the
// bar engine was asked for 48 GB, and two quantities of 2e9 wrapped the sum
// negative so that nothing ran. Each is now a refused material (code 8 with
// the count), found before anything is allocated.
TEST(HostileJobs, CountsPastTheEnginesAreRefusedWithTheCount)
{
    struct Case
    {
        const char* why;
        Mode mode;
        std::vector<int32_t> part_quantities;
        std::vector<int32_t> stock_quantities;
        double refused; // the count the outcome names
    };
    const std::vector<Case> cases = {
        {"a sheet part of quantity 2147483647", Mode::rectangular, {k_int_max}, {1}, 2147483647.0},
        {"a true-shape part of quantity 2147483647", Mode::true_shape, {k_int_max}, {1}, 2147483647.0},
        {"bar parts of quantity 1e9", Mode::bar, {1000000000}, {1}, 1e9},
        {"two bar parts of 2e9 add up in 64 bits", Mode::bar, {2000000000, 2000000000}, {1}, 4e9},
        {"stock of quantity 2147483647", Mode::rectangular, {1}, {k_int_max}, 2147483647.0},
        {"within the job's bound but past the rectangular engine's table",
         Mode::rectangular,
         {2000000},
         {1},
         2e6},
        {"within the job's bound but past the nesting engine's table", Mode::true_shape, {2000000}, {1}, 2e6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        quick_parameters(optimizer);
        for (int32_t quantity : c.part_quantities)
            optimizer.parts->append(part_of(c.mode, quantity));
        for (int32_t quantity : c.stock_quantities)
            optimizer.stock->append(stock_of(c.mode, quantity));
        number_rows(optimizer);

        const t_run_outcome outcome = optimizer.run(nullptr);

        EXPECT_EQ(outcome.code, k_outcome_out_of_range);
        EXPECT_DOUBLE_EQ(outcome.values[0].to_double(), c.refused);
        EXPECT_EQ(optimizer.results_2d->count + optimizer.results_1d->count + optimizer.results_nest->count,
                  0);
        // The refusal comes before any piece is fed: no engine holds a table.
        int32_t held = -1;
        optimizer.rect_engine->get_NumberOfDemandPieces(held);
        EXPECT_EQ(held, 0) << "rectangular";
        held = -1;
        optimizer.bar_engine->get_NumberOfDemandPieces(held);
        EXPECT_EQ(held, 0) << "bar";
        held = -1;
        optimizer.nest_engine->get_NumberOfParts(held);
        EXPECT_EQ(held, 0) << "true shape";
    }
}

// A sheet or outline far past any workshop's sizes (a sheet 248 by -5.5e303
// was laid out with a circle the layout check could not rebuild) is refused
// by the nesting engine's setters. The phase finds such a coordinate before it
// feeds the engine and refuses the material with code 8 and that value, as it
// refuses a count past the engine's tables; values up to the bound still
// reach the engine.
TEST(HostileJobs, CoordinatesPastTheNestingEnginesBoundAreRefusedWithTheValue)
{
    const double bound = k_max_nest_coordinate;
    const double past = std::nextafter(bound, std::numeric_limits<double>::infinity());
    struct Case
    {
        const char* why;
        double corner_y;    // of the third corner of the triangle part
        double sheet_width; // of the 600 long sheet
        double refused;     // the value the outcome names; 0 when the phase runs
        int64_t placed;     // pieces placed when the phase runs; -1 not asked
    };
    const std::vector<Case> cases = {
        {"an ordinary job runs", 30, 400, 0, 3},
        {"a sheet 2e9 wide is refused with its width", 30, 2e9, 2e9, 0},
        {"a sheet just past the bound", 30, past, past, 0},
        {"a sheet at the bound reaches the engine", 30, bound, 0, -1},
        {"an outline vertex just past the bound, negative", -past, 400, -past, 0},
        {"an outline vertex at the bound, negative, reaches the engine", -bound, 400, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        quick_parameters(optimizer);
        // A right triangle, so that the part is nested by its true shape.
        t_part part = make_part(0, 0, 3, "M");
        part.shape.shape = new t_shape_with_holes();
        part.shape.shape->main_shape->polygon =
            new t_polygon(t_vertex(0, 0, 0), t_vertex(30, 0, 0), t_vertex(0, c.corner_y, 0));
        part.shape.shape->update_bounding_boxes();
        part.length = part.shape.shape->main_shape->box.L;
        part.width = part.shape.shape->main_shape->box.W;
        optimizer.parts->append(part);
        optimizer.stock->append(make_stock(600, c.sheet_width, 1, "M"));
        number_rows(optimizer);

        const t_run_outcome outcome = optimizer.run(nullptr);

        if (c.refused != 0)
        {
            EXPECT_EQ(outcome.code, k_outcome_out_of_range);
            EXPECT_EQ(outcome.values[0].to_double(), c.refused);
            EXPECT_EQ(optimizer.results_nest->count, 0);
            int32_t held = -1;
            optimizer.nest_engine->get_NumberOfParts(held);
            EXPECT_EQ(held, 0) << "refused before the engine was fed";
            continue;
        }
        EXPECT_NE(outcome.code, k_outcome_out_of_range);
        if (c.placed >= 0)
        {
            EXPECT_EQ(outcome.code, k_outcome_done);
            EXPECT_EQ(placed_per_row(optimizer), (std::vector<int64_t>{c.placed}));
        }
    }
}

// A square of side 1000 with holes round holes of radius 1, or with one
// polygon hole of hole_vertices vertices; its outline has outline_vertices.
t_shape_with_holes* plate_of(int32_t outline_vertices, int32_t holes, int32_t hole_vertices)
{
    // Vertices on a circle about the middle: a convex outline of any count.
    auto ring = [](int32_t count, double radius)
    {
        t_polygon* polygon = new t_polygon(count);
        for (int32_t v = 0; v < count; ++v)
        {
            const double a = 6.283185307179586 * v / count;
            polygon->vertices[v] = t_vertex(500 + radius * std::cos(a), 500 + radius * std::sin(a), 0);
        }
        return polygon;
    };
    t_shape_with_holes* shape = new t_shape_with_holes();
    shape->main_shape->polygon = ring(outline_vertices, 500);
    for (int32_t h = 0; h < holes; ++h)
        shape->holes->append(new t_shape(new t_circle(10 + 3 * (h % 320), 10 + 3 * (h / 320), 1)));
    if (hole_vertices > 0)
        shape->holes->append(new t_shape(ring(hole_vertices, 100)));
    shape->update_bounding_boxes();
    return shape;
}

// Regression: a part of 100,001 holes (a sieve plate) was refused at the
// nesting engine's setter and named as "PIECES row # 0: The outlines of this
// part cannot be cut as drawn", a row that does not exist and a reason not
// its own. The phase finds a count of holes or vertices past the engine's
// bounds before it feeds the engine and refuses the material with code 8 and
// that count, as it refuses a coordinate past the bound; counts at the
// bounds still pass.
TEST(HostileJobs, OutlinesWithMoreHolesOrVerticesThanTheNestingEngineTakesAreRefusedWithTheCount)
{
    struct Case
    {
        const char* why;
        int32_t outline_vertices, holes, hole_vertices;
        bool sheet; // the plate is the sheet, else a part on a 2000 x 2000 sheet
    };
    const int32_t most_holes = k_max_outline_holes;
    const int32_t most_vertices = k_max_outline_vertices;
    const std::vector<Case> cases = {
        {"a part of one hole more than the engine takes", 4, most_holes + 1, 0, false},
        {"a sheet of one hole more than the engine takes", 4, most_holes + 1, 0, true},
        {"a part whose outline has one vertex more than the engine takes", most_vertices + 1, 0, 0, false},
        {"a part with a hole of one vertex more than the engine takes", 4, 0, most_vertices + 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        quick_parameters(optimizer);
        t_shape_with_holes* plate = plate_of(c.outline_vertices, c.holes, c.hole_vertices);
        const double box = plate->main_shape->box.L;
        if (c.sheet)
        {
            optimizer.parts->append(make_part(100, 50, 1, "M"));
            t_stock_item item = make_stock(box, box, 1, "M");
            item.shape.shape = plate;
            optimizer.stock->append(item);
        }
        else
        {
            t_part part = make_part(box, box, 1, "M");
            part.shape.shape = plate;
            optimizer.parts->append(part);
            optimizer.stock->append(make_stock(2000, 2000, 1, "M"));
        }
        number_rows(optimizer);

        const t_run_outcome outcome = optimizer.run(nullptr);

        EXPECT_EQ(outcome.code, k_outcome_out_of_range);
        EXPECT_EQ(outcome.values[0].to_double(), c.outline_vertices > 4 ? c.outline_vertices
                                                 : c.holes > 0          ? c.holes
                                                                        : c.hole_vertices);
        EXPECT_EQ(outcome.left_out_count, 0) << "no row is named with a reason not its own";
        EXPECT_EQ(optimizer.results_nest->count, 0);
        int32_t held = -1;
        optimizer.nest_engine->get_NumberOfParts(held);
        EXPECT_EQ(held, 0) << "refused before the engine was fed";
    }

    // At the bounds the outline reaches the engine.
    for (const Case& c : std::vector<Case>{{"holes at the bound", 4, most_holes, 0, false},
                                           {"outline vertices at the bound", most_vertices, 0, 0, false},
                                           {"hole vertices at the bound", 4, 0, most_vertices, false}})
    {
        SCOPED_TRACE(c.why);
        const std::unique_ptr<t_shape_with_holes> plate(
            plate_of(c.outline_vertices, c.holes, c.hole_vertices));
        double refused = 0.0;
        EXPECT_TRUE(nest_outline_taken(plate.get(), t_measure(1000), t_measure(1000), refused));
        EXPECT_EQ(refused, 0.0);
    }
}

// A material refused for its count leaves the others to run.
TEST(HostileJobs, AMaterialRefusedForItsCountLeavesTheOthersToRun)
{
    t_optimizer optimizer;
    quick_parameters(optimizer);
    optimizer.parts->append(part_of(Mode::rectangular, k_int_max));
    t_part other = part_of(Mode::rectangular, 3);
    other.material = "N";
    optimizer.parts->append(other);
    optimizer.stock->append(stock_of(Mode::rectangular, 1));
    t_stock_item other_stock = stock_of(Mode::rectangular, 1);
    other_stock.material = "N";
    optimizer.stock->append(other_stock);
    number_rows(optimizer);

    const t_run_outcome outcome = optimizer.run(nullptr);

    EXPECT_EQ(outcome.code, k_outcome_out_of_range);
    EXPECT_EQ(placed_per_row(optimizer), (std::vector<int64_t>{0, 3}));
}

// Levels past the settings dialog's range once overflowed the nesting
// engine's population size (2 x level - 26) and aborted the run.
TEST(HostileJobs, LevelsReachTheEnginesWithinTheSettingsRange)
{
    struct Case
    {
        const char* why;
        int32_t level;
        int32_t engine_level;
    };
    const std::vector<Case> cases = {
        {"INT32_MAX", k_int_max, 100},
        {"a million", 1000000, 100},
        {"the top of the range", 100, 100},
        {"below the range", -5, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        optimizer.parameters->true_shape.optimization_level = c.level;
        optimizer.parameters->rectangular.optimization_level = c.level;
        optimizer.set_true_shape_parameters();
        optimizer.set_rectangular_parameters(1.0);
        int32_t nest_level = 0;
        int32_t rect_level = 0;
        optimizer.nest_engine->get_OptimizationLevel(nest_level);
        optimizer.rect_engine->get_OptimizationLevel(rect_level);
        EXPECT_EQ(nest_level, c.engine_level);
        EXPECT_EQ(rect_level, c.engine_level);
    }
}

namespace
{
void fail_to_allocate()
{
    throw std::bad_alloc();
}

// Counts the run's reports and asks g_optimizer to stop at one of them.
int32_t g_reports = 0;
int32_t g_stop_at_report = 0;

void count_reports()
{
    if (++g_reports == g_stop_at_report)
        g_optimizer->stop();
}
} // namespace

// Memory the machine cannot give, met anywhere in the phases, ends the run
// with its own code and no results instead of escaping the worker thread.
TEST(HostileJobs, ARunThatCannotGetMemoryEndsWithItsOwnCodeAndNoResults)
{
    t_optimizer optimizer;
    quick_parameters(optimizer);
    optimizer.parts->append(part_of(Mode::rectangular, 2));
    optimizer.stock->append(stock_of(Mode::rectangular, 1));
    number_rows(optimizer);

    const t_run_outcome outcome = optimizer.run(&fail_to_allocate);

    EXPECT_EQ(outcome.code, k_outcome_no_memory);
    EXPECT_FALSE(optimizer.is_running());
    EXPECT_EQ(optimizer.stop_requested, 1);
    EXPECT_EQ(optimizer.results_2d->count, 0);
    t_run_outcome stored;
    optimizer.get_outcome(stored);
    EXPECT_EQ(stored.code, k_outcome_no_memory);

    // The controller stays usable: the next run is an ordinary one.
    EXPECT_EQ(optimizer.run(nullptr).code, k_outcome_done);
    EXPECT_EQ(placed_per_row(optimizer), (std::vector<int64_t>{2}));
}

// Many part rows once took minutes before any engine started (every append
// copied the whole list), with no report in which a stop could be seen. Each
// phase reports once for every part record and leaves its loop at the record
// after a stop; the time the rows take is a benchmark
// (bench/controller/many_rows_bench.cpp).
TEST(HostileJobs, SixtyThousandPartRowsReportEveryRowAndStopAtTheNext)
{
    const int32_t rows = 60000;
    struct Case
    {
        const char* why;
        int32_t stop_at_report; // 0 never
        int32_t fewest_reports;
        int32_t most_reports;
        int32_t code;
    };
    // Three phases, each one report per record and one at its end.
    const std::vector<Case> cases = {
        {"unstopped: every phase walks every row", 0, 3 * (rows + 1), 3 * (rows + 1), k_outcome_not_placed},
        {"stopped in the rectangular phase's walk: its end report, no other phase", rows / 2, rows / 2 + 1,
         rows / 2 + 1, k_outcome_not_placed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        quick_parameters(optimizer);
        // Rows of another material than the stock's: the phase selects and
        // copies them all, and stops short of the engine with code 9.
        for (int32_t i = 0; i < rows; ++i)
            optimizer.parts->append(part_of(Mode::rectangular, 1));
        optimizer.stock->append(make_stock(600, 400, 1, "other"));
        number_rows(optimizer);
        g_reports = 0;
        g_stop_at_report = c.stop_at_report;

        const t_run_outcome outcome = run_as_the_program(optimizer, &count_reports);

        EXPECT_EQ(outcome.code, c.code);
        EXPECT_GE(g_reports, c.fewest_reports);
        EXPECT_LE(g_reports, c.most_reports);
    }
}
