// The wastes a follow-contour run hands to the results, read as the project
// keeps them: they are what Accept turns into offcuts.
#include "controller/optimizer.h"

#include "controller/run_outcome.h"
#include "controller_fixtures.h"
#include "geometry/list.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"
#include "tests/support/rectangular/layout_checks.h"

#include <gtest/gtest.h>

#include <cstdint>

// Without a cutter, a grid row one unit high along a piece's bottom edge,
// exactly as wide as the piece, was taken for free: its test points all lay on
// the piece's edges. The one-unit strip over the piece was saved as a waste,
// and Accept would have made it an offcut of the stock.
TEST(FollowContourWastes, OneUnitWasteOverAPieceEdgeIsNotSaved)
{
    t_optimizer optimizer;
    const double sizes[][4] = {
        {650, 75, 2, 0}, {175, 458, 2, 1}, {32, 235, 8, 1}, {586, 425, 16, 0}, {28, 251, 3, 1}};
    for (const auto& size : sizes)
    {
        t_part part = make_part(size[0], size[1], static_cast<int32_t>(size[2]), "wood");
        part.allow_rotation = static_cast<int8_t>(size[3]);
        optimizer.parts->append(part);
    }
    optimizer.stock->append(make_stock(2454, 1937, 5, "wood"));
    number_rows(optimizer);
    t_parameters_2d& rectangular = optimizer.parameters->rectangular;
    rectangular.which_optimization_engine = 1;
    rectangular.cutter_thickness = decimal(0);
    rectangular.minimal_useful_size = decimal(0);
    rectangular.optimization_level = 1;
    rectangular.random_seed = 723;
    rectangular.waste_type = 1;

    ASSERT_EQ(k_outcome_done, optimizer.run(nullptr).code);

    ASSERT_GT(optimizer.results_2d->count, 0);
    for (const t_list_node* node = optimizer.results_2d->head; node != nullptr; node = node->next)
    {
        const layout_checks::TCheckLayout layout =
            check_layout(*static_cast<const t_sheet_result*>(node->item));
        EXPECT_TRUE(layout_checks::CheckNoOverlap(layout));
        EXPECT_TRUE(layout_checks::CheckFreeRectangles(layout, 0));
    }
}
