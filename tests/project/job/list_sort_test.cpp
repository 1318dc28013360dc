/*
 * Checks the sorting of part and stock lists by a chosen key and direction. Each record gets a
 * one-letter label from p onward in the order it was added, so the order after sorting can be read
 * as a short string. Sorting keeps records with equal keys in their order, reports whether
 * something moved, and clears the list's saved flag in that case. The last tests look at the
 * exchange of records underneath, including the buffers they own.
 */
#include "project/job/parts_list.h"
#include "project/record_sort.h"
#include "project/job/stock_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// A part per setter call; its label names it.
t_parts_list parts_from(const std::vector<std::function<void(t_part&)>>& makers)
{
    // The label is set before the setter runs, so a setter could still replace it. The saved flag
    // is raised at the end, after the appends, so that a later 0 can be put down to the sort.
    t_parts_list list;
    for (size_t i = 0; i < makers.size(); ++i)
    {
        t_part p;
        p.label = std::string(1, static_cast<char>('p' + i)).c_str();
        makers[i](p);
        list.append(p);
    }
    list.saved = 1;
    return list;
}

std::string order_of(const t_parts_list& list)
{
    std::string text;
    for (int32_t i = 0; i < list.count; ++i)
        text += list.items[i].label.text;
    return text;
}

std::string order_of(const t_stock_list& list)
{
    std::string text;
    for (int32_t i = 0; i < list.count; ++i)
        text += list.items[i].label.text;
    return text;
}

// The return value says whether records moved, and saved must agree with it: sorting an ordered
// list must not make it look unsaved. An empty list and a single part count as ordered.
TEST(ListSort, BubbleSortMovesOnlyWhatIsOutOfOrder)
{
    struct Case
    {
        const char* why;
        std::vector<double> lengths;
        const char* ascending;
        int32_t moved;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "", 0},
        {"one part", {5}, "p", 0},
        {"300, 100, 200", {300, 100, 200}, "qrp", 1},
        {"already sorted", {1, 2, 3, 4}, "pqrs", 0},
        {"reversed", {4, 3, 2, 1}, "srqp", 1},
        {"lengths within 1e-6 keep their order", {10.0000005, 10, 9}, "rpq", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::vector<std::function<void(t_part&)>> makers;
        for (double length : c.lengths)
            makers.push_back([length](t_part& p) { p.length = length; });
        t_parts_list list = parts_from(makers);
        EXPECT_EQ(list.sort_by(t_part_sort_key::length, t_sort_direction::ascending), c.moved);
        EXPECT_EQ(order_of(list), c.ascending);
        EXPECT_EQ(list.saved, c.moved != 0 ? 0 : 1);
    }
}

TEST(ListSort, EqualKeysKeepTheirOrderInBothDirections)
{
    // Descending order must not be made by reversing an ascending result. That would give rqp,
    // while the equal pair p and q has to stay in its order and give rpq.
    t_parts_list list = parts_from({[](t_part& p) { p.length = 10.0000005; },
                                    [](t_part& p) { p.length = 10.0; }, [](t_part& p) { p.length = 20.0; }});
    EXPECT_EQ(list.sort_by(t_part_sort_key::length, t_sort_direction::descending), 1);
    EXPECT_EQ(order_of(list), "rpq");
    EXPECT_EQ(list.sort_by(t_part_sort_key::length, t_sort_direction::ascending), 1);
    EXPECT_EQ(order_of(list), "pqr");
}

// The setters make the parts start out of order in most cases; the label case relies on the labels
// p and q given by the helper and is already sorted. That is why the result of sort_by is not
// checked here.
TEST(ListSort, PartKeys)
{
    struct Case
    {
        const char* why;
        t_part_sort_key key;
        std::vector<std::function<void(t_part&)>> makers;
        const char* ascending;
    };
    const std::vector<Case> cases = {
        {"texts in byte order: B before a",
         t_part_sort_key::material,
         {[](t_part& p) { p.material = "a"; }, [](t_part& p) { p.material = "B"; }},
         "qp"},
        {"label", t_part_sort_key::label, {[](t_part&) {}, [](t_part&) {}}, "pq"},
        {"customer",
         t_part_sort_key::customer,
         {[](t_part& p) { p.customer = "Zed"; }, [](t_part& p) { p.customer = "Ann"; }},
         "qp"},
        {"quantities far apart do not overflow",
         t_part_sort_key::quantity,
         {[](t_part& p) { p.quantity = 2000000000; }, [](t_part& p) { p.quantity = -2000000000; }},
         "qp"},
        {"grain as a signed byte",
         t_part_sort_key::grain,
         {[](t_part& p) { p.grain = 3; }, [](t_part& p) { p.grain = -1; }},
         "qp"},
        {"allow_rotation as a signed byte",
         t_part_sort_key::allow_rotation,
         {[](t_part& p) { p.allow_rotation = 1; }, [](t_part& p) { p.allow_rotation = -1; }},
         "qp"},
        {"a band name",
         t_part_sort_key::right_band,
         {[](t_part& p) { p.edge_band.right_name = "PVC"; },
          [](t_part& p) { p.edge_band.right_name = "ABS"; }},
         "qp"},
        {"a grinding",
         t_part_sort_key::bottom_grinding,
         {[](t_part& p) { p.grinding.bottom = 2.0; },
          [](t_part& p) { p.grinding.bottom = t_measure(1, 2, 1.0); }},
         "qp"},
        {"area: a bar sorts by its length",
         t_part_sort_key::area,
         {[](t_part& p)
          {
              // The areas are 600 for the first part and 500 for the second, which has a length
              // but no width and so counts by its length. Taken as a plain product the second
              // would be 0 and could not be told from the third.
              p.length = 30.0;
              p.width = 20.0;
          },
          [](t_part& p) { p.length = 500.0; }, [](t_part& p) { p.width = 7.0; }},
         "rqp"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_parts_list list = parts_from(c.makers);
        list.sort_by(c.key, t_sort_direction::ascending);
        EXPECT_EQ(order_of(list), c.ascending);
        list.sort_by(c.key, t_sort_direction::descending);
        // The descending order read backwards has to equal the ascending one. This holds because
        // no case here has equal keys; equal ones would keep their order and break the comparison.
        const std::string descending(order_of(list));
        EXPECT_EQ(std::string(descending.rbegin(), descending.rend()), c.ascending) << "descending";
    }
}

TEST(ListSort, StockKeys)
{
    struct Case
    {
        const char* why;
        t_stock_sort_key key;
        std::vector<std::function<void(t_stock_item&)>> makers;
        const char* ascending;
    };
    const std::vector<Case> cases = {
        {"price as a real",
         t_stock_sort_key::price,
         {[](t_stock_item& s) { s.price = 2.5; }, [](t_stock_item& s) { s.price = 2.25; }},
         "qp"},
        {"a trim",
         t_stock_sort_key::left_trim,
         {[](t_stock_item& s) { s.trim.left = 5.0; }, [](t_stock_item& s) { s.trim.left = 4.0; }},
         "qp"},
        {"priority",
         t_stock_sort_key::priority,
         {[](t_stock_item& s) { s.priority = 2; }, [](t_stock_item& s) { s.priority = 1; }},
         "qp"},
        {"grain",
         t_stock_sort_key::grain,
         {[](t_stock_item& s) { s.grain = 1; }, [](t_stock_item& s) { s.grain = -1; }},
         "qp"},
        {"material in byte order",
         t_stock_sort_key::material,
         {[](t_stock_item& s) { s.material = "oak"; }, [](t_stock_item& s) { s.material = "Pine"; }},
         "qp"},
        {"area: length 500, width 0 sorts like an area of 500",
         t_stock_sort_key::area,
         {[](t_stock_item& s)
          {
              // The areas are 600, then 500 taken from the length alone, then 250, so the
              // ascending order is the reverse of the order added.
              s.length = 30.0;
              s.width = 20.0;
          },
          [](t_stock_item& s) { s.length = 500.0; },
          [](t_stock_item& s)
          {
              s.length = 25.0;
              s.width = 10.0;
          }},
         "rqp"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_stock_list list;
        for (size_t i = 0; i < c.makers.size(); ++i)
        {
            t_stock_item item;
            item.label = std::string(1, static_cast<char>('p' + i)).c_str();
            c.makers[i](item);
            list.append(item);
        }
        list.saved = 1;
        // Every case starts out of order, so unlike the part keys the sort must report a move each
        // time and clear saved.
        EXPECT_EQ(list.sort_by(c.key, t_sort_direction::ascending), 1);
        EXPECT_EQ(order_of(list), c.ascending);
        EXPECT_EQ(list.saved, 0);
    }
}

// Sorting exchanges records member by member: every owned buffer stays with
// its record and nothing is freed twice.
TEST(ListSort, ExchangedRecordsKeepTheirOwnedBuffers)
{
    t_parts_list list;
    for (int i = 0; i < 3; ++i)
    {
        t_part p;
        // The lengths 30, 29 and 28 are in falling order, so the sort reverses the list and
        // position i ends up holding part 2 - i. Label, rotation table and band name each carry
        // the part's number, which shows whether they travelled together.
        p.length = 30.0 - i;
        p.label = std::to_string(i).c_str();
        // The array goes out of scope at the end of each pass, so the value read after the sort
        // must be held by the part itself.
        const double table[] = {static_cast<double>(i)};
        p.set_rotation_table(table, 1);
        p.edge_band.top_name = ("band" + std::to_string(i)).c_str();
        list.append(p);
    }
    list.sort_by(t_part_sort_key::length, t_sort_direction::ascending);
    for (int32_t i = 0; i < 3; ++i)
    {
        const t_part& p = list.items[i];
        const std::string mark = std::to_string(2 - i);
        EXPECT_EQ(p.label.text, mark);
        EXPECT_EQ(p.rotation_table[0], 2 - i);
        EXPECT_EQ(p.edge_band.top_name.text, "band" + mark);
    }
}

TEST(ListSort, SwapBytesExchangesPlainData)
{
    int a[3] = {1, 2, 3};
    int b[3] = {7, 8, 9};
    // The size is given in bytes, not elements. The first and last elements are checked, which
    // would catch a block cut short at either end.
    swap_bytes(a, b, static_cast<int32_t>(sizeof a));
    EXPECT_EQ(a[0], 7);
    EXPECT_EQ(b[2], 3);
}

} // namespace
