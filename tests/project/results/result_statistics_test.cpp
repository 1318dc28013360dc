/*
 * Checks how cut layouts are summed into one statistics entry per material, and how leftovers are
 * split between a list of reusable wastes and a list of garbage. The statistics tests build a
 * layout, feed it to a fresh list and read the entries back through the list's linked nodes.
 * Sheets, bars and nested shapes each come in through their own add call, and a layout's figures
 * count once per unit of its quantity. The waste tests offer the same leftover to both lists,
 * since each list decides by itself whether to take it. Material names are matched without regard
 * to case throughout.
 */
#include "geometry/shape.h"
#include "geometry/tolerance.h"
#include "project/results/bar_result.h"
#include "project/results/garbage_waste_list.h"
#include "project/results/material_statistics.h"
#include "project/results/material_statistics_list.h"
#include "project/results/nest_sheet.h"
#include "project/results/reused_waste_list.h"
#include "project/results/sheet_result.h"
#include "project/results/waste_summary.h"

#include "record_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Walks the linked list from its head and returns the items in list order. The cast is unchecked,
// so T must be the type the list really stores. The pointers still belong to the list: they must
// not be deleted, and they must not be used after the list is cleared or destroyed.
template <typename T> std::vector<const T*> entries_of(const t_list& list)
{
    std::vector<const T*> entries;
    for (const t_list_node* node = list.head; node != nullptr; node = node->next)
        entries.push_back(static_cast<const T*>(node->item));
    return entries;
}

// Gives the entries in the order their materials were first added, so a test can address them by
// index.
std::vector<const t_material_statistics*> materials_of(const t_material_statistics_list& list)
{
    return entries_of<t_material_statistics>(list.entries);
}

// "material length x width count" per entry, in list order.
std::string summary_of(const t_waste_summary_list& list)
{
    // An entry's material is printed in its stored spelling, so the text also shows which spelling
    // survived a merge.
    std::string text;
    for (const t_waste_summary* entry : entries_of<t_waste_summary>(list.entries))
        text += std::string(entry->material.text) + " " + entry->length.to_string().text + "x" +
                entry->width.to_string().text + " " + std::to_string(entry->count) + ";";
    return text;
}

// Sets just the sheet's size, material and quantity. A test fills in the areas, costs and piece
// count it wants summed.
t_sheet_result layout_of(const char* material, double length, double width, int32_t quantity)
{
    t_sheet_result layout;
    layout.sheet.material = material;
    layout.sheet.length = length;
    layout.sheet.width = width;
    layout.quantity = quantity;
    return layout;
}

t_waste waste_of(double length, double width)
{
    t_waste waste;
    waste.length = length;
    waste.width = width;
    return waste;
}

// Adds one layout twice, first with quantity 1 and then with quantity 2 under another spelling, so
// the final sums are three times the single sheet's.
TEST(MaterialStatistics, SheetSums)
{
    t_sheet_result layout = layout_of("Oak", 1200, 600, 1);
    // Three arguments make a mixed number: numerator, denominator and whole part, here 500000 1/2.
    layout.area_covered = t_measure(1, 2, 500000.0);
    layout.waste_surface = 200000;
    layout.garbage_waste = t_measure(1, 4, 50000.0);
    layout.cut_length = t_measure(3, 8, 4800.0);
    layout.solution_cost = 10.5;
    layout.num_pieces = 0;

    t_material_statistics_list list;
    list.add_sheet(layout);
    auto entries = materials_of(list);
    ASSERT_EQ(entries.size(), 1u);
    // The stock is the sheet's area, 1200 x 600 = 720000.
    EXPECT_EQ(entries[0]->stock_size.to_double(), 720000.0);
    EXPECT_EQ(entries[0]->used_size.to_double(), 500000.5);
    // The reusable part is the waste surface less the garbage: 200000 - 50000.25 = 149999.75.
    EXPECT_EQ(entries[0]->reused_waste.to_double(), 149999.75);
    // Sums of mixed numbers stay exact fractions.
    EXPECT_EQ(entries[0]->garbage_waste.numerator, 1);
    EXPECT_EQ(entries[0]->garbage_waste.denominator, 4);
    EXPECT_EQ(entries[0]->cut_length.to_double(), 4800.375);
    EXPECT_EQ(entries[0]->price, 10.5);
    EXPECT_EQ(entries[0]->part_count, 0);

    layout.quantity = 2;
    layout.num_pieces = 3;
    layout.sheet.material = "OAK";
    list.add_sheet(layout);
    // The entries are fetched again after each change, as the vector is a snapshot of the list and
    // would not show an entry added since.
    entries = materials_of(list);
    ASSERT_EQ(entries.size(), 1u) << "Oak and OAK share one entry";
    // The entry keeps the spelling it was created with.
    EXPECT_STREQ(entries[0]->material.text, "Oak");
    EXPECT_EQ(entries[0]->stock_size.to_double(), 3 * 720000.0);
    EXPECT_EQ(entries[0]->cut_length.to_double(), 3 * 4800.375);
    // The cost is per sheet: 10.5 x 1 + 10.5 x 2 = 31.5.
    EXPECT_EQ(entries[0]->price, 31.5);
    // The first add brought no pieces and the second brings 3 on each of 2 sheets, so 0 + 6.
    EXPECT_EQ(entries[0]->part_count, 6);
}

// Removing a layout must subtract exactly what adding it put in, so that a layout can be taken
// off, edited and added again without the totals drifting. The thirds and eighths are there
// because such sums would show a rounding error.
TEST(MaterialStatistics, RemoveThenAddLeavesTheEntry)
{
    t_sheet_result first = layout_of("Oak", 2800, 2070, 2);
    first.area_covered = t_measure(1, 3, 1000.0);
    first.waste_surface = 500;
    first.garbage_waste = t_measure(1, 8, 20.0);
    first.cut_length = 77;
    first.solution_cost = 3.25;
    first.num_pieces = 4;
    t_sheet_result second = layout_of("Oak", 1200, 600, 3);
    second.area_covered = 10;
    second.num_pieces = 1;

    t_material_statistics_list list;
    list.add_sheet(first);
    list.add_sheet(second);
    // A copy by value, because the removal below changes the entry in the list.
    const t_material_statistics before = *materials_of(list)[0];
    list.remove_sheet(first);
    // Both layouts gave 4 x 2 + 1 x 3 = 11 pieces; without the first, 3 are left.
    EXPECT_EQ(materials_of(list)[0]->part_count, 3);
    list.add_sheet(first);
    const t_material_statistics& after = *materials_of(list)[0];
    EXPECT_EQ(after.used_size, before.used_size);
    EXPECT_EQ(after.reused_waste, before.reused_waste);
    EXPECT_EQ(after.garbage_waste, before.garbage_waste);
    EXPECT_EQ(after.stock_size, before.stock_size);
    EXPECT_EQ(after.cut_length, before.cut_length);
    // The price is a plain double, so it is compared within a few units in the last place; the
    // measures above must match exactly.
    EXPECT_DOUBLE_EQ(after.price, before.price);
    EXPECT_EQ(after.part_count, before.part_count);

    // Taking everything off keeps the entry; an unknown material changes nothing.
    list.remove_sheet(first);
    list.remove_sheet(second);
    list.remove_sheet(layout_of("Pine", 10, 10, 1));
    const auto entries = materials_of(list);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->stock_size, 0.0);
    EXPECT_EQ(entries[0]->part_count, 0);
}

// Bars are grouped by width as well as by material. The 40 wide bars come first and last with a 60
// wide one between them, so the third must find the first entry again and not just the latest one.
TEST(MaterialStatistics, BarsGroupByMaterialAndWidth)
{
    struct BarValues
    {
        const char* material;
        double width;
        int32_t quantity;
    };
    const std::vector<BarValues> bars = {{"Steel", 40, 1}, {"steel", 60, 2}, {"STEEL", 40, 3}};
    t_material_statistics_list list;
    for (const BarValues& given : bars)
    {
        t_bar_result bar;
        bar.material = given.material;
        bar.width = given.width;
        bar.quantity = given.quantity;
        bar.length = 6000;
        bar.utilized_length = t_measure(1, 2, 5000.0);
        bar.waste = 990;
        bar.garbage_waste = 0;
        bar.solution_cost = 2;
        bar.num_pieces = 3;
        list.add_bar(bar);
    }
    const auto entries = materials_of(list);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->bar_width.to_double(), 40.0);
    // Quantities 1 and 3 share this entry, so each figure counts four times: 4 x 6000 here, 4 x
    // 5000.5 used and 4 x 990 left over.
    EXPECT_EQ(entries[0]->stock_size.to_double(), 24000.0);
    EXPECT_EQ(entries[0]->used_size.to_double(), 20002.0);
    EXPECT_EQ(entries[0]->reused_waste.to_double(), 3960.0);
    EXPECT_EQ(entries[0]->cut_length.to_double(), 0.0);
    EXPECT_EQ(entries[0]->part_count, 12);
    EXPECT_EQ(entries[1]->bar_width.to_double(), 60.0);
    EXPECT_EQ(entries[1]->price, 4.0);
}

// Runs the corners up the left side first, which is clockwise with y pointing up and gives a
// negative signed area. The caller owns the returned shape.
t_shape* clockwise_rectangle(double length, double width)
{
    t_polygon* polygon = new t_polygon(t_vertex(0, 0, 0), t_vertex(0, width, 0), t_vertex(length, width, 0),
                                       t_vertex(length, 0, 0));
    t_shape* shape = new t_shape(polygon);
    shape->update_bounding_box();
    return shape;
}

// For nested layouts the stock is the area the outline encloses, and area_covered is a fraction of
// it, not an area. With 0.5 covered, a 100 x 10 outline gives 1000 stock and 500 used per sheet.
TEST(MaterialStatistics, TrueShapeSumsUseTheEnclosedArea)
{
    struct Case
    {
        const char* why;
        // Owned by the case until the loop takes it over, so each outline can be used just once.
        t_shape* outline;
        int32_t quantity;
        double stock_size, used_size;
    };
    const std::vector<Case> cases = {
        {"a clockwise outline counts positive", clockwise_rectangle(100, 10), 1, 1000, 500},
        {"quantity 2 of area 1000", new_rectangle_outline(0, 0, 100, 10), 2, 2000, 1000},
        {"a circle", new_circle_outline(0, 0, 10), 1, k_pi * 100, k_pi * 50},
        {"no outline", new t_shape(), 3, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_nest_sheet layout;
        // The temporary pointer deletes the outline at the end of this statement, so main_shape
        // must hold its own copy of the geometry.
        layout.main_shape = *std::unique_ptr<t_shape>(c.outline);
        layout.material = "Steel";
        layout.area_covered = 0.5;
        layout.quantity = c.quantity;
        layout.num_pieces = 0;
        layout.solution_cost = 1.5;

        // Saved and loaded, the layout has no stored areas: the sums must not change.
        pugi::xml_document doc;
        pugi::xml_node node = doc.append_child("layout");
        layout.write_xml(node);
        t_nest_sheet loaded;
        loaded.read_xml(node);

        for (const t_nest_sheet* sheet : {&layout, &loaded})
        {
            // A new list for each layout, otherwise the loaded one would add to the sums of the
            // first.
            t_material_statistics_list list;
            list.add_nest_sheet(*sheet);
            const auto entries = materials_of(list);
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_NEAR(entries[0]->stock_size.to_double(), c.stock_size, 1e-6);
            EXPECT_NEAR(entries[0]->used_size.to_double(), c.used_size, 1e-6);
            // The price does not depend on the area: the case without an outline still costs 1.5 x
            // 3 = 4.5.
            EXPECT_EQ(entries[0]->price, 1.5 * c.quantity);
            EXPECT_EQ(entries[0]->reused_waste.to_double(), 0.0);
        }
        // Not every outline has a polygon; the empty shape has none to look at.
        if (layout.main_shape.polygon != nullptr)
        {
            EXPECT_EQ(layout.main_shape.polygon->area, 0.0) << "the layout itself is not changed";
        }
    }
}

// Each add brings 2 sheets of area 1000, so two adds give 4000 stock and, half covered, 2000 used.
TEST(MaterialStatistics, SecondNestLayoutDoublesTheSums)
{
    t_nest_sheet layout;
    layout.main_shape = *std::unique_ptr<t_shape>(new_rectangle_outline(0, 0, 100, 10));
    layout.material = "Steel";
    layout.area_covered = 0.5;
    layout.quantity = 2;
    t_material_statistics_list list;
    list.add_nest_sheet(layout);
    list.add_nest_sheet(layout);
    const auto entries = materials_of(list);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->stock_size.to_double(), 4000.0);
    EXPECT_EQ(entries[0]->used_size.to_double(), 2000.0);
    list.clear();
    EXPECT_EQ(list.entries.count, 0);
}

// Both sides must reach the minimal size, unless the waste has no width, in which case the length
// alone decides. The two lists must apply the same rule and tolerance, or a waste near the limit
// would land in both or in neither.
TEST(WasteLists, SheetWastesGoToExactlyOneList)
{
    struct Case
    {
        const char* why;
        double length, width;
        bool reused;
    };
    // Minimal useful size 200.
    const std::vector<Case> cases = {
        {"too narrow", 500, 100, false},
        {"exactly the minimal size", 200, 200, true},
        {"within 1e-6 of the minimal size", 199.9999995, 500, true},
        {"too short", 150, 500, false},
        {"a strip without width counts by its length", 500, 0, true},
        {"a short strip without width", 100, 0, false},
        {"a width of 1e-6 counts as none", 500, 1e-6, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_reused_waste_list reused;
        t_garbage_waste_list garbage;
        const t_waste waste = waste_of(c.length, c.width);
        garbage.add_2d(waste, t_measure(200), "Oak", 1);
        reused.add_2d(waste, t_measure(200), "Oak", 1);
        EXPECT_EQ(reused.entries.count, c.reused ? 1 : 0);
        EXPECT_EQ(garbage.entries.count, c.reused ? 0 : 1);
    }
}

// Wastes merge when material, length and width agree, even with other entries in between: 2 + 3
// makes 5 for Oak. Length and width are not interchangeable, so 300x500 stays apart from 500x300.
TEST(WasteLists, EqualWastesMergePerMaterial)
{
    t_reused_waste_list reused;
    t_garbage_waste_list garbage;
    const t_measure minimal(200);
    // Layouts of quantities 2 and 3, alternating with another material.
    reused.add_2d(waste_of(500, 300), minimal, "Oak", 2);
    reused.add_2d(waste_of(500, 300), minimal, "Pine", 1);
    reused.add_2d(waste_of(500, 300), minimal, "OAK", 3);
    reused.add_2d(waste_of(300, 500), minimal, "Oak", 1);
    EXPECT_EQ(summary_of(reused), "Oak 500x300 5;Pine 500x300 1;Oak 300x500 1;");
    garbage.add_2d(waste_of(100, 50), minimal, "Oak", 1);
    garbage.add_2d(waste_of(100, 50), minimal, "oak", 4);
    EXPECT_EQ(summary_of(garbage), "Oak 100x50 5;");
    reused.clear();
    EXPECT_EQ(reused.entries.count, 0);
}

// Bar leftovers are judged by length alone. Unlike in the sheet test, a case states both outcomes,
// because a length of 0 must reach neither list.
TEST(WasteLists, BarWastes)
{
    struct Case
    {
        const char* why;
        double length;
        bool reused, garbage;
    };
    // Minimal useful size 500.
    const std::vector<Case> cases = {
        {"long enough", 800, true, false},
        {"exactly the minimal size", 500, true, false},
        {"too short", 499, false, true},
        {"no leftover goes nowhere", 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_reused_waste_list reused;
        t_garbage_waste_list garbage;
        garbage.add_1d(t_measure(0) + c.length, t_measure(500), "Steel", 1, t_measure(40));
        reused.add_1d(t_measure(0) + c.length, t_measure(500), "Steel", 1, t_measure(40));
        EXPECT_EQ(reused.entries.count, c.reused ? 1 : 0);
        EXPECT_EQ(garbage.entries.count, c.garbage ? 1 : 0);
    }

    // Equal lengths of one material share an entry, which keeps the first width.
    t_reused_waste_list reused;
    reused.add_1d(t_measure(800), t_measure(500), "Steel", 2, t_measure(40));
    reused.add_1d(t_measure(800), t_measure(500), "steel", 3, t_measure(60));
    reused.add_1d(t_measure(900), t_measure(500), "Steel", 1, t_measure(60));
    // The 60 wide steel joins the 40 wide entry, 2 + 3 = 5, while the length of 900 opens an entry
    // of its own.
    EXPECT_EQ(summary_of(reused), "Steel 800x40 5;Steel 900x60 1;");
}

} // namespace
