/*
 * Checks the search for a power of ten that turns the decimal lengths of a cutting job into whole
 * numbers, and the rounding that then makes 32-bit engine units of them. The scale starts at 1 and
 * grows tenfold, with a digit count beside it, until a value times the scale is whole; a value
 * that cannot get there within the limits is handed back as the offending one. The tests go from
 * single values to the range check, then to whole jobs, placed sheets and the final conversion.
 * Scale and digits belong together: a caller that widens an existing scale has to pass both.
 */
#include "controller/integer_scale.h"

#include "controller_fixtures.h"
#include "project/job/parts_list.h"
#include "project/results/sheet_result.h"
#include "project/job/stock_list.h"
#include "project/settings/technical_parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Each row feeds its values in order through one running scale, so a later value starts from what
// the earlier ones needed. For 1200.5 and then 0.25, the first stops at scale 10 (12005), where
// the second is still 2.5, so the scale moves on to 100 (25).
TEST(IntegerScale, OneValueAtATime)
{
    struct Case
    {
        const char* why;
        std::vector<t_measure> values;
        bool ok;
        // For a row that fails, this is the scale at which the search gave up, not a usable one.
        double scale;
        int32_t digits;
        double offending; // when not ok
    };
    const std::vector<Case> cases = {
        {"whole values need no step", {decimal(1200), decimal(600), decimal(3)}, true, 1.0, 0, 0},
        {"2.5 is not whole at scale 10, so the scale grows again",
         {decimal(1200.5), decimal(0.25)},
         true,
         100.0,
         2,
         0},
        {"the scale never shrinks for a later whole value", {decimal(0.25), decimal(7)}, true, 100.0, 2, 0},
        {"within 1e-6 of an integer counts as whole", {decimal(2.9999999)}, true, 1.0, 0, 0},
        {"seven decimals fit", {decimal(0.3333333)}, true, 10000000.0, 7, 0},
        {"a third in twelve decimals passes the limit on the scale",
         {decimal(1200), decimal(0.333333333333)},
         false,
         1e9,
         9,
         0.333333333333},
        {"the limit itself is in range", {decimal(214748364)}, true, 1.0, 0, 0},
        {"one half beyond the limit needs scale 10 and then fails",
         {decimal(214748364.5)},
         false,
         10.0,
         1,
         214748364.5},
        {"a fraction is taken by its value", {mixed(2, 1, 8)}, true, 1000.0, 3, 0},
        {"a negative value that never becomes whole fails on the scale",
         {decimal(-0.333333333333)},
         false,
         1e9,
         9,
         -0.333333333333},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The search only multiplies, so it has to begin at 1 with 0 digits; a larger start would
        // stay in the result even for whole values.
        double scale = 1.0;
        int32_t digits = 0;
        t_measure offending;
        bool ok = true;
        for (const t_measure& value : c.values)
        {
            // Scale and digits are both input and output here, which is what carries them from one
            // value to the next.
            ok = extend_integer_scale(value, scale, digits, offending);
            // Going on after a failure could overwrite the offending value and the scale that the
            // checks below compare.
            if (!ok)
                break;
        }
        EXPECT_EQ(c.ok, ok);
        EXPECT_DOUBLE_EQ(c.scale, scale);
        EXPECT_EQ(c.digits, digits);
        // The offending value is compared only after a failure; the rows that succeed hold a mere
        // 0 in its place.
        if (!c.ok)
        {
            EXPECT_DOUBLE_EQ(c.offending, offending.to_double());
        }
    }
}

// The largest scaled value that passes is 214748364. At scale 10, 21474836.5 becomes 214748365,
// one too many, and it is reported unscaled, as the user entered it.
TEST(IntegerScale, RangeCheckTestsOnlyTheUpperSide)
{
    t_measure offending;
    EXPECT_TRUE(check_scaled_range(decimal(214748364), offending, 1.0));
    EXPECT_FALSE(check_scaled_range(decimal(21474836.5), offending, 10.0));
    EXPECT_DOUBLE_EQ(21474836.5, offending.to_double());
    EXPECT_TRUE(check_scaled_range(decimal(-3e9), offending, 1.0))
        << "a negative value is never out of range";
}

namespace
{

// One material's job for compute_integer_scale.
struct Job
{
    t_parts_list parts;
    t_stock_list stock;
    t_technical_parameters parameters;
};

} // namespace

// Each row builds a small job and states which of its values may influence the scale. Values meant
// to be ignored are given decimals, so counting them by mistake would raise the scale above the
// expected one.
TEST(IntegerScale, JobScaleTakesUsedRecordsAndTheModesValues)
{
    struct Case
    {
        const char* why;
        int32_t mode;
        // Fills a job that starts out empty, so a row sets only what it is about; several rows
        // leave the stock list empty, and that is no failure.
        std::function<void(Job&)> fill;
        bool ok;
        double scale;
        int32_t digits;
        double offending;
    };
    const std::vector<Case> cases = {
        {"whole sizes and parameters", k_scale_mode_rectangular,
         [](Job& j)
         {
             j.parts.append(make_part(1200, 600, 2, "wood"));
             j.stock.append(make_stock(2800, 2070, 1, "wood"));
             j.parameters.rectangular.cutter_thickness = 3.0;
         },
         true, 1.0, 0, 0},
        {"a decimal stock trim", k_scale_mode_rectangular,
         [](Job& j)
         {
             j.parts.append(make_part(1200, 600, 2, "wood"));
             t_stock_item item = make_stock(2800, 2070, 1, "wood");
             // 0.25 is 2.5 at scale 10 and 25 at scale 100, so the trim alone decides the result.
             item.trim.bottom = 0.25;
             j.stock.append(item);
         },
         true, 100.0, 2, 0},
        {"disabled parts, parts without quantity and disabled stock do not count", k_scale_mode_rectangular,
         [](Job& j)
         {
             // Had they counted, the three ignored records would need scales 10, 100 and 1000 in
             // turn. Only the enabled 2000 x 1000 sheet is left, and it is whole at scale 1.
             t_part off = make_part(100.5, 10, 1, "wood");
             off.use_it = 0;
             j.parts.append(off);
             j.parts.append(make_part(100.25, 10, 0, "wood"));
             t_stock_item item = make_stock(2000.125, 1000, 1, "wood");
             item.use_it = 0;
             j.stock.append(item);
             j.stock.append(make_stock(2000, 1000, 1, "wood"));
         },
         true, 1.0, 0, 0},
        {"part bands count only when bands are subtracted", k_scale_mode_rectangular,
         [](Job& j)
         {
             t_part part = make_part(100, 50, 1, "wood");
             part.edge_band.left_thick = 0.5;
             j.parts.append(part);
         },
         true, 1.0, 0, 0},
        {"subtracted bands count", k_scale_mode_rectangular,
         [](Job& j)
         {
             t_part part = make_part(100, 50, 1, "wood");
             part.edge_band.left_thick = 0.5;
             j.parts.append(part);
             j.parameters.rectangular.subtract_band_thickness_from_part_size = 1;
         },
         true, 10.0, 1, 0},
        {"added grinding counts", k_scale_mode_rectangular,
         [](Job& j)
         {
             t_part part = make_part(100, 50, 1, "wood");
             // 0.05 is still 0.5 at scale 10 and becomes 5 at scale 100, hence two digits.
             part.grinding.top = 0.05;
             j.parts.append(part);
             j.parameters.rectangular.add_grinding_thickness_to_part_size = 1;
         },
         true, 100.0, 2, 0},
        {"the bar mode ignores the rectangular parameters", k_scale_mode_bar,
         [](Job& j)
         {
             j.parts.append(make_part(1000, 0, 3, "pipe"));
             j.stock.append(make_stock(6000, 0, 1, "pipe"));
             j.parameters.rectangular.cutter_thickness = 0.5;
             j.parameters.linear.minimal_useful_size = 0.25;
         },
         true, 100.0, 2, 0},
        {"the bar mode counts the end grindings it adds to the length", k_scale_mode_bar,
         [](Job& j)
         {
             t_part part = make_part(1000, 0, 3, "pipe");
             part.grinding.right = 0.5;
             j.parts.append(part);
             j.parameters.linear.add_grinding_thickness_to_part_size = 1;
         },
         true, 10.0, 1, 0},
        {"a sheet too long for the engine passes the step and fails the range", k_scale_mode_rectangular,
         [](Job& j)
         {
             j.parts.append(make_part(100, 50, 1, "wood"));
             // The length is whole at scale 1, so no step is needed, but 300000000 lies above the
             // limit of 214748364.
             j.stock.append(make_stock(300000000, 1000, 1, "wood"));
         },
         false, 1.0, 0, 300000000},
        {"a value that fits alone fails the range at the job's scale", k_scale_mode_rectangular,
         [](Job& j)
         {
             // The part's 100.5 forces scale 10, and the sheet's 30000000 then becomes 300000000,
             // past the limit. The range therefore depends on the scale of the whole job, not on
             // each value alone.
             j.parts.append(make_part(100.5, 50, 1, "wood"));
             j.stock.append(make_stock(30000000, 1000, 1, "wood"));
         },
         false, 10.0, 1, 30000000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        Job job;
        c.fill(job);
        // Neither -1 is a valid result, so the checks also show that the function sets both
        // outputs itself instead of building on what the caller passed.
        double scale = -1.0;
        int32_t digits = -1;
        t_measure offending;
        const bool ok =
            compute_integer_scale(job.parts, job.stock, job.parameters, c.mode, scale, digits, offending);
        EXPECT_EQ(c.ok, ok);
        EXPECT_DOUBLE_EQ(c.scale, scale);
        EXPECT_EQ(c.digits, digits);
        if (!c.ok)
        {
            EXPECT_DOUBLE_EQ(c.offending, offending.to_double());
        }
    }
}

TEST(IntegerScale, SheetScaleCountsEveryPlacedPieceAndThePartToInsert)
{
    t_technical_parameters parameters;
    // The width of 12.5 is the one decimal size in the layout and gives the base scale of 10 that
    // the later steps build on.
    t_part piece_part = make_part(12.5, 40, 1, "wood");
    std::unique_ptr<t_sheet_result> sheet(
        new_layout(0, 1000, 500, "wood", 1, piece_part, {{0, 0, 0, 0}}, {}));

    double scale = -1.0;
    int32_t digits = -1;
    t_measure offending;
    EXPECT_TRUE(compute_sheet_integer_scale_alone(*sheet, parameters, scale, digits, offending));
    EXPECT_DOUBLE_EQ(10.0, scale);
    EXPECT_EQ(1, digits);

    // Bands of placed pieces always count.
    sheet->pieces[0].edge_band.top_thick = 0.25;
    EXPECT_TRUE(compute_sheet_integer_scale_alone(*sheet, parameters, scale, digits, offending));
    EXPECT_DOUBLE_EQ(100.0, scale);
    // Taken back so that the checks of the part to insert start again from scale 10.
    sheet->pieces[0].edge_band.top_thick = 0.0;

    // The part to insert: its bands only when subtracted.
    t_part insert = make_part(30, 20, 1, "wood");
    insert.edge_band.left_thick = 0.125;
    // The scale still holds 100 from the call before, yet 10 is expected: the compute functions
    // start afresh, unlike the extend function further down.
    EXPECT_TRUE(compute_sheet_integer_scale(*sheet, insert, parameters, scale, digits, offending));
    EXPECT_DOUBLE_EQ(10.0, scale);
    parameters.rectangular.subtract_band_thickness_from_part_size = 1;
    // With bands subtracted, 0.125 counts and needs scale 1000, where it becomes 125.
    EXPECT_TRUE(compute_sheet_integer_scale(*sheet, insert, parameters, scale, digits, offending));
    EXPECT_DOUBLE_EQ(1000.0, scale);
    EXPECT_EQ(3, digits);

    // Widening a scale: from the given one, and the range over everything.
    scale = 10.0;
    digits = 1;
    insert.length = 30.75;
    // Band subtraction is still switched on, so the 0.125 band would ask for scale 1000 and hide
    // the 100 that the length of 30.75 needs.
    insert.edge_band.left_thick = 0.0;
    EXPECT_TRUE(extend_sheet_integer_scale(*sheet, insert, parameters, scale, digits, offending));
    EXPECT_DOUBLE_EQ(100.0, scale);
    EXPECT_EQ(2, digits);

    // At scale 1000 the sizes are whole already, so no step is taken and only the range can fail:
    // 300000 times 1000 is 300000000, above 214748364.
    scale = 1000.0;
    digits = 3;
    sheet->sheet.length = 300000;
    EXPECT_FALSE(extend_sheet_integer_scale(*sheet, insert, parameters, scale, digits, offending))
        << "the sheet is out of range at the widened scale";
    EXPECT_DOUBLE_EQ(300000.0, offending.to_double());
}

// Rounding goes toward the upper neighbour on both sides of zero, so -2.5 gives -2, not -3.
// Results outside the 32-bit range are held at its nearest end, since converting such a double
// straight to an integer is undefined in C++.
TEST(IntegerScale, EngineUnitsRoundHalfUpAndSaturate)
{
    struct Case
    {
        const char* why;
        double value;
        double scale;
        int32_t units;
    };
    const Case cases[] = {
        {"a half goes up", 2.5, 1.0, 3},
        {"a negative half goes up too", -2.5, 1.0, -2},
        {"the scale applies first", 12.34, 100.0, 1234},
        {"beyond the 32-bit range takes its end", 5e9, 1.0, 2147483647},
        {"below the range takes its lower end", -5e9, 1.0, -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.units, to_engine_units(decimal(c.value), c.scale)) << c.why;
}
