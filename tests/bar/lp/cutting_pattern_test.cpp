/*
 * Checks the value behaviour of a cutting pattern that owns a heap array of quantities: copying,
 * assigning, clearing, freeing, comparing and printing. The tests start from one fully filled
 * pattern, and a shared helper compares two patterns field by field and makes sure their arrays
 * are distinct. Printing is checked first in the current locale and then under one with a decimal
 * comma.
 */
#include "bar/lp/cutting_pattern.h"

#include "bar/stream_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Every field set, so that a copy that forgets one shows it.
TCuttingPattern FullPattern()
{
    TCuttingPattern p(2);
    p.stock_index = 2;
    p.parts_quantity[0] = 1;
    p.parts_quantity[1] = 2;
    p.repetitions = 1.5;
    p.leftover = 100.0;
    p.reserved1 = 0.25;
    p.reserved2 = 0.5;
    p.utilized_part_length = 900.0;
    p.reserved3 = 0.75;
    p.shadow_cost = 1.25;
    return p;
}

// Both arguments must be separate objects: a pattern compared with itself would fail the check on
// the arrays.
void ExpectSame(const TCuttingPattern& a, const TCuttingPattern& b)
{
    EXPECT_EQ(a.stock_index, b.stock_index);
    // The assertion leaves this helper when the counts differ, so the loop below can't read past
    // the end of the shorter array.
    ASSERT_EQ(a.count, b.count);
    for (int32_t i = 0; i < a.count; ++i)
        EXPECT_EQ(a.parts_quantity[i], b.parts_quantity[i]);
    // Empty patterns hold a null array, so two of them would have equal pointers without sharing
    // anything.
    if (a.count > 0)
    {
        EXPECT_NE(a.parts_quantity, b.parts_quantity) << "each pattern owns its quantities";
    }
    EXPECT_EQ(a.repetitions, b.repetitions);
    EXPECT_EQ(a.leftover, b.leftover);
    EXPECT_EQ(a.reserved1, b.reserved1);
    EXPECT_EQ(a.reserved2, b.reserved2);
    EXPECT_EQ(a.utilized_part_length, b.utilized_part_length);
    EXPECT_EQ(a.reserved3, b.reserved3);
    EXPECT_EQ(a.shadow_cost, b.shadow_cost);
}

TEST(CuttingPattern, CopiesAreDeep)
{
    const TCuttingPattern source = FullPattern();
    TCuttingPattern copy(source);
    ExpectSame(copy, source);

    struct AssignCase
    {
        const char* why;
        int32_t target_count;
    };
    const std::vector<AssignCase> cases = {
        {"a target of the same count keeps its array", 2},
        {"a target of another count gets a new array", 5},
        {"an empty target gets an array", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        TCuttingPattern target(c.target_count);
        // Only the case with equal counts compares this address later. For another count nothing
        // is asked of it, since an allocator may hand out the same address again.
        const int32_t* before = target.parts_quantity;
        target = source;
        ExpectSame(target, source);
        if (c.target_count == source.count)
        {
            EXPECT_EQ(target.parts_quantity, before);
        }
    }

    TCuttingPattern shrinking = FullPattern();
    // The source here is a temporary with count 0, so the target has to give up its two quantities
    // and not merely zero them.
    shrinking = TCuttingPattern();
    EXPECT_EQ(shrinking.count, 0);
    EXPECT_EQ(shrinking.parts_quantity, nullptr) << "assigning an empty pattern drops the array";

    TCuttingPattern self = FullPattern();
    TCuttingPattern& alias = self;
    // Assigning through a reference avoids a compiler warning about self-assignment. An operator
    // that released its array before copying would lose the quantities 1 and 2 here.
    self = alias;
    ExpectSame(self, source);
}

TEST(CuttingPattern, ClearKeepsTheArrayAndFreeDropsIt)
{
    TCuttingPattern p = FullPattern();
    p.Clear();
    EXPECT_EQ(p.stock_index, -1);
    // Clear zeroes the quantities but keeps the count, so the array can still be indexed until
    // Free sets the pointer to null.
    ASSERT_EQ(p.count, 2);
    EXPECT_EQ(p.parts_quantity[0], 0);
    EXPECT_EQ(p.parts_quantity[1], 0);
    EXPECT_EQ(p.repetitions, 0.0);
    EXPECT_EQ(p.utilized_part_length, 0.0);
    EXPECT_EQ(p.shadow_cost, 0.0);
    p.Free();
    EXPECT_EQ(p.count, 0);
    EXPECT_EQ(p.parts_quantity, nullptr);
}

TEST(CuttingPattern, EqualityComparesStockQuantitiesAndShadowCost)
{
    struct EqualCase
    {
        const char* why;
        void (*change)(TCuttingPattern&);
        bool equal;
    };
    const std::vector<EqualCase> cases = {
        {"an unchanged copy is equal", [](TCuttingPattern&) {}, true},
        {"repetitions do not count", [](TCuttingPattern& p) { p.repetitions = 7.0; }, true},
        {"a shadow cost within 1e-6 is equal", [](TCuttingPattern& p) { p.shadow_cost += 5e-7; }, true},
        {"a shadow cost beyond 1e-6 differs", [](TCuttingPattern& p) { p.shadow_cost += 2e-6; }, false},
        {"another stock group differs", [](TCuttingPattern& p) { p.stock_index = 3; }, false},
        {"another quantity differs", [](TCuttingPattern& p) { p.parts_quantity[1] = 3; }, false},
    };
    const TCuttingPattern base = FullPattern();
    for (const auto& c : cases)
    {
        TCuttingPattern other(base);
        c.change(other);
        EXPECT_EQ(base.IsEqual(other), c.equal) << c.why;
        EXPECT_EQ(base.IsDifferent(other), !c.equal) << c.why;
    }
}

TEST(CuttingPattern, PrintListsTheFieldsWithADecimalPoint)
{
    const TCuttingPattern p = FullPattern();
    // The leftover and the reserved fields aren't printed, and a comma and a blank follow the last
    // quantity too.
    const char* const expected = "P\n"
                                 "merged stock index = 2\n"
                                 "repetitions = 1.500000\n"
                                 "shadow cost = 1.250000\n"
                                 "utilized_part_length = 900.000000\n"
                                 "parts_quantity = 1, 2, \n";
    EXPECT_EQ(CaptureStream([&](FILE* f) { p.Print(f, "P"); }), expected);
    CommaLocale comma;
    // Skipping here comes after the first comparison, so the text is still checked on a machine
    // without such a locale.
    if (!comma.active())
        GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_EQ(CaptureStream([&](FILE* f) { p.Print(f, "P"); }), expected);
}

} // namespace
