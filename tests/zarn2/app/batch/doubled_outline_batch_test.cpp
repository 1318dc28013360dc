#include "batch_messages.h"
#include "program_run.h"
#include "written_nests.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

// Regression: an outline traced twice (a 300 x 200 rectangle's four corners
// given twice) holds no material when read even-odd: a batch run laid all
// its copies on one spot, placed the plain parts of the row beside it over
// them, and said nothing. The doubled outline is left over, and named by its
// row as a part whose outlines cannot be cut as drawn; the plain parts are
// placed apart.
TEST(BatchRun, AnOutlineTracedTwiceIsLeftOverInsteadOfStackedUnderOtherParts)
{
    const std::string work = fresh_test_folder("work");
    const std::string home = fresh_test_folder("home");
    const std::string project = std::string(TEST_DATA_DIR) + "/batch/doubled_square_beside_plain_parts.xml";

    const t_program_run run = run_program({project, work + "/out.xml"}, home);

    EXPECT_EQ(run.status, 0) << run.error_text;
    EXPECT_EQ(run.error_text,
              "Zarnline: " + k_not_all_placed + "\nPIECES row # 1: " + k_not_cut_as_drawn + "\n");
    EXPECT_TRUE(folder_entries(home).empty());
    t_written_project written;
    ASSERT_EQ(written.read(work + "/out.xml"), 1);
    ASSERT_GT(written.nests.count, 0);
    EXPECT_EQ(placed_nest_pieces_by_label(written), (std::map<std::string, int>{{"plain", 6}}));
}

} // namespace
