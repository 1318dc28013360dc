#include "controller/optimizer.h"

#include "controller_fixtures.h"
#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A part row put in or taken out beside the results (the window's Insert
// piece puts its part where the grid shows it): every piece of the results
// still names its own part, and Accept books each row what was placed of it.

namespace
{

// Rows A, B and C of one size and material (told apart by their labels),
// quantity 5 each; a rectangular layout of one piece of each, on 2 sheets;
// a bar of one piece of B; a true-shape layout of one part of each.
void fill_job(t_optimizer& o)
{
    for (const char* label : {"A", "B", "C"})
    {
        t_part part = make_part(300, 200, 5, "wood");
        part.label = label;
        o.parts->append(part);
    }
    o.stock->append(make_stock(2000, 1000, 9, "wood"));
    number_rows(o);
    t_sheet_result* layout = new_layout(0, 2000, 1000, "wood", 2, o.parts->items[0],
                                        {{0, 0, 0, 0}, {300, 0, 0, 0}, {600, 0, 0, 0}}, {});
    for (int32_t i = 0; i < 3; ++i)
    {
        layout->pieces[i].label = o.parts->items[i].label;
        layout->pieces[i].row_index = i;
    }
    o.results_2d->append(layout);
    o.results_1d->append(new_bar(-1, 6000, 0, "wood", 1, {o.parts->items[1]}, 0));
    t_nest_sheet* nest = new_nest_layout(0, "wood", 1, {0, 1, 2});
    for (int32_t i = 0; i < 3; ++i)
        nest->pieces[i].label = o.parts->items[i].label;
    o.results_nest->append(nest);
}

// Each piece of the results as "label>label of the row it names", "-" for none.
std::vector<std::string> rows_named(const t_optimizer& o)
{
    const auto named = [&o](const t_string& label, int32_t row)
    {
        const std::string own = label.text;
        if (row < 0 || row >= o.parts->count)
            return own + ">-";
        return own + ">" + o.parts->items[row].label.text;
    };
    std::vector<std::string> rows;
    const t_sheet_result& layout = *static_cast<const t_sheet_result*>(o.results_2d->first_item());
    for (int32_t i = 0; i < layout.num_pieces; ++i)
        rows.push_back(named(layout.pieces[i].label, layout.pieces[i].row_index));
    const t_bar_result& bar = *static_cast<const t_bar_result*>(o.results_1d->first_item());
    rows.push_back(named(bar.pieces[0].label, bar.pieces[0].row_index));
    const t_nest_sheet& nest = *static_cast<const t_nest_sheet*>(o.results_nest->first_item());
    for (int32_t i = 0; i < nest.num_pieces; ++i)
        rows.push_back(named(nest.pieces[i].label, nest.pieces[i].index));
    return rows;
}

// Each part row as "label:quantity".
std::vector<std::string> parts_of(const t_optimizer& o)
{
    std::vector<std::string> rows;
    for (int32_t i = 0; i < o.parts->count; ++i)
    {
        rows.push_back(std::string(o.parts->items[i].label.text) + ":" +
                       std::to_string(o.parts->items[i].quantity));
        EXPECT_EQ(i, o.parts->items[i].row_index) << "every record numbered by its place";
    }
    return rows;
}

t_part added_part()
{
    t_part part = make_part(300, 200, 4, "wood");
    part.label = "X";
    return part;
}

} // namespace

TEST(PartRows, APartRowPutInOrTakenOutKeepsEveryPieceOnItsOwnRow)
{
    const std::vector<std::string> own = {"A>A", "B>B", "C>C", "B>B", "A>A", "B>B", "C>C"};
    struct Case
    {
        const char* why;
        std::function<void(t_optimizer&)> edit;
        std::vector<std::string> parts;
        std::vector<std::string> named;
        std::vector<std::string> accepted; // A, B, C give 2 + 1 each, B 1 more for its bar
    };
    const std::vector<Case> cases = {
        {"a row put in the middle",
         [](t_optimizer& o) { EXPECT_EQ(1, o.insert_part_row(1, added_part())); },
         {"A:5", "X:4", "B:5", "C:5"},
         own,
         {"A:2", "X:4", "B:1", "C:2"}},
        {"a row put first",
         [](t_optimizer& o) { EXPECT_EQ(0, o.insert_part_row(0, added_part())); },
         {"X:4", "A:5", "B:5", "C:5"},
         own,
         {"X:4", "A:2", "B:1", "C:2"}},
        {"a row put after the last",
         [](t_optimizer& o) { EXPECT_EQ(3, o.insert_part_row(3, added_part())); },
         {"A:5", "B:5", "C:5", "X:4"},
         own,
         {"A:2", "B:1", "C:2", "X:4"}},
        {"a place beyond the list appends, one below 0 puts it first",
         [](t_optimizer& o)
         {
             EXPECT_EQ(3, o.insert_part_row(7, added_part()));
             EXPECT_EQ(0, o.insert_part_row(-2, added_part()));
         },
         {"X:4", "A:5", "B:5", "C:5", "X:4"},
         own,
         {"X:4", "A:2", "B:1", "C:2", "X:4"}},
        {"the middle row taken out: its pieces name no row, and Accept finds it no other",
         [](t_optimizer& o) { o.remove_part_row(1); },
         {"A:5", "C:5"},
         {"A>A", "B>-", "C>C", "B>-", "A>A", "B>-", "C>C"},
         {"A:2", "C:2"}},
        {"a row outside the list taken out changes nothing",
         [](t_optimizer& o)
         {
             o.remove_part_row(3);
             o.remove_part_row(-1);
         },
         {"A:5", "B:5", "C:5"},
         own,
         {"A:2", "B:1", "C:2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        fill_job(optimizer);
        ASSERT_EQ(own, rows_named(optimizer));
        c.edit(optimizer);
        EXPECT_EQ(c.parts, parts_of(optimizer));
        EXPECT_EQ(c.named, rows_named(optimizer));
        optimizer.accept_results();
        EXPECT_EQ(c.accepted, parts_of(optimizer));
        optimizer.undo_accept_results();
        EXPECT_EQ(c.parts, parts_of(optimizer));
    }
}
