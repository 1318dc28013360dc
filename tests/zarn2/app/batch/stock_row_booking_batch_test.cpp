#include "geometry/list.h"
#include "project/results/nest_sheet.h"

#include "program_run.h"
#include "written_nests.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Regression: two stock rows of one board (priced 10 and 12), each of
// quantity 1, gave one layout of quantity 2 booked to the first row. Each
// row's board is now a layout of its own, booked to that row.
TEST(BatchRun, TwoStockRowsOfOneBoardAreEachBookedOnce)
{
    t_program_run run;
    t_written_project out;
    ASSERT_EQ(run_batch_project("two_rows_of_one_board.xml", run, out), 1);

    EXPECT_EQ(run.status, 0) << run.error_text;
    EXPECT_EQ(run.error_text, "");
    std::map<int32_t, int32_t> booked;
    int placed = 0;
    for (const t_list_node* node = out.nests.head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
        booked[sheet.index] += sheet.quantity;
        placed += sheet.num_pieces * sheet.quantity;
    }
    EXPECT_EQ(booked, (std::map<int32_t, int32_t>{{0, 1}, {1, 1}}));
    EXPECT_EQ(placed, 4);
}
