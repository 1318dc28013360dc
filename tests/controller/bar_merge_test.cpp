#include "controller/bar_merge.h"

#include "controller_fixtures.h"
#include "geometry/list.h"
#include "project/results/bar_result.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <vector>

namespace
{

// A list that owns its bars, as the controller's result list does.
struct OwnedBars
{
    t_list list;
    OwnedBars() = default;
    OwnedBars(const OwnedBars&) = delete;
    OwnedBars& operator=(const OwnedBars&) = delete;
    ~OwnedBars()
    {
        for (t_list_node* node = list.head; node != nullptr; node = node->next)
            delete static_cast<t_bar_result*>(node->item);
    }
};

// A bar as the engine cut it: its length, material and label, the rows of
// its pieces, and the stock row of the bar it was cut from.
struct MadeBar
{
    double length;
    const char* material;
    const char* label;
    std::vector<int32_t> rows; // the pieces' row indexes, in bar order
    int32_t stock_row = 0;
};

// A bar of a profile 40 wide; its pieces of 500 come from those rows. Its id
// carries tag, which the merge does not compare, so that the records listed
// can be told apart.
t_bar_result* new_bar_result(const MadeBar& made, int32_t tag)
{
    std::vector<t_part> pieces;
    for (int32_t row : made.rows)
    {
        t_part part = make_part(500, 40, 1, made.material);
        part.row_index = row;
        pieces.push_back(part);
    }
    t_bar_result* bar = new_bar(made.stock_row, made.length, 40, made.material, 1, pieces, 0.0);
    bar->label = made.label;
    bar->id = tag;
    return bar;
}

// The tags and quantities of the records listed, in list order.
std::vector<std::pair<int32_t, int32_t>> listed(const t_list& list)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const t_list_node* node = list.head; node != nullptr; node = node->next)
    {
        const t_bar_result& bar = *static_cast<const t_bar_result*>(node->item);
        out.emplace_back(bar.id, bar.quantity);
    }
    return out;
}

struct MergeCase
{
    const char* why;
    std::vector<MadeBar> bars; // taken in this order, tagged 0 upward
    int32_t held;              // the first bars the list holds before the merge is made
    std::vector<std::pair<int32_t, int32_t>> listed;
};

} // namespace

TEST(BarMerge, EqualBarsRaiseTheFirstEqualRecordInListOrder)
{
    const MadeBar a{6000, "steel", "rack", {0, 1}};
    const std::vector<MergeCase> cases = {
        {"three equal bars are one record of three", {a, a, a}, 0, {{0, 3}}},
        {"material and label compare without case, so they share a bucket",
         {a, {6000, "STEEL", "Rack", {0, 1}}},
         0,
         {{0, 2}}},
        {"the same rows on another bar length: one bucket, two records; the third joins the second",
         {a, {5000, "steel", "rack", {0, 1}}, {5000, "steel", "rack", {0, 1}}},
         0,
         {{0, 1}, {1, 2}}},
        {"the same rows in another order are another pattern",
         {a, {6000, "steel", "rack", {1, 0}}},
         0,
         {{0, 1}, {1, 1}}},
        {"a bar within 1e-6 of two listed bars joins the first of them",
         {{1000, "steel", "", {0}}, {1000.0000016, "steel", "", {0}}, {1000.0000008, "steel", "", {0}}},
         0,
         {{0, 2}, {1, 1}}},
        {"bars without pieces merge too", {{6000, "", "", {}}, {6000, "", "", {}}}, 0, {{0, 2}}},
        {"equal bars of two stock rows stay apart, each booked to its row",
         {a, {6000, "steel", "rack", {0, 1}, 1}, a},
         0,
         {{0, 2}, {1, 1}}},
        {"a bar the list held before the merge was made takes the count", {a, a}, 1, {{0, 2}}},
    };
    for (const MergeCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        OwnedBars bars;
        for (int32_t i = 0; i < c.held; ++i)
            bars.list.append(new_bar_result(c.bars[static_cast<size_t>(i)], i));
        const std::atomic<uint8_t> stop{0};
        t_bar_merge merge(bars.list, stop);
        merge.begin_run();
        for (size_t i = static_cast<size_t>(c.held); i < c.bars.size(); ++i)
            merge.take(new_bar_result(c.bars[i], static_cast<int32_t>(i)));
        EXPECT_EQ(c.listed, listed(bars.list));
    }
}

// The merge searched the whole list for every bar; the buckets must find the
// same first equal bar of the same stock row. Bars drawn from few rows and
// two stock rows, materials in two cases and lengths closer than 1e-6 to
// their neighbours, against that search.
TEST(BarMerge, MergesAsTheSearchFromTheListHead)
{
    const double lengths[] = {1000.0, 1000.0000006, 1000.0000012, 2000.0};
    const char* const materials[] = {"steel", "STEEL", "alu"};
    std::mt19937 draw(7);
    const auto pick = [&draw](int32_t n) { return static_cast<int32_t>(draw() % static_cast<uint32_t>(n)); };
    for (int32_t round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        std::vector<MadeBar> made_bars;
        for (int32_t i = 0; i < 200; ++i)
        {
            MadeBar made{lengths[pick(4)], materials[pick(3)], pick(2) == 0 ? "" : "x", {}, pick(2)};
            for (int32_t k = pick(4); k > 0; --k)
                made.rows.push_back(pick(3));
            made_bars.push_back(made);
        }
        OwnedBars searched;
        for (size_t i = 0; i < made_bars.size(); ++i)
        {
            t_bar_result* bar = new_bar_result(made_bars[i], static_cast<int32_t>(i));
            t_bar_result* equal = nullptr;
            for (t_list_node* node = searched.list.head; node != nullptr && equal == nullptr;
                 node = node->next)
            {
                t_bar_result* kept = static_cast<t_bar_result*>(node->item);
                if (kept->stock_index == bar->stock_index && kept->equals(*bar))
                    equal = kept;
            }
            if (equal != nullptr)
            {
                ++equal->quantity;
                delete bar;
            }
            else
                searched.list.append(bar);
        }
        OwnedBars merged;
        const std::atomic<uint8_t> stop{0};
        t_bar_merge merge(merged.list, stop);
        merge.begin_run();
        for (size_t i = 0; i < made_bars.size(); ++i)
            merge.take(new_bar_result(made_bars[i], static_cast<int32_t>(i)));
        EXPECT_EQ(listed(searched.list), listed(merged.list));
    }
}

// The merge polls the stop byte for every bar: after a stop asked while the
// bars of a run are read, a bar is compared with at most a few bars of its
// bucket. One whose equal lies further down is listed on its own; every bar
// is listed with its quantity.
TEST(BarMerge, AStopAskedWhileTheBarsAreReadBoundsTheSearchAndKeepsEveryBar)
{
    const int32_t limit = t_search_after_stop::k_candidates_after_stop;
    // Bars of the same rows on other bar lengths: one bucket, each its own record.
    std::vector<MadeBar> lengths;
    for (int32_t i = 0; i <= limit; ++i)
        lengths.push_back({6000.0 + i, "steel", "rack", {0, 1}});
    const MadeBar& first = lengths.front();
    const MadeBar& last = lengths.back();
    const MadeBar other{6000, "steel", "rack", {2}};
    OwnedBars bars;
    std::atomic<uint8_t> stop{0};
    t_bar_merge merge(bars.list, stop);
    merge.begin_run();
    int32_t tag = 0;
    for (const MadeBar& made : lengths)
        merge.take(new_bar_result(made, tag++));
    merge.take(new_bar_result(first, tag++));
    stop = 1;
    merge.take(new_bar_result(first, tag++));
    merge.take(new_bar_result(last, tag++));
    merge.take(new_bar_result(other, tag++));
    merge.take(new_bar_result(other, tag++));
    EXPECT_EQ(
        (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {7, 1}, {8, 2}}),
        listed(bars.list))
        << "the first of a bucket still merges; the fifth is beyond the search after the stop; none is lost";

    // A stopped run's best result is read after the stop: the search is whole.
    merge.begin_run();
    merge.take(new_bar_result(last, tag++));
    EXPECT_EQ(
        (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {7, 1}, {8, 2}}),
        listed(bars.list));
}
