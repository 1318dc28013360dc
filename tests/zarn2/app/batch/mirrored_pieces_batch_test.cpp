#include "geometry/list.h"
#include "program_run.h"
#include "project/results/nest_sheet.h"
#include "written_nests.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

// Regression: with starting direction 1 a piece laid mirrored was written up
// to a raster row below where its raster stood whenever its height was no
// whole number of rows: 4.97 from its neighbour at a cutter distance of 5,
// and (distance 0) mirrored discs of radius 6.1 overlapping others by 0.0175.
// Read back from the project written, every piece is placed, no two overlap
// and every two keep the distance.
TEST(BatchRun, MirroredPiecesWithStartingDirection1KeepTheCutterDistanceInTheWrittenProject)
{
    struct Case
    {
        const char* file;
        double distance;
        int pieces;
    };
    const std::vector<Case> cases = {
        {"mirrored_direction_1_distance_5.xml", 5.0, 46},
        {"mirrored_direction_1_distance_0.xml", 0.0, 62},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        t_program_run run;
        t_written_project written;
        ASSERT_EQ(run_batch_project(c.file, run, written), 1);

        EXPECT_EQ(run.status, 0) << run.error_text;
        EXPECT_EQ(run.error_text, "") << "nothing left over";
        int placed = 0;
        for (const auto& label : placed_nest_pieces_by_label(written, c.distance))
            placed += label.second;
        EXPECT_EQ(placed, c.pieces);
        int mirrored = 0;
        for (const t_list_node* node = written.nests.head; node != nullptr; node = node->next)
        {
            const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
            for (int32_t i = 0; i < sheet.num_pieces; ++i)
                mirrored += sheet.quantity * sheet.pieces[i].mirrored;
        }
        EXPECT_GT(mirrored, 0) << "the job lays pieces mirrored";
    }
}

} // namespace
