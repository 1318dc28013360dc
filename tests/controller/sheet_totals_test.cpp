/*
 * Runs whole jobs, restates each resulting sheet through summarize_edited_sheet and checks that no
 * figure moves. sheet_figures and summary_figures turn the figures into text before and after, so
 * a failure prints both sides in full. Each job has its own optimizer, which is filled, has its
 * rows numbered and is then run, in that order.
 */
#include "controller/sheet_totals.h"

#include "controller/optimizer.h"
#include "controller_fixtures.h"
#include "geometry/list.h"
#include "project/job/part.h"
#include "project/results/material_statistics.h"
#include "project/results/sheet_result.h"
#include "project/results/waste_summary.h"
#include "project/settings/technical_parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// The figures a sheet states, as the project file writes its measures, and
// those of the summaries: equal texts are equal figures.
std::string sheet_figures(const t_sheet_result& sheet)
{
    auto m = [](const t_measure& v) { return std::string(v.to_string().text); };
    return "covered " + m(sheet.area_covered) + " wastes " + m(sheet.waste_surface) + " garbage " +
           m(sheet.garbage_waste) + " cuts " + m(sheet.cut_length) + " cost " +
           std::to_string(sheet.solution_cost);
}

// One text per summary entry, in a fixed order: statistics, produced parts, reused waste, garbage
// waste. The vectors are compared element by element, so a changed order of entries fails too.
// std::to_string writes a double with six decimals, so smaller differences do not show.
std::vector<std::string> summary_figures(const t_optimizer& optimizer)
{
    std::vector<std::string> rows;
    for (t_list_node* n = optimizer.material_statistics_2d.entries.head; n != nullptr; n = n->next)
    {
        const t_material_statistics& s = *static_cast<const t_material_statistics*>(n->item);
        rows.push_back(
            std::string("statistics ") + s.material.text + " " + std::to_string(s.used_size.to_double()) +
            " " + std::to_string(s.reused_waste.to_double()) + " " +
            std::to_string(s.garbage_waste.to_double()) + " " + std::to_string(s.cut_length.to_double()) +
            " " + std::to_string(s.price) + " " + std::to_string(s.part_count));
    }
    for (int32_t i = 0; i < optimizer.produced_parts_2d.count; ++i)
    {
        const t_part& p = optimizer.produced_parts_2d.items[i];
        rows.push_back("produced " + std::to_string(p.length.to_double()) + " x " +
                       std::to_string(p.width.to_double()) + " " + std::to_string(p.quantity));
    }
    // The casts give both lists one pointer type, which the braced list needs to loop over them.
    for (const t_waste_summary_list* list :
         {static_cast<const t_waste_summary_list*>(&optimizer.reused_waste_2d),
          static_cast<const t_waste_summary_list*>(&optimizer.garbage_waste_2d)})
        for (t_list_node* n = list->entries.head; n != nullptr; n = n->next)
        {
            const t_waste_summary& w = *static_cast<const t_waste_summary*>(n->item);
            rows.push_back("waste " + std::to_string(w.length.to_double()) + " x " +
                           std::to_string(w.width.to_double()) + " " + std::to_string(w.count));
        }
    return rows;
}

} // namespace

// What a hand edit states again from a layout's records is what the run
// stated for it: restating every layout of a run, as after an edit that
// changed nothing, leaves each sheet's figures and every summary as they
// were, in decimal and fractional jobs, with trims, kerf and garbage.
TEST(SheetTotals, RestatingARunsLayoutsChangesNoFigure)
{
    struct job
    {
        const char* why;
        std::function<void(t_optimizer&)> fill;
    };
    const std::vector<job> jobs = {
        {"the rectangular sample", [](t_optimizer& o) { o.load_sample_rectangular_project(); }},
        {"kerf, trims, a useful size and a price per area",
         [](t_optimizer& o)
         {
             o.parameters->rectangular.cutter_thickness = decimal(4);
             o.parameters->rectangular.minimal_useful_size = decimal(120);
             o.parameters->price_per_what = 1;
             o.parts->append(make_part(410.5, 233, 7, "oak"));
             o.parts->append(make_part(197, 120.25, 9, "oak"));
             t_stock_item board = make_stock(1250, 830, 3, "oak");
             board.trim.left = decimal(12);
             board.trim.bottom = decimal(7.5);
             // Small because this case prices by area: the whole board of 1250 x 830 is 1,037,500
             // square units, which at this rate comes to 4150.
             board.price = 0.004;
             o.stock->append(board);
         }},
        {"a job in fractions",
         [](t_optimizer& o)
         {
             t_part part = make_part(0, 12, 5, "pine");
             // Replaces the 0 given to make_part with 24 1/4. Four such lengths make 97, more than
             // the board's 96 1/2, so at most three lie end to end along it.
             part.length = mixed(24, 1, 4);
             o.parts->append(part);
             t_stock_item board = make_stock(0, 48, 2, "pine");
             board.length = mixed(96, 1, 2);
             board.trim.left = mixed(0, 1, 4);
             o.stock->append(board);
         }},
    };
    for (const job& c : jobs)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        // Set before the fill, so a case can still choose its own level.
        optimizer.parameters->rectangular.optimization_level = 1;
        c.fill(optimizer);
        number_rows(optimizer);
        optimizer.run(nullptr);
        // Without a sheet the loop below would compare nothing and the test would pass.
        ASSERT_GT(optimizer.results_2d->count, 0);
        const std::vector<std::string> summaries = summary_figures(optimizer);
        ASSERT_FALSE(summaries.empty());
        for (t_list_node* node = optimizer.results_2d->head; node != nullptr; node = node->next)
        {
            t_sheet_result& sheet = *static_cast<t_sheet_result*>(node->item);
            // Must be taken before the call, which gets the sheet itself and not a copy.
            const std::string stated = sheet_figures(sheet);
            optimizer.summarize_edited_sheet(sheet, optimizer.scale_2d);
            EXPECT_EQ(stated, sheet_figures(sheet));
        }
        // Compared once all sheets are restated: a restating that added a sheet's share again
        // without first taking the old one out would show here as larger totals.
        EXPECT_EQ(summaries, summary_figures(optimizer));
    }
}
