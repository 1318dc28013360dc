/*
 * Drives TMorvek through its setters and getters: the defaults of a new engine, clamped or refused
 * input, the demand and stock tables, and what the calls do during a run. One table of member
 * pointers, int_properties, feeds both the default check and the check that setters are ignored
 * while busy. The run tests hang a plain function on a callback slot with a probe struct as
 * context; the function records the engine's answers and the test compares them afterwards.
 * Results have to be read in the finish callback, because they are gone when Optimize returns.
 */
#include "tests/bar/bar_run_fixture.h"
#include "bar/morvek.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

using IntSetter = void (TMorvek::*)(int32_t);
using IntGetter = void (TMorvek::*)(int32_t&) const;

// Pairs a setter with its getter as member pointers, so that one loop can drive all the properties
// with (engine.*p.set)(value).
struct IntProperty
{
    const char* name;
    IntSetter set;
    IntGetter get;
    int32_t fresh; // value of a new engine
};

// Built once, on first use. A property added here is checked both for its default and for being
// left alone during a run; one whose setter works during a run needs an exemption there, as the
// seed has.
const std::vector<IntProperty>& int_properties()
{
    static const std::vector<IntProperty> properties = {
        {"OptimizationLevel", &TMorvek::set_OptimizationLevel, &TMorvek::get_OptimizationLevel, 1},
        {"Width", &TMorvek::set_Width, &TMorvek::get_Width, 0},
        {"BladeWidth", &TMorvek::set_BladeWidth, &TMorvek::get_BladeWidth, 0},
        {"RandomSeed", &TMorvek::set_RandomSeed, &TMorvek::get_RandomSeed, 0},
        {"MaxPiecesPerBar", &TMorvek::set_MaxPiecesPerBar, &TMorvek::get_MaxPiecesPerBar, 0},
        {"OptimizationType", &TMorvek::set_OptimizationType, &TMorvek::get_OptimizationType, 0},
        {"OxRotationAllowed", &TMorvek::set_OxRotationAllowed, &TMorvek::get_OxRotationAllowed, 1},
        {"OyRotationAllowed", &TMorvek::set_OyRotationAllowed, &TMorvek::get_OyRotationAllowed, 1},
        {"OzRotationAllowed", &TMorvek::set_OzRotationAllowed, &TMorvek::get_OzRotationAllowed, 1},
        {"CutNotMatchedAngles", &TMorvek::set_CutNotMatchedAngles, &TMorvek::get_CutNotMatchedAngles, 0},
        {"MaxGarbageWaste", &TMorvek::set_MaxGarbageWaste, &TMorvek::get_MaxGarbageWaste, 0},
        {"MinReusedWaste", &TMorvek::set_MinReusedWaste, &TMorvek::get_MinReusedWaste, 0},
        {"MaxStepsWithoutImprovement", &TMorvek::set_MaxStepsWithoutImprovement,
         &TMorvek::get_MaxStepsWithoutImprovement, 10},
        {"SpareInt", &TMorvek::set_SpareInt, &TMorvek::get_SpareInt, 0},
        {"SpareFlag", &TMorvek::set_SpareFlag, &TMorvek::get_SpareFlag, 1},
    };
    return properties;
}

TEST(MorvekInterface, FreshEngineHoldsItsDefaults)
{
    TMorvek engine;
    for (const IntProperty& p : int_properties())
    {
        // No default is -99, so a getter that wrote nothing would fail the comparison instead of
        // passing by chance.
        int32_t value = -99;
        (engine.*p.get)(value);
        EXPECT_EQ(p.fresh, value) << p.name;
    }
    double space = -1.0;
    engine.get_SpaceBetweenCuts(space);
    EXPECT_EQ(0.0, space);
    int32_t demand = -1, repository = -1;
    engine.get_NumberOfDemandPieces(demand);
    engine.get_NumberOfRepositoryPieces(repository);
    EXPECT_EQ(0, demand);
    EXPECT_EQ(0, repository);
    // 0, 0, 1 stands for an engine that was given no range to sweep, and it is also what a refused
    // range leaves behind.
    int32_t from = -1, to = -1, step = -1;
    engine.GetBarLengthRange(from, to, step);
    EXPECT_EQ(0, from);
    EXPECT_EQ(0, to);
    EXPECT_EQ(1, step);
    EXPECT_STREQ("3.9.8.1", engine.get_ComponentVersion());
    // -1 says that no run has picked a winner yet; 0 would be a real heuristic id.
    EXPECT_EQ(-1, engine.get_WinningHeuristic());
}

// A level of 500 is moved to the limit 200 and a width of -3 to 0, while a level of 0 is dropped
// and the old level stays. An unknown mode reads back as 0, which is also the default of both
// modes.
TEST(MorvekInterface, SettersClampOrDropValues)
{
    struct Case
    {
        const char* why;
        IntSetter set;
        IntGetter get;
        int32_t given;
        int32_t stored;
    };
    const Case cases[] = {
        {"a level below 1 keeps the old level", &TMorvek::set_OptimizationLevel,
         &TMorvek::get_OptimizationLevel, 0, 1},
        {"a level above 200 runs at 200", &TMorvek::set_OptimizationLevel, &TMorvek::get_OptimizationLevel,
         500, 200},
        {"a level in range is kept", &TMorvek::set_OptimizationLevel, &TMorvek::get_OptimizationLevel, 7, 7},
        {"a negative width is 0", &TMorvek::set_Width, &TMorvek::get_Width, -3, 0},
        {"a negative blade is 0", &TMorvek::set_BladeWidth, &TMorvek::get_BladeWidth, -3, 0},
        {"the seed is kept as given", &TMorvek::set_RandomSeed, &TMorvek::get_RandomSeed, -17, -17},
        {"a negative piece limit is no limit", &TMorvek::set_MaxPiecesPerBar, &TMorvek::get_MaxPiecesPerBar,
         -1, 0},
        {"objective 3 does not exist", &TMorvek::set_OptimizationType, &TMorvek::get_OptimizationType, 3, 0},
        {"objective -1 fails the unsigned range test", &TMorvek::set_OptimizationType,
         &TMorvek::get_OptimizationType, -1, 0},
        {"the utility objective is kept", &TMorvek::set_OptimizationType, &TMorvek::get_OptimizationType, 2,
         2},
        {"any non-zero flag allows the turn", &TMorvek::set_OxRotationAllowed,
         &TMorvek::get_OxRotationAllowed, 5, 1},
        {"0 forbids the turn", &TMorvek::set_OzRotationAllowed, &TMorvek::get_OzRotationAllowed, 0, 0},
        {"only 0 and 1 are charging modes", &TMorvek::set_CutNotMatchedAngles,
         &TMorvek::get_CutNotMatchedAngles, 2, 0},
        {"-1 fails the unsigned range test", &TMorvek::set_CutNotMatchedAngles,
         &TMorvek::get_CutNotMatchedAngles, -1, 0},
        {"charging mode 1 is kept", &TMorvek::set_CutNotMatchedAngles, &TMorvek::get_CutNotMatchedAngles, 1,
         1},
        {"a negative garbage limit is 0", &TMorvek::set_MaxGarbageWaste, &TMorvek::get_MaxGarbageWaste, -1,
         0},
        {"a negative reuse limit is 0", &TMorvek::set_MinReusedWaste, &TMorvek::get_MinReusedWaste, -1, 0},
        {"a negative step limit is 0", &TMorvek::set_MaxStepsWithoutImprovement,
         &TMorvek::get_MaxStepsWithoutImprovement, -4, 0},
        {"the spare integer is kept", &TMorvek::set_SpareInt, &TMorvek::get_SpareInt, -5, -5},
        {"the spare flag keeps the low byte", &TMorvek::set_SpareFlag, &TMorvek::get_SpareFlag, 0x1ff, 0xff},
        {"a spare flag of 256 is 0", &TMorvek::set_SpareFlag, &TMorvek::get_SpareFlag, 0x100, 0},
    };
    for (const Case& c : cases)
    {
        // A new engine for each case means that a dropped call leaves the default to be read:
        // level 0 leaves 1.
        TMorvek engine;
        (engine.*c.set)(c.given);
        int32_t stored = -99;
        (engine.*c.get)(stored);
        EXPECT_EQ(c.stored, stored) << c.why;
    }
    struct SpaceCase
    {
        const char* why;
        double given;
        double stored;
    };
    // An ordered comparison with a NaN is false, so a plain test for values below 0 would let it
    // through; it has to be caught as a case of its own.
    const SpaceCase spaces[] = {
        {"a space is kept", 2.5, 2.5},
        {"a negative space is 0", -1.0, 0.0},
        {"not a number is 0", std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const SpaceCase& c : spaces)
    {
        TMorvek engine;
        engine.set_SpaceBetweenCuts(c.given);
        double stored = -99.0;
        engine.get_SpaceBetweenCuts(stored);
        EXPECT_EQ(c.stored, stored) << c.why;
    }
}

// Both angles have to lie strictly between 1e-6 and 179.999999. One bad angle costs both: 0 and 45
// are stored as 90 and 90, so the valid 45 is not kept beside a replaced end.
TEST(MorvekInterface, DemandRecordsKeepOnlyValidAnglePairs)
{
    struct Case
    {
        const char* why;
        double angle1, angle2, utility;
        double stored1, stored2, stored_utility;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"an end of 0 degrees squares both ends", 0.0, 45.0, 1.0, 90.0, 90.0, 1.0},
        {"1e-7 is not above 1e-6", 1e-7, 90.0, 0.0, 90.0, 90.0, 0.0},
        {"a far end of 180 squares both ends", 45.0, 180.0, 0.0, 90.0, 90.0, 0.0},
        {"179.9999995 is not below 179.999999", 90.0, 179.9999995, 0.0, 90.0, 90.0, 0.0},
        {"an angle that is not a number squares both", nan, 45.0, 0.0, 90.0, 90.0, 0.0},
        {"a valid mitred pair stays", 45.0, 135.0, 2.5, 45.0, 135.0, 2.5},
        {"a negative utility is 0", 90.0, 90.0, -1.0, 90.0, 90.0, 0.0},
        {"a utility that is not a number is 0", 90.0, 90.0, nan, 90.0, 90.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        engine.set_NumberOfDemandPieces(2);
        engine.SetDemandPiece3(1, -5, c.angle1, c.angle2, c.utility, 3, 77);
        int32_t length = 0, group = 0;
        double angle1 = 0.0, angle2 = 0.0, utility = -1.0;
        uint64_t data = 0;
        engine.GetDemandPiece3(1, length, angle1, angle2, utility, group, data);
        EXPECT_EQ(-5, length) << "any length is taken";
        EXPECT_EQ(c.stored1, angle1);
        EXPECT_EQ(c.stored2, angle2);
        EXPECT_EQ(c.stored_utility, utility);
        EXPECT_EQ(3, group);
        EXPECT_EQ(77u, data);
    }
}

// SetDemandPiece2 has no parameter for the group, and SetDemandPiece has none for the group or the
// utility. What a call cannot pass reads back as 0.
TEST(MorvekInterface, ShorterDemandSettersStoreGroupAndUtilityZero)
{
    TMorvek engine;
    engine.set_NumberOfDemandPieces(2);
    engine.SetDemandPiece2(0, 100, 45.0, 90.0, 4.0, 11);
    engine.SetDemandPiece(1, 200, 30.0, 60.0, 12);
    int32_t length = 0, group = -1;
    double angle1 = 0.0, angle2 = 0.0, utility = -1.0;
    uint64_t data = 0;
    engine.GetDemandPiece3(0, length, angle1, angle2, utility, group, data);
    EXPECT_EQ(0, group);
    EXPECT_EQ(4.0, utility);
    // Set back before the second read, since the 0 left by the first one would satisfy the check
    // even if nothing were written.
    group = -1;
    engine.GetDemandPiece3(1, length, angle1, angle2, utility, group, data);
    EXPECT_EQ(0, group);
    EXPECT_EQ(0.0, utility);
    EXPECT_EQ(200, length);
    EXPECT_EQ(30.0, angle1);
    EXPECT_EQ(12u, data);
}

// Getters leave their output arguments alone for a bad index, so a caller has to preset them. The
// odd starting values such as -7 show whether anything was written.
TEST(MorvekInterface, TableSettersIgnoreBadIndicesAndMissingTables)
{
    TMorvek engine;
    engine.set_NumberOfDemandPieces(2);
    // Going from 2 pieces to 0 drops the table, so index 0 is already out of range for the setter
    // that follows.
    engine.set_NumberOfDemandPieces(0);
    engine.SetDemandPiece3(0, 100, 90.0, 90.0, 0.0, 0, 1);
    int32_t count = -1;
    engine.get_NumberOfDemandPieces(count);
    EXPECT_EQ(0, count) << "0 pieces empties the table";
    int32_t length = -7;
    double angle1 = -7.0, angle2 = -7.0;
    uint64_t data = 99;
    engine.GetDemandPiece(0, length, angle1, angle2, data);
    EXPECT_EQ(-7, length) << "an empty table leaves the outputs";

    // The table has the one index 0, so 1 is just past the end and -1 below it; record 0 must
    // still hold its defaults after both calls.
    engine.set_NumberOfDemandPieces(1);
    engine.SetDemandPiece3(1, 100, 90.0, 90.0, 0.0, 0, 1);
    engine.SetDemandPiece3(-1, 100, 90.0, 90.0, 0.0, 0, 1);
    engine.GetDemandPiece(0, length, angle1, angle2, data);
    EXPECT_EQ(0, length) << "a default record has length 0";
    EXPECT_EQ(90.0, angle1);

    engine.set_NumberOfRepositoryPieces(2);
    double cost = -7.0;
    int32_t group = -7;
    engine.GetRepositoryPiece2(0, length, cost, group, data);
    EXPECT_EQ(1.0, cost) << "a default stock record costs 1";
    engine.SetRepositoryPiece2(0, 4000, 2.5, 1, 3);
    // The refusal covers the whole call: cost, group and data stay together with the length, so no
    // half-written record results.
    engine.SetRepositoryPiece2(0, -1, 5.0, 7, 9);
    engine.SetRepositoryPiece2(2, 100, 5.0, 1, 3);
    engine.SetRepositoryPiece2(1, 6000, -3.5, 2, 4);
    engine.GetRepositoryPiece2(0, length, cost, group, data);
    EXPECT_EQ(4000, length) << "a negative length leaves the record as it was";
    EXPECT_EQ(2.5, cost);
    EXPECT_EQ(1, group);
    EXPECT_EQ(3u, data);
    engine.GetRepositoryPiece2(1, length, cost, group, data);
    EXPECT_EQ(6000, length);
    EXPECT_EQ(-3.5, cost) << "any cost is taken";
    EXPECT_EQ(2, group);
    // Record 1 had cost -3.5 and group 2 before this call, which shows that the short setter
    // overwrites these fields and does not leave them as they were.
    engine.SetRepositoryPiece(1, 5000, 8);
    engine.GetRepositoryPiece2(1, length, cost, group, data);
    EXPECT_EQ(0.0, cost) << "the short setter stores cost 0, not the default 1";
    EXPECT_EQ(0, group);
    EXPECT_EQ(8u, data);
    length = -7;
    engine.GetRepositoryPiece(2, length, data);
    EXPECT_EQ(-7, length) << "an index past the table leaves the outputs";
}

// The three numbers are taken or refused together: 10, 5, 1 fails for its order alone, and the
// getter then reports 0, 0, 1 as for a new engine. A range whose ends are equal is sound and asks
// for one length.
TEST(MorvekInterface, BarLengthRangeIsStoredOnlyWhenSound)
{
    struct Case
    {
        const char* why;
        int32_t from, to, step;
        bool stored;
    };
    const Case cases[] = {
        {"from above to", 10, 5, 1, false},     {"a step of 0", 100, 200, 0, false},
        {"a negative start", -1, 5, 1, false},  {"a sound range", 100, 200, 50, true},
        {"a single length", 300, 300, 1, true},
    };
    for (const Case& c : cases)
    {
        TMorvek engine;
        engine.SetBarLengthRange(c.from, c.to, c.step);
        int32_t from = -1, to = -1, step = -1;
        engine.GetBarLengthRange(from, to, step);
        EXPECT_EQ(c.stored ? c.from : 0, from) << c.why;
        EXPECT_EQ(c.stored ? c.to : 0, to) << c.why;
        EXPECT_EQ(c.stored ? c.step : 1, step) << c.why;
    }
}

// What the owner sees from inside a progress callback, while the run goes.
struct BusyProbe
{
    TMorvek* engine = nullptr;
    bool probed = false;
    int32_t bars = -1, placed = -1;
    double waste = -1.0;
    // A -5 found after the run means that the getter left its argument alone, whereas -1 is a real
    // answer for a bar that does not exist.
    int32_t bar_pieces = -5;
    int32_t bar_number = -5;
    int32_t placement_bar = -5, placement_record = -5;
};

// Called by the engine in the middle of a run, with the BusyProbe as context. It tries the setters
// and notes what the getters answer without judging it; the checks follow in the test once the run
// is over.
void probe_while_busy(void* context)
{
    BusyProbe& probe = *static_cast<BusyProbe*>(context);
    // Progress can be reported more than once in a run. Keeping the first report fixes the probe
    // to a moment when no bar has been made.
    if (probe.probed)
        return;
    probe.probed = true;
    TMorvek& engine = *probe.engine;
    // The blade width, 0 by default, would read 3 after the run if its setter got through, and the
    // seed does read 3.
    for (const IntProperty& p : int_properties())
        (engine.*p.set)(3);
    engine.set_SpaceBetweenCuts(7.0);
    // If these were accepted they would replace the tables the run is working on; the counts of 2
    // and 1 read afterwards show that they were not.
    engine.set_NumberOfDemandPieces(9);
    engine.set_NumberOfRepositoryPieces(9);
    engine.get_NumberOfBars(probe.bars);
    engine.get_NumberOfPlacedPieces(probe.placed);
    engine.get_TotalWaste(probe.waste);
    int32_t repository = -5;
    uint64_t data = 5;
    engine.GetBar(0, probe.bar_pieces, repository, data);
    probe.bar_number = engine.GetBarNumber(0);
    uint64_t demand_data = 0;
    engine.GetDemandPiecePlacement(0, probe.placement_bar, demand_data, probe.placement_record, data);
}

// The getters differ while busy: the counts and the total waste are written as 0, GetBar writes
// nothing and GetBarNumber returns -1. A caller that polls from a progress callback therefore
// cannot tell a busy engine from an empty result by the counts.
TEST(MorvekInterface, IdleGatedCallsDoNothingWhileARunGoes)
{
    TMorvek engine;
    // 400 + 300 fit one bar of 1000, so both pieces have to be placed if the ignored calls left
    // the run alone.
    set_square_pieces(engine, {400, 300});
    set_stock(engine, {{1000}});
    BusyProbe probe;
    probe.engine = &engine;
    engine.progress_slot.function = probe_while_busy;
    engine.progress_slot.context = &probe;
    const t_bar_run run = run_checked(engine);
    ASSERT_TRUE(probe.probed);
    EXPECT_EQ("", run.fault);
    for (const IntProperty& p : int_properties())
    {
        int32_t value = -99;
        (engine.*p.get)(value);
        // The seed is not gated; every other property keeps its value.
        EXPECT_EQ(p.set == &TMorvek::set_RandomSeed ? 3 : p.fresh, value) << p.name;
    }
    double space = -1.0;
    engine.get_SpaceBetweenCuts(space);
    EXPECT_EQ(0.0, space);
    int32_t count = 0;
    engine.get_NumberOfDemandPieces(count);
    EXPECT_EQ(2, count);
    engine.get_NumberOfRepositoryPieces(count);
    EXPECT_EQ(1, count);
    EXPECT_EQ(0, probe.bars) << "count getters write 0 while busy";
    EXPECT_EQ(0, probe.placed);
    EXPECT_EQ(0.0, probe.waste);
    EXPECT_EQ(-5, probe.bar_pieces) << "bar getters write nothing while busy";
    EXPECT_EQ(-1, probe.bar_number) << "no bar exists yet";
    EXPECT_EQ(-1, probe.placement_bar) << "the placement query has no idle test";
    EXPECT_EQ(-1, probe.placement_record);
    EXPECT_EQ(2, run.placed) << "the run itself is not disturbed";
}

// Bars read in the order 3, 4, 2 through the cursor against the same bars
// read from the head.
struct CursorProbe
{
    TMorvek* engine = nullptr;
    std::vector<t_read_bar> in_order;
    std::vector<int32_t> jumping_numbers;
    std::vector<int32_t> jumping_records;
    std::vector<double> jumping_wastes;
    int32_t bad_pieces = -5;
    int32_t bad_numbers[2] = {0, 0};
};

// Has to run as the finish callback, while the result still exists. The bars are read in order
// first and by jumps after that, so both readings come from the same result.
void read_with_jumps(void* context)
{
    CursorProbe& probe = *static_cast<CursorProbe*>(context);
    TMorvek& engine = *probe.engine;
    probe.in_order = read_bars(engine);
    // From 3 to 4 is a step forwards and from 4 to 2 a step back, so a cursor that could only move
    // on would give a wrong bar for 2.
    for (int32_t bar : {3, 4, 2})
    {
        double waste = -1.0;
        int32_t record = -1;
        uint64_t data = 0;
        engine.GetBarWaste(bar, waste, record, data);
        probe.jumping_numbers.push_back(engine.GetBarNumber(bar));
        probe.jumping_records.push_back(record);
        probe.jumping_wastes.push_back(waste);
    }
    int32_t record = -5;
    uint64_t data = 0;
    // Five bars have the indices 0 to 4, so 5 is the first one past the end.
    engine.GetBar(5, probe.bad_pieces, record, data);
    probe.bad_numbers[0] = engine.GetBarNumber(-1);
    probe.bad_numbers[1] = engine.GetBarNumber(5);
}

TEST(MorvekInterface, BarCursorReadsTheSameBarsInAnyOrder)
{
    TMorvek engine;
    // Each piece fills one stock bar exactly, so the five bars differ.
    set_square_pieces(engine, {1000, 1100, 1200, 1300, 1400});
    // The stock is listed in another order than the pieces, so a mix-up between a bar's position
    // and its stock record can show in the record index.
    set_stock(engine, {{1400}, {1200}, {1000}, {1300}, {1100}});
    CursorProbe probe;
    probe.engine = &engine;
    engine.finish_slot.function = read_with_jumps;
    engine.finish_slot.context = &probe;
    // The finish callback has been called by the time Optimize returns, so the probe can be
    // examined at once.
    engine.Optimize();
    ASSERT_EQ(5u, probe.in_order.size());
    const int32_t order[] = {3, 4, 2};
    for (size_t k = 0; k < 3; ++k)
    {
        const t_read_bar& expected = probe.in_order[static_cast<size_t>(order[k])];
        EXPECT_EQ(expected.number, probe.jumping_numbers[k]) << "bar " << order[k];
        EXPECT_EQ(expected.repository_index, probe.jumping_records[k]) << "bar " << order[k];
        EXPECT_EQ(expected.waste, probe.jumping_wastes[k]) << "bar " << order[k];
    }
    EXPECT_EQ(-5, probe.bad_pieces) << "a bar past the end leaves the outputs";
    EXPECT_EQ(-1, probe.bad_numbers[0]);
    EXPECT_EQ(-1, probe.bad_numbers[1]);
    int32_t bars = -1;
    engine.get_NumberOfBars(bars);
    EXPECT_EQ(0, bars) << "the result is gone once Optimize has returned";
    EXPECT_EQ(-1, engine.GetBarNumber(0));
}

} // namespace
