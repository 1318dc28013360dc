#include "geometry/list.h"
#include "project/results/nest_sheet.h"

#include "program_run.h"
#include "written_project.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Regression: two stock rows of one board (priced 10 and 12), each of
// quantity 1, gave one layout of quantity 2 booked to the first row. Each
// row's board is now a layout of its own, booked to that row.
TEST(BatchRun, TwoStockRowsOfOneBoardAreEachBookedOnce)
{
    const std::string work = fresh_test_folder("work");
    const std::string home = fresh_test_folder("home");
    const std::string project = std::string(TEST_DATA_DIR) + "/batch/two_rows_of_one_board.xml";

    const t_program_run run = run_program({project, work + "/out.xml"}, home);

    EXPECT_EQ(run.status, 0) << run.error_text;
    EXPECT_EQ(run.error_text, "");
    t_written_project out;
    ASSERT_EQ(out.read(work + "/out.xml"), 1);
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
