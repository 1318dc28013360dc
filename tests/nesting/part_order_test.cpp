/*
 * Checks how a part list is sorted by box area, how neighbours in that order are numbered into
 * groups of equal parts, and how runs of equal parts become XML rows. The grouping tests fill a
 * list, pass an array of part positions as the order, and let the counting functions walk it.
 * Results land partly in return values and partly in the list itself (group_numbers, group_count,
 * pair_group_count), so an expectation on those fields reads what the latest call left there.
 */
#include "nesting/part_order.h"

#include "tests/support/nesting/outline_checks.h"
#include "tests/support/nesting/part_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr double k_tol = 1e-6;

// A list holding the given parts, in the given order, each with its own index.
void fill(TNestPartList& list, const std::vector<t_polygon>& outlines,
          const std::vector<double>& angles = {0})
{
    // Allocate has to come first: it sets list.count, which bounds the loop, and provides the
    // records written below.
    list.Allocate(static_cast<int32_t>(outlines.size()));
    for (int32_t i = 0; i < list.count; ++i)
    {
        // The fixture's part dies at the end of this statement, so the list must hold data that
        // outlives it.
        list.parts[i] = *polygon_part(outlines[i], angles);
        // Index and position agree, so an expected order can be read as either.
        list.parts[i].index = i;
    }
}

std::vector<int32_t> order_of(const TNestPartList& list)
{
    // Sized before the call because OrderPartsBySize gets a bare pointer and needs one slot for
    // each part.
    std::vector<int32_t> order(list.count);
    OrderPartsBySize(list, order.data(), k_tol);
    return order;
}

TEST(PartOrder, LargestBoxFirstAndEqualBoxesKeepTheirOrder)
{
    struct Case
    {
        const char* why;
        std::vector<t_polygon> outlines;
        std::vector<int32_t> expected;
    };
    // In the first case the area 20 (part 3) leads, then 12 (part 1), and the two sixes stay as 0
    // before 2. In the second the areas are 6, 6.0000002 and 5.9999998, which differ by less than
    // 1e-6, so they are not reordered.
    const std::vector<Case> cases = {
        {"box areas 6, 12, 6, 20",
         {rectangle(0, 0, 2, 3), rectangle(0, 0, 3, 4), rectangle(0, 0, 3, 2), rectangle(0, 0, 4, 5)},
         {3, 1, 0, 2}},
        {"areas within the tolerance count as equal",
         {rectangle(0, 0, 2, 3), rectangle(0, 0, 2, 3.0000001), rectangle(0, 0, 2, 2.9999999),
          rectangle(0, 0, 1, 1)},
         {0, 1, 2, 3}},
        {"a later, larger part goes first", {rectangle(0, 0, 1, 1), rectangle(0, 0, 2, 2)}, {1, 0}},
    };
    for (const Case& c : cases)
    {
        TNestPartList list;
        fill(list, c.outlines);
        EXPECT_EQ(order_of(list), c.expected) << c.why;
    }

    // The circle of radius 2 has a box area of 16 against the square's 9, so it moves ahead
    // although it was given second.
    TNestPartList mixed;
    mixed.Allocate(2);
    mixed.parts[0] = *polygon_part(rectangle(0, 0, 3, 3), {0});
    mixed.parts[1] = *circle_part(0, 0, 2, {0});
    mixed.parts[0].index = 0;
    mixed.parts[1].index = 1;
    EXPECT_EQ(order_of(mixed), (std::vector<int32_t>{1, 0})) << "the circle's box is 4 x 4";
}

TEST(PartOrder, GroupsOfEqualNeighbours)
{
    const t_polygon a = rectangle(0, 0, 5, 2);
    const t_polygon b = rectangle(0, 0, 4, 2);
    TNestPartList list;
    fill(list, {a, a, b, a}, {0, 90});
    const std::vector<int32_t> order = {0, 1, 2, 3};
    NumberIdenticalPartGroups(list, order.data(), k_tol);
    // The number rises wherever a part differs from the one before it. The last part equals the
    // first two but stands after b, so it opens group 2 instead of rejoining group 0.
    EXPECT_EQ(std::vector<int32_t>(list.group_numbers, list.group_numbers + 4),
              (std::vector<int32_t>{0, 0, 1, 2}));
    // Starts at a value no count can take, so a result that was not written shows up.
    int32_t variants = -1;
    EXPECT_EQ(CountPartGridVariants(list, order.data(), 1, variants, k_tol), 6);
    EXPECT_EQ(variants, 6) << "three groups of two rotations each";
    EXPECT_EQ(list.group_count, 3);
    // Only the first group holds two parts; the other two have one each.
    EXPECT_EQ(list.pair_group_count, 1);
    // The third argument limits how many entries of the order are compared: the first two are
    // equal, the third is b. One part or none counts as identical.
    EXPECT_TRUE(AllPartsIdentical(list, order.data(), 2, 1, k_tol));
    EXPECT_FALSE(AllPartsIdentical(list, order.data(), 3, 1, k_tol));
    EXPECT_TRUE(AllPartsIdentical(list, order.data(), 1, 1, k_tol));
    EXPECT_TRUE(AllPartsIdentical(list, order.data(), 0, 1, k_tol));
}

TEST(PartOrder, FiveEqualPartsMakeOneGroupAndOnePair)
{
    TNestPartList list;
    const t_polygon l = make_outline({{0, 0, false, 0, 0, 0},
                                      {4, 0, false, 0, 0, 0},
                                      {4, 1, false, 0, 0, 0},
                                      {1, 1, false, 0, 0, 0},
                                      {1, 3, false, 0, 0, 0},
                                      {0, 3, false, 0, 0, 0}});
    fill(list, {l, l, l, l, l}, {0, 90, 180, 270});
    // Mirroring doubles the variants of the one group: 4 angles times 2 gives the 8 expected
    // below.
    for (int32_t i = 0; i < list.count; ++i)
        list.parts[i].allow_mirror = 1;
    const std::vector<int32_t> order = {0, 1, 2, 3, 4};
    NumberIdenticalPartGroups(list, order.data(), k_tol);
    for (int32_t k = 0; k < 5; ++k)
        EXPECT_EQ(list.group_numbers[k], 0);
    int32_t variants = 0;
    EXPECT_EQ(CountPartGridVariants(list, order.data(), 1, variants, k_tol), 8);
    EXPECT_EQ(list.group_count, 1);
    // Counts groups with at least two members, not pairs of parts: five equal parts still give 1.
    EXPECT_EQ(list.pair_group_count, 1);
}

TEST(PartOrder, GroupNumbersCompareCentresWhileVariantCountMayIgnoreThem)
{
    TNestPartList list;
    fill(list, {rectangle(0, 0, 2, 1), rectangle(0, 0, 2, 1)});
    // The shapes stay equal and only the rotation centre differs, so each result below depends on
    // whether centres are compared.
    list.parts[1].rot_center_x = 5.0;
    const std::vector<int32_t> order = {0, 1};
    NumberIdenticalPartGroups(list, order.data(), k_tol);
    EXPECT_EQ(list.group_numbers[1], 1);
    int32_t variants = 0;
    // With 1 as the third argument the centres are ignored and both parts fall into one group;
    // with 0 they count and the group splits.
    CountPartGridVariants(list, order.data(), 1, variants, k_tol);
    EXPECT_EQ(list.group_count, 1);
    EXPECT_EQ(list.pair_group_count, 1);
    CountPartGridVariants(list, order.data(), 0, variants, k_tol);
    // The second call replaces the earlier counts: adding to them would give 3.
    EXPECT_EQ(list.group_count, 2);
    EXPECT_EQ(list.pair_group_count, 0);
}

TEST(PartRows, RunsOfEqualPartsBecomeOneRowEach)
{
    const t_polygon a = rectangle(0, 0, 5, 2);
    TNestPartList list;
    fill(list, {a, a, rectangle(0, 0, 4, 2), a});
    pugi::xml_document doc;
    pugi::xml_node parts = doc.append_child("parts");
    EXPECT_TRUE(WritePartRows(list, parts, 0, k_tol));
    std::vector<std::string> quantities;
    for (pugi::xml_node row = parts.child("row"); row; row = row.next_sibling("row"))
        quantities.push_back(row.child("quantity").text().get());
    EXPECT_EQ(quantities, (std::vector<std::string>{"2", "1", "1"}));

    TNestPartList back;
    EXPECT_TRUE(ReadPartRows(back, parts));
    // Four parts were written as three rows, and each row is read back as one record whatever its
    // quantity.
    ASSERT_EQ(back.count, 3);
    EXPECT_EQ(back.parts[0].type, 0xFF) << "rows give default records";
    EXPECT_EQ(back.parts[2].index, -1);
}

TEST(PartRows, CommentLineIsCutToTheDestination)
{
    char line[32];
    EXPECT_EQ(std::string(FormatCommentLine("nesting problem", line, sizeof line)), "// nesting problem\n");
    // Eight bytes hold seven characters and the terminating zero, so the text stops after "//
    // nest" and the line break is lost as well.
    char small[8];
    EXPECT_EQ(std::string(FormatCommentLine("nesting problem", small, sizeof small)), "// nest");
}

} // namespace
