// Parts that fit a strip only along its width, and the reasons named for
// parts the nesting cannot take, as batch mode writes them.
#include "batch_messages.h"
#include "program_run.h"
#include "written_nests.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

const char* const k_strip_case = "a_bracket_on_a_strip_entered_width_first.xml";

// The bracket job of the file with the changes asked for, written into folder.
std::string write_variant(const std::string& folder, const std::function<void(pugi::xml_node)>& change)
{
    pugi::xml_document document;
    const std::string source = std::string(TEST_DATA_DIR) + "/batch/" + k_strip_case;
    EXPECT_TRUE(document.load_file(source.c_str()));
    change(document.child("data"));
    const std::string path = folder + "/job.xml";
    EXPECT_TRUE(document.save_file(path.c_str()));
    return path;
}

void set_strip(pugi::xml_node data, double length, double width)
{
    pugi::xml_node strip = data.child("stock").child("row");
    strip.child("length").text().set(length);
    strip.child("width").text().set(width);
}

// The bracket drawn length x width (x by y) with its two holes of radius 5
// on its middle line, 20 from either end, quantity of it.
void set_bracket(pugi::xml_node data, double length, double width, int quantity)
{
    pugi::xml_node bracket = data.child("parts").child("row");
    const double xs[] = {0, length, length, 0};
    const double ys[] = {0, 0, width, width};
    int v = 0;
    for (pugi::xml_node vertex :
         bracket.child("shape").child("main_shape").child("polygon").children("vertex"))
    {
        vertex.child("x").text().set(xs[v]);
        vertex.child("y").text().set(ys[v++]);
    }
    const double hole_ys[] = {20, width - 20};
    int h = 0;
    for (pugi::xml_node hole : bracket.child("shape").child("holes").children("hole"))
    {
        hole.child("circle").child("center_x").text().set(length / 2);
        hole.child("circle").child("center_y").text().set(hole_ys[h++]);
    }
    bracket.child("length").text().set(length);
    bracket.child("width").text().set(width);
    bracket.child("quantity").text().set(quantity);
}

// How many brackets the job written at path asks for.
int brackets_asked(const std::string& path)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(path.c_str()));
    return document.child("data").child("parts").child("row").child("quantity").text().as_int();
}

void forbid_turning(pugi::xml_node data)
{
    pugi::xml_node bracket = data.child("parts").child("row");
    bracket.child("allow_rotation").text().set(0);
    bracket.child("rotation_step").text().set(0);
}

// Regression: a 30 x 600 bracket with two holes on a strip entered as Length
// 50, Width 2500 was left over with "PIECES row # 1: This part is larger than
// every sheet", while the strip entered as 2500 x 50 took both. Both are
// placed whichever way the strip is entered, nothing is said, and the
// drawing is written. The neighbours: a bracket that fits the strip only
// turned, with turning not allowed, is still larger than every sheet; one
// the raster cannot hold at a fine resolution says so instead.
// Regression: a bracket a hair longer than the strip (50 x 2501, turning
// allowed) was left over with only the line that not all pieces were
// placed; its row and reason are now written, also when the cutter distance
// makes it a hair too long, and one exactly as long as the strip is placed.
TEST(BatchRun, ABracketOnAStripEnteredWidthFirstIsNested)
{
    const std::string raster_words =
        "This part, or every sheet it fits, is too large to nest at this resolution: "
        "choose a coarser resolution";
    struct Case
    {
        const char* why;
        std::function<void(pugi::xml_node)> change;
        std::string left_out; // the reason after "PIECES row # 1: "; "" when both are placed
    };
    const std::vector<Case> cases = {
        {"the strip entered 50 x 2500, as the file has it", [](pugi::xml_node) {}, ""},
        {"the strip entered 2500 x 50", [](pugi::xml_node data) { set_strip(data, 2500, 50); }, ""},
        {"the bracket not allowed to turn lies along the strip entered 50 x 2500", forbid_turning, ""},
        {"not allowed to turn, the bracket fits the strip entered 2500 x 50 only turned",
         [](pugi::xml_node data)
         {
             set_strip(data, 2500, 50);
             forbid_turning(data);
         },
         "This part is larger than every sheet"},
        {"at a resolution of 0.0001 the bracket and the strip need more rows than a raster holds",
         [](pugi::xml_node data)
         { data.child("technical_parameters").child("true_shape").child("resolution").text().set(0.0001); },
         raster_words},
        {"a bracket 50 x 2501, a hair longer than the strip",
         [](pugi::xml_node data) { set_bracket(data, 50, 2501, 2); }, "This part is larger than every sheet"},
        {"a bracket 50 x 2500.5, half a raster row longer than the strip",
         [](pugi::xml_node data) { set_bracket(data, 50, 2500.5, 2); },
         "This part is larger than every sheet"},
        {"a bracket 49.9 x 2500 grown by a cutter of 0.05 to 50 x 2500.1",
         [](pugi::xml_node data)
         {
             set_bracket(data, 49.9, 2500, 2);
             data.child("technical_parameters").child("true_shape").child("cutter_diameter").text().set(0.05);
         },
         "This part is larger than every sheet"},
        {"one bracket 50 x 2500, exactly the strip",
         [](pugi::xml_node data) { set_bracket(data, 50, 2500, 1); }, ""},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("strip" + std::to_string(index));
        const std::string home = fresh_test_folder("home" + std::to_string(index++));
        const std::string job = write_variant(work, c.change);
        const bool placed = c.left_out.empty();
        std::vector<std::string> outputs = {job, work + "/out.xml"};
        if (placed)
            outputs.push_back(work + "/out.dxf");

        const t_program_run run = run_program(outputs, home);

        EXPECT_EQ(run.status, 0) << run.error_text;
        EXPECT_EQ(run.error_text,
                  placed ? "" : "Zarnline: " + k_not_all_placed + "\nPIECES row # 1: " + c.left_out + "\n");
        t_written_project written;
        ASSERT_EQ(written.read(work + "/out.xml"), 1);
        EXPECT_EQ(placed_nest_pieces_by_label(written),
                  placed ? (std::map<std::string, int>{{"bracket", brackets_asked(job)}})
                         : (std::map<std::string, int>{}));
        EXPECT_EQ(exists(work + "/out_1.dxf"), placed);
    }
}

// The job of a case file of tests/data/batch with the changes asked for,
// written into folder.
std::string write_case(const std::string& folder, const char* name,
                       const std::function<void(pugi::xml_node)>& change)
{
    pugi::xml_document document;
    const std::string source = std::string(TEST_DATA_DIR) + "/batch/" + name;
    EXPECT_TRUE(document.load_file(source.c_str()));
    change(document.child("data"));
    const std::string path = folder + "/job.xml";
    EXPECT_TRUE(document.save_file(path.c_str()));
    return path;
}

// The length of the second part row set to length.
std::function<void(pugi::xml_node)> second_part_length(double length)
{
    return [length](pugi::xml_node data)
    { data.child("parts").child("row").next_sibling("row").child("length").text().set(length); };
}

// Regression: a worktop 2801 x 600 that may turn, beside doors that fit, on
// boards 2800 x 2070, and a bar piece 7001 long on bars of 7000, were left
// over with only the line that not all pieces were placed. Their rows and
// reason are now written; a worktop exactly as long as the boards and a bar
// piece exactly as long as the bars are cut, with nothing said.
TEST(BatchRun, ARectangularOrBarPartLargerThanEveryBoardOrBarIsNamed)
{
    struct Case
    {
        const char* why;
        const char* project; // in tests/data/batch
        std::function<void(pugi::xml_node)> change;
        std::string error_text;
    };
    const std::string named =
        "Zarnline: " + k_not_all_placed + "\nPIECES row # 2: This part is larger than every sheet\n";
    const std::vector<Case> cases = {
        {"a worktop a unit longer than the boards", "a_worktop_a_unit_longer_than_the_boards.xml",
         [](pugi::xml_node) {}, named},
        {"a worktop exactly as long as the boards", "a_worktop_a_unit_longer_than_the_boards.xml",
         second_part_length(2800), ""},
        {"a bar piece a unit longer than the bars", "a_bar_piece_a_unit_longer_than_the_bars.xml",
         [](pugi::xml_node) {}, named},
        {"a bar piece exactly as long as the bars", "a_bar_piece_a_unit_longer_than_the_bars.xml",
         second_part_length(7000), ""},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("too_large" + std::to_string(index));
        const std::string home = fresh_test_folder("home_too_large" + std::to_string(index++));
        const std::string job = write_case(work, c.project, c.change);

        const t_program_run run = run_program({job, work + "/out.xml"}, home);

        EXPECT_EQ(run.status, 0) << run.error_text;
        EXPECT_EQ(run.error_text, c.error_text);
        t_written_project written;
        EXPECT_EQ(written.read(work + "/out.xml"), 1);
    }
}

} // namespace
