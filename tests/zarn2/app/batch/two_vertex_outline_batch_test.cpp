#include "dxf/written_dxf_readers.h"
#include "program_run.h"
#include "written_nests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{

// Regression: an outline of two vertices, a half-moon (an arc over its chord)
// or a lens (two arcs sharing their ends), as the vertex table or a drawing
// gives it, was left over in every run and named on standard error, while the
// same outline with its arc cut in two was placed. Every copy is placed, apart
// from the others and inside the board, and drawn as a closed outline of its
// two vertices.
TEST(BatchRun, HalfMoonsAndLensesOfTwoVerticesArePlacedAndDrawn)
{
    const std::string work = fresh_test_folder("work");
    const std::string home = fresh_test_folder("home");
    const std::string project = std::string(TEST_DATA_DIR) + "/batch/half_moons_and_lenses.xml";

    const t_program_run run = run_program({project, work + "/out.xml", work + "/out.dxf"}, home);

    EXPECT_EQ(run.status, 0) << run.error_text;
    EXPECT_EQ(run.error_text, "");
    EXPECT_TRUE(folder_entries(home).empty());
    t_written_project written;
    ASSERT_EQ(written.read(work + "/out.xml"), 1);
    EXPECT_EQ(placed_nest_pieces_by_label(written),
              (std::map<std::string, int>{{"half-moon", 4}, {"lens", 4}}));
    const DxflibSummary drawing = read_with_dxflib(work + "/out_1.dxf");
    EXPECT_TRUE(drawing.read);
    int two_vertex_outlines = 0;
    for (const std::string& entity : drawing.entities)
        if (entity.rfind("lwpolyline:", 0) == 0 && entity.find("closed=1") != std::string::npos &&
            std::count(entity.begin(), entity.end(), '(') == 2)
            ++two_vertex_outlines;
    EXPECT_EQ(two_vertex_outlines, 8);
}

} // namespace
