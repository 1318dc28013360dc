/*
 * Checks the two opposite operations on a list of sheet layouts: expanding a layout of quantity n
 * into n entries of quantity 1, and merging equal layouts into one entry with the summed quantity.
 * Each test builds a list that owns its layouts, runs an operation on it in place, and compares a
 * short text per layout with the expected order and quantities. Object addresses are compared too,
 * since the first layout of a group must survive as the same object.
 */
#include "geometry/list.h"
#include "project/results/sheet_result.h"
#include "project/results/sheet_result_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{

// A layout told apart by its sheet's label and the x of its one piece.
struct LayoutValues
{
    // Takes part in the comparison of layouts, where case does not matter.
    const char* label;
    double x;
    int32_t quantity;
};

// A list that owns its layouts, as the controller's result list does.
struct OwnedLayouts
{
    // The destructor deletes whatever layouts are in the list at that time. Copies put in by an
    // expansion must therefore be allocated with new, and a layout dropped by a merge is out of
    // its reach.
    t_list list;

    explicit OwnedLayouts(const std::vector<LayoutValues>& wanted)
    {
        for (const LayoutValues& given : wanted)
        {
            t_sheet_result* layout = new t_sheet_result;
            layout->sheet.length = 2800;
            layout->sheet.width = 2070;
            layout->sheet.label = given.label;
            layout->num_pieces = 1;
            layout->pieces = new t_placed_piece[1];
            layout->pieces[0].length = 300;
            layout->pieces[0].width = 200;
            // The piece is 300 x 200 and shifted along x, so two layouts with the same label
            // differ just by this position.
            layout->pieces[0].top.x = given.x;
            layout->pieces[0].bottom.x = given.x + 300;
            layout->pieces[0].bottom.y = 200;
            layout->quantity = given.quantity;
            list.append(layout);
        }
    }
    ~OwnedLayouts()
    {
        for (t_list_node* node = list.head; node != nullptr; node = node->next)
            delete static_cast<t_sheet_result*>(node->item);
    }
    // A copy would delete the same layouts a second time.
    OwnedLayouts(const OwnedLayouts&) = delete;
    OwnedLayouts& operator=(const OwnedLayouts&) = delete;

    t_sheet_result* at(int32_t i) const { return static_cast<t_sheet_result*>(list.item_at(i)); }

    // "label x quantity" per layout, in list order.
    std::vector<std::string> described() const
    {
        std::vector<std::string> texts;
        for (t_list_node* node = list.head; node != nullptr; node = node->next)
        {
            const t_sheet_result* layout = static_cast<const t_sheet_result*>(node->item);
            // The cast drops the fraction of x, so a piece at 1e-7 reads as 0.
            texts.push_back(std::string(layout->sheet.label.text) + " " +
                            std::to_string(static_cast<int>(layout->pieces[0].top.x.to_double())) + " " +
                            std::to_string(layout->quantity));
        }
        return texts;
    }
};

// A layout of quantity 3 becomes three neighbouring entries of quantity 1. Quantities of 1, 0 and
// below come out unchanged: such a layout is neither removed nor set to 1.
TEST(SheetResultList, ExpandQuantities)
{
    struct Case
    {
        const char* why;
        std::vector<LayoutValues> layouts;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"an empty list", {}, {}},
        {"quantities of 1 stay", {{"A", 0, 1}, {"B", 0, 1}}, {"A 0 1", "B 0 1"}},
        {"each layout's copies follow it in order",
         {{"A", 0, 3}, {"B", 0, 1}, {"C", 5, 2}},
         {"A 0 1", "A 0 1", "A 0 1", "B 0 1", "C 5 1", "C 5 1"}},
        {"quantities below 2 are left alone", {{"A", 0, 0}, {"B", 0, -1}}, {"A 0 0", "B 0 -1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        OwnedLayouts layouts(c.layouts);
        expand_sheet_quantities(layouts.list);
        EXPECT_EQ(layouts.described(), c.expected);
        // The texts come from walking the nodes, so the stored count is checked separately.
        EXPECT_EQ(layouts.list.count, static_cast<int32_t>(c.expected.size()));
    }
}

// A copy must have its own array of pieces. With a shared one, editing a layout after the
// expansion would change its siblings as well.
TEST(SheetResultList, ExpandedCopiesAreDeep)
{
    OwnedLayouts layouts({{"A", 0, 2}});
    t_sheet_result* first = layouts.at(0);
    expand_sheet_quantities(layouts.list);
    ASSERT_EQ(layouts.list.count, 2);
    t_sheet_result* copy = layouts.at(1);
    // The original object stays at its place and the copy comes after it.
    EXPECT_EQ(layouts.at(0), first);
    EXPECT_NE(copy, first);
    EXPECT_NE(copy->pieces, first->pieces);
    EXPECT_TRUE(copy->equals(*first, 1e-6));
    copy->pieces[0].label = "changed";
    EXPECT_STREQ(first->pieces[0].label.text, "");
}

// A later layout equal to an earlier one is taken out and its quantity is added to the earlier
// one, wherever the two stand in the list. The label and the piece's position both count, so A at
// 0 and A at 10 stay apart.
TEST(SheetResultList, MergeEqualLayouts)
{
    struct Case
    {
        const char* why;
        std::vector<LayoutValues> layouts;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"an empty list", {}, {}},
        {"no two equal", {{"A", 0, 1}, {"B", 0, 1}, {"A", 10, 1}}, {"A 0 1", "B 0 1", "A 10 1"}},
        {"later equal layouts raise the first",
         {{"A", 0, 1}, {"B", 0, 1}, {"A", 0, 1}, {"A", 0, 1}},
         {"A 0 3", "B 0 1"}},
        {"the first of each group keeps its place",
         {{"B", 0, 1}, {"A", 0, 1}, {"B", 0, 1}},
         {"B 0 2", "A 0 1"}},
        {"labels compare without regard to case", {{"A", 0, 1}, {"a", 0, 1}}, {"A 0 2"}},
        {"a piece 1e-7 apart is the same layout", {{"A", 0, 1}, {"A", 1e-7, 1}}, {"A 0 2"}},
        // A merged layout must stand for all the sheets it replaces.
        {"a later layout of several sheets adds them all", {{"A", 0, 2}, {"A", 0, 3}}, {"A 0 5"}},
        {"quantities are held at the largest count",
         {{"A", 0, INT32_MAX}, {"A", 0, 1}},
         {"A 0 " + std::to_string(INT32_MAX)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        OwnedLayouts layouts(c.layouts);
        // The empty case asks for item 0 of a list without entries, both here and after the merge,
        // and must get the same answer.
        const t_sheet_result* first = layouts.at(0);
        merge_equal_sheets(layouts.list);
        EXPECT_EQ(layouts.described(), c.expected);
        EXPECT_EQ(layouts.list.count, static_cast<int32_t>(c.expected.size()));
        // The surviving layout is the first object itself, so pointers to it stay good across a
        // merge.
        EXPECT_EQ(layouts.at(0), first);
    }
}

// Expanding and merging again gives the layouts and quantities back.
TEST(SheetResultList, MergeUndoesExpand)
{
    // The layouts all differ and have quantities of at least 1, which the round trip depends on:
    // two equal layouts would come back as one. Here 3 + 1 + 2 gives six entries, which merge back
    // into three.
    OwnedLayouts layouts({{"A", 0, 3}, {"B", 0, 1}, {"C", 7, 2}});
    const std::vector<std::string> before = layouts.described();
    expand_sheet_quantities(layouts.list);
    merge_equal_sheets(layouts.list);
    EXPECT_EQ(layouts.described(), before);
}

} // namespace
