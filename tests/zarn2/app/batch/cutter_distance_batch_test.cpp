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
        const std::string work = fresh_test_folder("work");
        const std::string home = fresh_test_folder("home");
        const std::string project = std::string(TEST_DATA_DIR) + "/batch/" + c.file;

        const t_program_run run = run_program({project, work + "/out.xml"}, home);

        EXPECT_EQ(run.status, 0) << run.error_text;
        EXPECT_EQ(run.error_text, "") << "nothing left over";
        t_written_project written;
        ASSERT_EQ(written.read(work + "/out.xml"), 1);
        EXPECT_EQ(placed_nest_pieces_by_label(written),
                  (std::map<std::string, int>{{"frame", 1}, {"square", 4}}));
        for (const t_list_node* node = written.nests.head; node != nullptr; node = node->next)
        {
            const std::vector<std::string> failures =
                CheckSheetPieces(check_sheet_of(*static_cast<const t_nest_sheet*>(node->item)), c.distance,
                                 k_written_layout_tol);
            EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
        }
    }
}

} // namespace
