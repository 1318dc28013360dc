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

// Regression: with cutter type 1 the squares laid into a frame's hole
// touched the hole's edge; at a distance that is no whole number of raster
// rows they were laid into the frame, taken off again and named as left over.
// Read back from the project written, every square lies in the hole, at least
// the cutter distance from its edge and from each other.
TEST(BatchRun, PartsInAHoleKeepTheCutterDistanceInTheWrittenProject)
{
    struct Case
    {
        const char* file;
        double distance;
    };
    const std::vector<Case> cases = {
        {"squares_in_a_frame_cutter_type_1_d10.xml", 10.0},
        {"squares_in_a_frame_cutter_type_1_d2_5.xml", 2.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        t_program_run run;
        t_written_project written;
        ASSERT_EQ(run_batch_project(c.file, run, written), 1);

        EXPECT_EQ(run.status, 0) << run.error_text;
        EXPECT_EQ(run.error_text, "") << "nothing left over";
        EXPECT_EQ(placed_nest_pieces_by_label(written, c.distance),
                  (std::map<std::string, int>{{"frame", 1}, {"square", 4}}));
    }
}

} // namespace
