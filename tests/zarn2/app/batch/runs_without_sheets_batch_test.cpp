#include "controller/optimizer.h"
#include "geometry/list.h"
#include "project/files/project_file.h"
#include "project/results/nest_sheet.h"

#include "batch_messages.h"
#include "program_run.h"
#include "written_project.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

const std::string k_nothing_to_draw = ": the results hold no true-shape or rectangular sheet to draw";

// The bar sample as the program writes it, in folder.
std::string write_bar_sample(const std::string& folder)
{
    t_optimizer optimizer;
    optimizer.load_sample_bar_project();
    const std::string path = folder + "/bars.xml";
    EXPECT_TRUE(save_project_file(path.c_str(), *optimizer.parts, true, *optimizer.stock, true,
                                  *optimizer.parameters, true, nullptr, nullptr, nullptr, nullptr, false,
                                  nullptr, nullptr, nullptr, nullptr));
    return path;
}

// The pieces of the results of a written project, each layout counted as
// many times as the sheets it stands for.
int placed_pieces(const t_written_project& project)
{
    int placed = 0;
    for (const t_list_node* node = project.sheets.head; node != nullptr; node = node->next)
    {
        const t_sheet_result& sheet = *static_cast<const t_sheet_result*>(node->item);
        placed += sheet.num_pieces * sheet.quantity;
    }
    for (const t_list_node* node = project.nests.head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
        placed += sheet.num_pieces * sheet.quantity;
    }
    return placed;
}

} // namespace

// Regression: a stop file made before the start ended the run before its
// first material, and the project written held no layout while standard
// error stayed empty. Every piece is left over and said so, in the window's
// words; the project is still written, with its parts as they were.
TEST(BatchRun, AStopFileThereAtTheStartLeavesEveryPieceOverAndSaysSo)
{
    const std::string work = fresh_test_folder("work");
    const std::string home = fresh_test_folder("home");
    std::ofstream(work + "/stop.flag") << "";
    const std::string project = std::string(TEST_DATA_DIR) + "/batch/decimal_sizes.xml";

    const t_program_run run = run_program({project, work + "/out.xml", work + "/stop.flag"}, home);

    EXPECT_EQ(run.status, 0) << run.error_text;
    EXPECT_EQ(run.error_text, "Zarnline: " + k_not_all_placed + "\n");
    t_written_project out;
    ASSERT_EQ(out.read(work + "/out.xml"), 1);
    EXPECT_EQ(placed_pieces(out), 0);
    ASSERT_EQ(out.parts.count, 2);
    EXPECT_EQ(out.parts.items[0].quantity + out.parts.items[1].quantity, 4);
    EXPECT_EQ(folder_entries(work), (std::set<std::string>{"out.xml", "stop.flag"}));
}

// Regression: a bar job, or a run that placed nothing, with a drawing and a
// picture asked for wrote neither and said nothing. Drawings and pictures
// show true-shape and rectangular sheets only: each such output is named on
// standard error with the reason, and no file of it is written. The saved
// project of a bar job holds no bar results.
TEST(BatchRun, ADrawingOrPictureOfARunWithoutSheetsIsNamedAsNotWritten)
{
    struct Case
    {
        const char* why;
        bool bar_job;     // else decimal_sizes.xml with its stop file there at the start
        std::string told; // on standard error before the two outputs
    };
    const std::vector<Case> cases = {
        {"a bar job: its bars are neither drawn nor saved", true, ""},
        {"a run stopped before it placed anything", false, "Zarnline: " + k_not_all_placed + "\n"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("work" + std::to_string(index));
        const std::string home = fresh_test_folder("home" + std::to_string(index++));
        std::string project = std::string(TEST_DATA_DIR) + "/batch/decimal_sizes.xml";
        std::vector<std::string> arguments = {work + "/out.xml", work + "/out.dxf", work + "/out.png"};
        std::set<std::string> written = {"out.xml"};
        if (c.bar_job)
        {
            project = write_bar_sample(work);
            written.insert("bars.xml");
        }
        else
        {
            std::ofstream(work + "/stop.flag") << "";
            arguments.push_back(work + "/stop.flag");
            written.insert("stop.flag");
        }
        arguments.insert(arguments.begin(), project);

        const t_program_run run = run_program(arguments, home);

        EXPECT_EQ(run.status, 0) << run.error_text;
        EXPECT_EQ(run.error_text, c.told + "Zarnline: cannot write " + work + "/out.dxf" + k_nothing_to_draw +
                                      "\nZarnline: cannot write " + work + "/out.png" + k_nothing_to_draw +
                                      "\n");
        EXPECT_EQ(folder_entries(work), written) << "no drawing and no picture";
        t_written_project out;
        ASSERT_EQ(out.read(work + "/out.xml"), 1);
        EXPECT_EQ(out.sheets.count + out.nests.count + out.bars.count, 0);
    }
}
