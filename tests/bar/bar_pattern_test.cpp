/*
 * Checks what happens to the bar attached to a cutting pattern when the pattern is copied,
 * assigned or cleared. Copy construction makes a second bar with its own pieces, assignment
 * replaces the pattern fields and leaves the target's bar in place, and Clear deletes the bar. The
 * helpers fill fields with non-zero values, so one left out of a copy shows up.
 */
#include "bar/bar.h"
#include "bar/bar_pattern.h"

#include <gtest/gtest.h>

namespace
{

// A bar with every field set.
TBar* FullBar()
{
    // The caller takes over the new bar; FullPattern hands it on to the pattern, which owns it
    // from then on.
    TBar* bar = new TBar();
    TBarPiece piece;
    piece.Ox = 1;
    piece.Oz = 1;
    piece.demand_index = 4;
    bar->AppendPiece(piece);
    bar->stock_index = 2;
    bar->length = 1000;
    bar->utilized_part_length = 600;
    bar->waste = 390.0;
    bar->cost = 1.5;
    bar->utility = 2.0;
    bar->last_blade_thick = 10.0;
    bar->waste_without_blade = 400.0;
    bar->bar_number = 3;
    return bar;
}

TBarPattern FullPattern()
{
    TBarPattern p(2);
    p.stock_index = 1;
    p.parts_quantity[0] = 1;
    p.parts_quantity[1] = 2;
    p.repetitions = 2.5;
    p.leftover = 390.0;
    p.utilized_part_length = 610.0;
    p.shadow_cost = 1.75;
    p.bar = FullBar();
    return p;
}

TEST(BarPattern, CopyOwnsItsBarAndAssignmentKeepsTheTargetsBar)
{
    const TBarPattern source = FullPattern();
    TBarPattern copy(source);
    ASSERT_NE(copy.bar, nullptr);
    EXPECT_NE(copy.bar, source.bar) << "the copy owns its own bar";
    ASSERT_EQ(copy.bar->num_utilized, 1);
    // A shared pieces array would let a change in one bar reach the other, so separate bars alone
    // are not enough.
    EXPECT_NE(copy.bar->pieces, source.bar->pieces);
    EXPECT_EQ(copy.bar->pieces[0].demand_index, 4);
    EXPECT_EQ(copy.bar->pieces[0].Ox, 1);
    EXPECT_EQ(copy.bar->pieces[0].Oz, 1);
    EXPECT_EQ(copy.bar->stock_index, 2);
    EXPECT_EQ(copy.bar->length, 1000);
    EXPECT_EQ(copy.bar->utilized_part_length, 600);
    EXPECT_EQ(copy.bar->waste, 390.0);
    EXPECT_EQ(copy.bar->cost, 1.5);
    EXPECT_EQ(copy.bar->utility, 2.0);
    EXPECT_EQ(copy.bar->last_blade_thick, 10.0);
    EXPECT_EQ(copy.bar->waste_without_blade, 400.0);
    EXPECT_EQ(copy.bar->bar_number, 3);
    EXPECT_EQ(copy.stock_index, 1);
    EXPECT_EQ(copy.parts_quantity[1], 2);
    EXPECT_EQ(copy.repetitions, 2.5);
    EXPECT_EQ(copy.shadow_cost, 1.75);

    TBarPattern empty;
    const TBarPattern empty_copy(empty);
    EXPECT_EQ(empty_copy.bar, nullptr);

    TBarPattern target(2);
    TBar* own = new TBar();
    own->length = 77;
    target.bar = own;
    // The target's bar still describes its earlier contents after this, so a caller who needs a
    // matching bar has to use the copy constructor.
    target = source;
    EXPECT_EQ(target.bar, own) << "assignment copies the pattern part only";
    EXPECT_EQ(target.bar->length, 77);
    EXPECT_EQ(target.repetitions, 2.5);
    EXPECT_EQ(target.parts_quantity[1], 2);
}

TEST(BarPattern, ClearDeletesTheBar)
{
    TBarPattern p = FullPattern();
    p.Clear();
    EXPECT_EQ(p.bar, nullptr);
    EXPECT_EQ(p.stock_index, -1);
    // Clear keeps the size of the pattern: the quantities stay readable, now as zeros.
    EXPECT_EQ(p.count, 2);
    EXPECT_EQ(p.parts_quantity[1], 0);
    EXPECT_EQ(p.repetitions, 0.0);
}

} // namespace
