#include "controller/bar_summary_merge.h"

#include "controller/optimizer.h"
#include "controller_fixtures.h"
#include "geometry/list.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "project/results/bar_result.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace
{

// The summary's buckets hold cells of lengths and widths a power of two wide,
// a few times the records' tolerance of 1e-6 (2^-17, 7.6e-6): 1000 is an edge
// of such cells, and so is 2000 + k_cell.
const double k_edge = 1000.0;
const double k_cell = std::ldexp(1.0, -17);

// The summary's rule before the buckets, kept as the reference: the whole
// list is searched from its head for the first record equal except quantity.
template <typename t_records, typename t_record>
void add_by_scan(t_records& list, const t_record& record, int32_t quantity)
{
    for (int32_t i = 0; i < list.count; ++i)
    {
        if (list.items[i].same_except_quantity(record))
        {
            list.items[i].quantity += quantity;
            return;
        }
    }
    list.append(record);
    list.items[list.count - 1].quantity = quantity;
}

// The records listed: the row_index each was made with (a tag the equality
// does not compare) and its quantity, in list order.
template <typename t_records> std::vector<std::pair<int32_t, int32_t>> listed(const t_records& list)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = 0; i < list.count; ++i)
        out.emplace_back(list.items[i].row_index, list.items[i].quantity);
    return out;
}

// A produced bar piece as the summary makes it: length, profile width 0, the
// given label and end angles; quantity 1.
t_part made_part(double length, const char* label = "", double angle_1 = 90.0, double width = 0.0)
{
    t_part part = make_part(length, width, 1, "steel");
    part.label = label;
    part.angle_1 = angle_1;
    return part;
}

struct PartMergeCase
{
    const char* why;
    std::vector<t_part> parts; // added in this order with quantity 1, tagged 0 upward
    int32_t records;           // the records the scan lists
};

// Every part of c added through the buckets and through the scan: the same
// records, made by the same parts, with the same quantities.
void expect_parts_as_the_scan(const std::vector<t_part>& parts, int32_t records)
{
    t_parts_list merged;
    t_stock_list unused;
    const std::atomic<uint8_t> stop{0};
    t_bar_summary_merge merge(merged, unused, stop);
    t_parts_list scanned;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        t_part part = parts[i];
        part.row_index = static_cast<int32_t>(i);
        merge.add_part(part, 1 + static_cast<int32_t>(i % 3));
        add_by_scan(scanned, part, 1 + static_cast<int32_t>(i % 3));
    }
    EXPECT_EQ(listed(scanned), listed(merged));
    if (records >= 0)
    {
        EXPECT_EQ(records, merged.count) << "the case does not test what it says";
    }
}

} // namespace

TEST(BarSummaryMerge, PartsMergeAsTheScanFromTheListHead)
{
    const std::vector<PartMergeCase> cases = {
        {"equal lengths", {made_part(1500), made_part(1500)}, 1},
        {"lengths within the tolerance in one cell", {made_part(1500.0000002), made_part(1500.0000011)}, 1},
        {"lengths within the tolerance on both sides of a cell edge",
         {made_part(k_edge - 4e-7), made_part(k_edge + 4e-7)},
         1},
        {"the same the other way round", {made_part(k_edge + 4e-7), made_part(k_edge - 4e-7)}, 1},
        {"lengths exactly the tolerance apart across an edge",
         {made_part(k_edge - 5e-7), made_part(k_edge - 5e-7 + 1e-6)},
         -1},
        {"lengths a cell apart, both on an edge", {made_part(k_edge), made_part(k_edge + k_cell)}, 2},
        {"widths within the tolerance across an edge",
         {made_part(700, "", 90.0, 40.0 - 3e-7), made_part(700, "", 90.0, 40.0 + 3e-7)},
         1},
        {"length and width both across an edge (the corner cell)",
         {made_part(k_edge - 3e-7, "", 90.0, 40.0 - 3e-7), made_part(k_edge + 3e-7, "", 90.0, 40.0 + 3e-7)},
         1},
        {"lengths further apart than the tolerance", {made_part(1500), made_part(1500.0000015)}, 2},
        {"a length within the tolerance of two records joins the first, in the cell below",
         {made_part(k_edge - 9e-7), made_part(k_edge + 8e-7), made_part(k_edge + 5e-8)},
         2},
        {"... and the first, in the cell above",
         {made_part(k_edge + 9e-7), made_part(k_edge - 8e-7), made_part(k_edge - 5e-8)},
         2},
        {"a length that joins no one splits no later merge",
         {made_part(k_edge - 9e-7), made_part(k_edge + 9e-7), made_part(k_edge + 9e-7),
          made_part(k_edge - 9e-7)},
         2},
        {"labels compare without case", {made_part(1500, "Rack"), made_part(1500, "rACK")}, 1},
        {"other labels are other records", {made_part(1500, "rack"), made_part(1500, "shelf")}, 2},
        {"end angles within the tolerance merge",
         {made_part(1500, "", 45.0), made_part(1500, "", 45.0000009)},
         1},
        {"end angles further apart do not", {made_part(1500, "", 45.0), made_part(1500, "", 45.000002)}, 2},
        {"the first equal record in list order after ones of the same length and another label",
         {made_part(1500, "a"), made_part(1500, "b"), made_part(1500.0000005, "b"), made_part(1500, "a")},
         2},
        {"lengths on both sides of zero", {made_part(-4e-7), made_part(4e-7), made_part(0.0)}, 1},
        {"lengths where neighbouring doubles lie further apart than the tolerance",
         {made_part(1e15), made_part(1e15), made_part(std::nextafter(1e15, 2e15)),
          made_part(std::ldexp(1.0, 43)), made_part(std::nextafter(std::ldexp(1.0, 43), 0.0))},
         4},
        {"a length that is not a number equals nothing, not even itself",
         {made_part(std::numeric_limits<double>::quiet_NaN()),
          made_part(std::numeric_limits<double>::quiet_NaN())},
         2},
        {"infinite lengths equal nothing either",
         {made_part(std::numeric_limits<double>::infinity()),
          made_part(std::numeric_limits<double>::infinity())},
         2},
    };
    for (const PartMergeCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        expect_parts_as_the_scan(c.parts, c.records);
    }
}

// Parts drawn close to cell edges, where lengths and widths just within and
// just beyond the tolerance meet, with few labels and angles: the buckets list
// what the scan lists.
TEST(BarSummaryMerge, DrawnPartsMergeAsTheScan)
{
    const double offsets[] = {-1.3e-6, -9e-7, -5e-7, -1e-7, 0.0, 2e-7, 6e-7, 1e-6, 1.9e-6};
    const double bases[] = {k_edge, 2 * k_edge, 2 * k_edge + k_cell};
    const double widths[] = {0.0, 4e-7, -6e-7, 40.0};
    const char* const labels[] = {"", "a", "A", "b"};
    std::mt19937 draw(11);
    const auto pick = [&draw](size_t n) { return static_cast<size_t>(draw() % n); };
    for (int32_t round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        std::vector<t_part> parts;
        for (int32_t i = 0; i < 300; ++i)
            parts.push_back(made_part(bases[pick(3)] + offsets[pick(9)], labels[pick(4)],
                                      pick(4) == 0 ? 45.0 : 90.0, widths[pick(4)]));
        expect_parts_as_the_scan(parts, -1);
    }
}

TEST(BarSummaryMerge, UsedStockMergesAsTheScan)
{
    struct Case
    {
        const char* why;
        std::vector<t_stock_item> items;
        int32_t records;
    };
    const auto bar = [](double length, const char* label = "", double price = 10.0)
    {
        t_stock_item item = make_stock(length, 0, 1, "steel");
        item.label = label;
        item.price = price;
        return item;
    };
    const std::vector<Case> cases = {
        {"equal bars", {bar(6000), bar(6000)}, 1},
        {"lengths within the tolerance across a cell edge", {bar(6000 - 4e-7), bar(6000 + 4e-7)}, 1},
        {"lengths further apart", {bar(6000), bar(6000.000002)}, 2},
        {"a bar within the tolerance of two joins the first",
         {bar(6000 + 9e-7), bar(6000 - 8e-7), bar(6000)},
         2},
        {"prices within the tolerance merge, further apart do not",
         {bar(6000, "", 10.0), bar(6000, "", 10.0000005), bar(6000, "", 10.00001)},
         2},
        {"labels without case", {bar(6000, "Rest"), bar(6000, "rest"), bar(6000, "new")}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_parts_list unused;
        t_stock_list merged;
        merged.reserve(static_cast<int32_t>(c.items.size()));
        const std::atomic<uint8_t> stop{0};
        t_bar_summary_merge merge(unused, merged, stop);
        t_stock_list scanned;
        for (size_t i = 0; i < c.items.size(); ++i)
        {
            t_stock_item item = c.items[i];
            item.row_index = static_cast<int32_t>(i);
            merge.add_stock_item(item, 2);
            add_by_scan(scanned, item, 2);
        }
        EXPECT_EQ(listed(scanned), listed(merged));
        EXPECT_EQ(c.records, merged.count);
    }
}

// The summary through the controller, on bars whose pieces and stock lengths
// straddle cell edges: its produced parts and used stock are those of the
// scan over the same bars. Pieces of their own rows, and pieces of a few rows
// as the engine's bars repeat them, whose parts differ now and then in the
// case of a label, a length within the tolerance, the bar's profile width or
// its material.
TEST(BarSummaryMerge, TheBarSummaryListsWhatTheScanLists)
{
    for (const bool few_rows : {false, true})
    {
        SCOPED_TRACE(few_rows ? "pieces of few rows" : "each piece its own row");
        t_optimizer optimizer;
        const double lengths[] = {k_edge - 4e-7, k_edge + 4e-7, k_edge + 1.2e-6, 2 * k_edge,
                                  2 * k_edge + 2e-6};
        const char* const labels[] = {"", "x", "y"};
        const char* const materials[] = {"steel", "alu"};
        std::mt19937 draw(5);
        // Few rows: two, each field of a piece's part taking its other value
        // one time in five, so that exact repeats of the last piece of a row
        // and repeats differing in one field both come often.
        const auto other = [&draw, few_rows] { return few_rows && draw() % 5 == 0 ? 1 : 0; };
        for (int32_t b = 0; b < (few_rows ? 120 : 40); ++b)
        {
            std::vector<t_part> pieces;
            for (int32_t k = 0; k < 3; ++k)
            {
                // 1.6e-6 apart: not equal.
                const double length = few_rows ? lengths[2 * other()] : lengths[draw() % 5];
                const char* const label = few_rows ? labels[1 + other()] : labels[draw() % 2];
                t_part part = made_part(length, label, other() != 0 ? 45.0 : 90.0);
                part.row_index = few_rows ? static_cast<int32_t>(draw() % 2) : b * 3 + k;
                pieces.push_back(part);
            }
            const double width = other() != 0 ? 40.0 : 0.0;
            const char* const material = materials[other()];
            optimizer.results_1d->append(new_bar(b, 6000 + lengths[draw() % 5] - k_edge, width, material,
                                                 1 + static_cast<int32_t>(draw() % 3), pieces, 0.0));
        }
        optimizer.summarize_bar_results();

        t_parts_list parts;
        t_stock_list stock;
        for (t_list_node* node = optimizer.results_1d->head; node != nullptr; node = node->next)
        {
            const t_bar_result& bar = *static_cast<const t_bar_result*>(node->item);
            for (int32_t k = 0; k < bar.num_pieces; ++k)
            {
                t_part part;
                bar.pieces[k].to_part(part);
                part.width = bar.width;
                part.material = bar.material;
                add_by_scan(parts, part, bar.quantity);
            }
            t_stock_item item;
            bar.to_stock_item(item);
            add_by_scan(stock, item, bar.quantity);
        }
        EXPECT_EQ(listed(parts), listed(optimizer.produced_parts_1d));
        EXPECT_EQ(listed(stock), listed(optimizer.used_stock_1d));
        EXPECT_LT(optimizer.produced_parts_1d.count, few_rows ? 40 : 10) << "the pieces merge";
        EXPECT_LT(optimizer.used_stock_1d.count, 30) << "the bars merge";
    }
}

// The merge polls the stop byte for every record: after a stop asked while
// the summary is made, a record is compared with at most a few records of
// nearly its sizes. One whose equal lies further down its bucket is listed
// on its own; every record is listed with its quantity.
TEST(BarSummaryMerge, AStopAskedDuringTheSummaryBoundsTheSearchAndKeepsEveryRecord)
{
    const int32_t limit = t_search_after_stop::k_candidates_after_stop;
    t_parts_list parts;
    t_stock_list stock;
    stock.reserve(8);
    std::atomic<uint8_t> stop{0};
    t_bar_summary_merge merge(parts, stock, stop);
    // Records of one length and width, told apart by their labels: one bucket.
    const char* const labels[] = {"a", "b", "c", "d", "e", "f"};
    ASSERT_LT(limit, 6);
    int32_t tag = 0;
    const auto add = [&merge, &tag](double length, const char* label)
    {
        t_part part = made_part(length, label);
        part.row_index = tag++;
        merge.add_part(part, 1);
        t_stock_item item = make_stock(6000, 0, 1, "steel");
        item.row_index = part.row_index;
        merge.add_stock_item(item, 1);
    };
    for (const char* label : labels)
        add(1500, label);
    add(1500, "a");
    stop = 1;
    add(1500, "a");
    add(1500, "f");
    add(2500, "");
    add(2500, "");
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{
                  {0, 3}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {8, 1}, {9, 2}}),
              listed(parts))
        << "the first candidate still merges; f, the sixth, is beyond the search after the stop";
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{0, 11}}), listed(stock));
}

// A stop asked before the summary (the run was stopped and its best result
// is summarised) leaves the summary merging.
TEST(BarSummaryMerge, TheSummaryOfAStoppedRunMerges)
{
    t_optimizer optimizer;
    t_part piece = made_part(1500);
    piece.row_index = 0;
    for (int32_t b = 0; b < 3; ++b)
        optimizer.results_1d->append(new_bar(0, 6000 + b * 0.0000004, 0, "steel", 1, {piece, piece}, 0.0));
    optimizer.stop_requested = 1;
    optimizer.summarize_bar_results();
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{0, 6}}), listed(optimizer.produced_parts_1d));
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{0, 3}}), listed(optimizer.used_stock_1d));
}
