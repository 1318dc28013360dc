#include "dxf/written_dxf_readers.h"
#include "geometry/hole_nesting.h"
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

// A part row of the given size, without shape.
void append_part_row(pugi::xml_node parts, double length, double width, int quantity, const char* label)
{
    pugi::xml_node row = parts.append_child("row");
    row.append_child("length").text().set(length);
    row.append_child("width").text().set(width);
    row.append_child("quantity").text().set(quantity);
    row.append_child("label").text().set(label);
    row.append_child("material");
    row.append_child("allow_rotation").text().set(1);
    row.append_child("rotation_step").text().set(90);
    row.append_child("use_it").text().set(1);
}

// The plate of the file, a 220 x 160 part whose 140 x 100 cut-out holds a
// disc of radius 20, with the changes asked for, written into folder.
std::string write_variant(const std::string& folder, const std::function<void(pugi::xml_node)>& change)
{
    pugi::xml_document document;
    const std::string source = std::string(TEST_DATA_DIR) + "/batch/plate_with_a_disc_inside_its_cut_out.xml";
    EXPECT_TRUE(document.load_file(source.c_str()));
    change(document.child("data"));
    const std::string path = folder + "/job.xml";
    EXPECT_TRUE(document.save_file(path.c_str()));
    return path;
}

void set_nesting(pugi::xml_node data, int part_in_part, double cutter, int cutter_type)
{
    pugi::xml_node nesting = data.child("technical_parameters").child("true_shape");
    nesting.child("allow_part_in_part").text().set(part_in_part);
    nesting.child("cutter_diameter").text().set(cutter);
    nesting.child("cutter_type").text().set(cutter_type);
}

// One 520 x 190 board, room for the two plates side by side and little else,
// and two 40 x 40 squares that then fit only into the cut-outs, beside the discs.
void one_tight_board_and_two_squares(pugi::xml_node data)
{
    pugi::xml_node board = data.child("stock").child("row");
    board.child("length").text().set(520);
    board.child("width").text().set(190);
    board.child("quantity").text().set(1);
    append_part_row(data.child("parts"), 40, 40, 2, "S");
}

// Regression: a plate drawn with a disc inside its cut-out (the shape editor
// makes every outline but the largest a hole, so the disc is a hole in a
// hole) was never nested: 0 of 2 placed on two empty boards, with part in part
// on or off, and the message blamed the stock. Both plates are placed; with
// part in part on squares go into the cut-outs beside the discs. Read back
// from the project written, every outline taken the even-odd way, no piece
// overlaps another or a disc and every piece keeps the cutter distance from
// every outline; each plate keeps its disc inside its cut-out; the drawing
// holds both discs and the picture is written.
TEST(BatchRun, APlateWithADiscInsideItsCutOutIsNestedAsDrawn)
{
    struct Case
    {
        const char* why;
        std::function<void(pugi::xml_node)> change;
        double distance;
        std::map<std::string, int> placed;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"the file as given: part in part on, two boards", [](pugi::xml_node) {}, 0.0, {{"P", 2}}, ""},
        {"part in part off", [](pugi::xml_node d) { set_nesting(d, 0, 0.0, 0); }, 0.0, {{"P", 2}}, ""},
        {"one tight board, part in part on, no cutter",
         [](pugi::xml_node d) { one_tight_board_and_two_squares(d); },
         0.0,
         {{"P", 2}, {"S", 2}},
         ""},
        {"one tight board, part in part on, outlines grown by a cutter of 10",
         [](pugi::xml_node d)
         {
             one_tight_board_and_two_squares(d);
             set_nesting(d, 1, 10.0, 0);
         },
         10.0,
         {{"P", 2}, {"S", 2}},
         ""},
        {"one tight board, part in part on, a cutter of 10 kept by the stamps: the disc grows over the "
         "shrunk cut-out's edge",
         [](pugi::xml_node d)
         {
             one_tight_board_and_two_squares(d);
             set_nesting(d, 1, 10.0, 1);
         },
         10.0,
         {{"P", 2}, {"S", 2}},
         ""},
        {"one tight board, part in part off: the squares are left over",
         [](pugi::xml_node d)
         {
             one_tight_board_and_two_squares(d);
             set_nesting(d, 0, 10.0, 0);
         },
         10.0,
         {{"P", 2}},
         k_not_all_placed},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("work" + std::to_string(index));
        const std::string home = fresh_test_folder("home" + std::to_string(index++));
        const std::string job = write_variant(work, c.change);

        const t_program_run run =
            run_program({job, work + "/out.xml", work + "/out.dxf", work + "/out.png"}, home);

        EXPECT_EQ(run.status, 0) << run.error_text;
        EXPECT_EQ(run.error_text, c.message.empty() ? "" : "Zarnline: " + c.message + "\n");
        t_written_project written;
        ASSERT_EQ(written.read(work + "/out.xml"), 1);
        EXPECT_EQ(placed_nest_pieces_by_label(written, c.distance), c.placed);

        int plates = 0;
        int discs_drawn = 0;
        int sheet_number = 1;
        for (const t_list_node* node = written.nests.head; node != nullptr; node = node->next, ++sheet_number)
        {
            const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
            for (int32_t p = 0; p < sheet.num_pieces; ++p)
            {
                const t_nest_part& piece = sheet.pieces[p];
                if (std::string(piece.label.text) != "P")
                    continue;
                ++plates;
                ASSERT_EQ(piece.num_holes, 2);
                ASSERT_NE(piece.holes[1].shape.circle, nullptr);
                EXPECT_NEAR(piece.holes[1].shape.circle->radius, 20.0, 1e-6);
                int32_t parents[2] = {9, 9};
                EXPECT_TRUE(find_hole_parents(piece.holes, 2, 1e-6, parents));
                EXPECT_EQ(parents[1], 0) << "the disc stands in the cut-out";
            }
            const DxflibSummary drawing =
                read_with_dxflib(work + "/out_" + std::to_string(sheet_number) + ".dxf");
            EXPECT_TRUE(drawing.read);
            for (const std::string& entity : drawing.entities)
                if (entity.rfind("circle:", 0) == 0 && entity.find("r=20.000000") != std::string::npos)
                    ++discs_drawn;
            EXPECT_TRUE(exists(work + "/out_" + std::to_string(sheet_number) + ".png"));
        }
        EXPECT_GT(plates, 0);
        EXPECT_EQ(discs_drawn, plates) << "each plate's disc drawn";
    }
}

// A part the engine still cannot take is named on standard error with its
// row and why, after the window's words: one larger than every board, and a
// plate whose disc reaches out of its cut-out. The other parts are placed.
TEST(BatchRun, APartTheNestingCannotTakeIsNamedWithItsRowAndWhy)
{
    const std::string work = fresh_test_folder("work");
    const std::string home = fresh_test_folder("home");
    const std::string job = write_variant(
        work,
        [](pugi::xml_node data)
        {
            one_tight_board_and_two_squares(data);
            pugi::xml_node parts = data.child("parts");
            append_part_row(parts, 600, 100, 1, "L");
            pugi::xml_node bad = parts.append_copy(parts.child("row"));
            bad.child("label").text().set("X");
            bad.child("quantity").text().set(1);
            bad.child("shape").child("holes").last_child().child("circle").child("center_x").text().set(170);
        });

    const t_program_run run = run_program({job, work + "/out.xml"}, home);

    EXPECT_EQ(run.status, 0) << run.error_text;
    EXPECT_EQ(run.error_text, "Zarnline: " + k_not_all_placed +
                                  "\nPIECES row # 3: This part is larger than every sheet"
                                  "\nPIECES row # 4: " +
                                  k_not_cut_as_drawn + "\n");
    t_written_project written;
    ASSERT_EQ(written.read(work + "/out.xml"), 1);
    EXPECT_EQ(placed_nest_pieces_by_label(written), (std::map<std::string, int>{{"P", 2}, {"S", 2}}));
}

} // namespace
