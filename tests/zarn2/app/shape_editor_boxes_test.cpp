#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/job/shape_list_entry.h"
#include "texts/set_language_by_name.h"
#include "texts/ui_text_table.h"
#include "zarn2/entry/shape_editor_window.h"
#include "drawing/layout_display_state.h"

#include "every_language.h"
#include "message_boxes_on_screen.h"
#include "window_fixture.h"
#include "zarn2/rectangle_shape_entry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{

// The shape editor's frame, as its openers make it: it can be resized.
constexpr long k_shape_editor_style =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxMAXIMIZE_BOX;

// A drawing whose one block, a 100 by 50 outline, is inserted stretched 2 by
// 1: the Load refuses it and names the block.
const char* const k_stretched_block_dxf =
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n8\n0\n2\nPLATE\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n"
    "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n"
    "10\n0.0\n20\n0.0\n10\n100.0\n20\n0.0\n"
    "10\n100.0\n20\n50.0\n10\n0.0\n20\n50.0\n"
    "0\nENDBLK\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nINSERT\n8\n0\n2\nPLATE\n10\n0.0\n20\n0.0\n30\n0.0\n41\n2.0\n42\n1.0\n"
    "0\nENDSEC\n0\nEOF\n";

// A plate of 40 by 20 with a circle drawn in a plane leaning from the
// drawing's and an arc in one standing across it: the Load keeps the plate
// and names the two kinds it left out.
const char* const k_tilted_entities_dxf =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n"
    "10\n0.0\n20\n0.0\n10\n40.0\n20\n0.0\n"
    "10\n40.0\n20\n20.0\n10\n0.0\n20\n20.0\n"
    "0\nCIRCLE\n8\n0\n10\n10.0\n20\n10.0\n30\n0.0\n40\n4.0\n210\n0.6\n220\n0.0\n230\n0.8\n"
    "0\nARC\n8\n0\n10\n30.0\n20\n10.0\n30\n0.0\n40\n3.0\n50\n0.0\n51\n90.0\n"
    "210\n0.0\n220\n1.0\n230\n0.0\n"
    "0\nENDSEC\n0\nEOF\n";

// A 100 x 60 plate of lines whose rounded corner is an arc written in a frame
// standing across the drawing's plane: the outline stays open where the arc
// was left out, and the Load names the arc.
const char* const k_corner_arc_left_out_dxf =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n100.0\n21\n0.0\n31\n0.0\n"
    "0\nLINE\n8\n0\n10\n100.0\n20\n0.0\n30\n0.0\n11\n100.0\n21\n50.0\n31\n0.0\n"
    "0\nLINE\n8\n0\n10\n90.0\n20\n60.0\n30\n0.0\n11\n0.0\n21\n60.0\n31\n0.0\n"
    "0\nLINE\n8\n0\n10\n0.0\n20\n60.0\n30\n0.0\n11\n0.0\n21\n0.0\n31\n0.0\n"
    "0\nARC\n8\n0\n10\n90.0\n20\n50.0\n30\n0.0\n40\n10.0\n50\n0.0\n51\n90.0\n"
    "210\n0.0\n220\n1.0\n230\n0.0\n"
    "0\nENDSEC\n0\nEOF\n";

// A plate of 40 by 20 beside a block whose square lies so far out that the
// insert's scale of 20 carries it past the largest number: the Load keeps
// the plate and names the polyline it left out.
const char* const k_block_out_of_range_dxf =
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n8\n0\n2\nFAR\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n"
    "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n"
    "10\n1e307\n20\n1e307\n10\n1.2e307\n20\n1e307\n"
    "10\n1.2e307\n20\n1.2e307\n10\n1e307\n20\n1.2e307\n"
    "0\nENDBLK\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n"
    "10\n0.0\n20\n0.0\n10\n40.0\n20\n0.0\n"
    "10\n40.0\n20\n20.0\n10\n0.0\n20\n20.0\n"
    "0\nINSERT\n8\n0\n2\nFAR\n10\n0.0\n20\n0.0\n30\n0.0\n41\n20.0\n42\n20.0\n"
    "0\nENDSEC\n0\nEOF\n";

// A drawing whose block of one line is inserted as an array of 1001 columns
// and 1000 rows, past a million copies: the Load refuses it and names the
// block.
const char* const k_too_many_inserted_dxf =
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n8\n0\n2\nCOMB\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n"
    "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n0.5\n21\n0.0\n31\n0.0\n"
    "0\nENDBLK\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nINSERT\n8\n0\n2\nCOMB\n10\n0.0\n20\n0.0\n30\n0.0\n70\n1001\n71\n1000\n44\n1.0\n45\n1.0\n"
    "0\nENDSEC\n0\nEOF\n";

class ShapeEditorBoxesTest : public WindowFixture, public ::testing::WithParamInterface<const char*>
{
  protected:
    void TearDown() override
    {
        if (editor != nullptr)
            editor->Destroy();
        editor = nullptr;
        set_language_by_name("English");
        WindowFixture::TearDown();
    }

    void add_rectangle(double x, double y, double length, double width)
    {
        editor->shapes.entries.append(rectangle_entry(x, y, length, width));
    }

    t_manual_draw_shapes_window* editor = nullptr;
};

// The shape editor's refusals, as the user meets them over the editor in the
// language chosen: OK on a drawing of two parts, a Load of a drawing whose
// block is inserted stretched, one whose inserts copy too many entities, a
// Load that leaves out entities drawn in planes tilted to the drawing, one
// that leaves out a polyline a block insert carries out of the range of
// numbers, and one whose outline such an entity leaves open. Each box reads
// the language's text with the values the program adds (the kinds keep their
// DXF names), and is captured to
// captures/shape_editor_<refusal>_<language>_1.png.
TEST_P(ShapeEditorBoxesTest, TheEditorsRefusalsReadInTheLanguage)
{
    const char* language = GetParam();
    // The windows made in the language, as the start-up makes them.
    set_language_by_name(language);
    make_window();
    ASSERT_TRUE(show_painted(window));
    editor = new t_manual_draw_shapes_window(
        window, "Manual Draw", wxPoint(50, 50), wxSize(450, 340), k_shape_editor_style,
        {g_optimizer->parameters, g_interface_layout, &g_interface_store.settings, g_layout_view.zoom_base});
    ASSERT_TRUE(show_painted(editor));

    {
        SCOPED_TRACE("OK on two parts");
        add_rectangle(0, 0, 100, 50);
        add_rectangle(150, 0, 80, 40);
        t_message_boxes_on_screen boxes([this]() { return window; },
                                        std::string("shape_editor_outlines_outside_") + language);
        press_button(editor, wxID_OK);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "Error");
        EXPECT_EQ(boxes.boxes[0].text, wxString::FromUTF8(g_txt_outlines_outside_outer_contour) + ": 1");
        EXPECT_TRUE(boxes.boxes[0].main_window.Contains(boxes.boxes[0].place)) << "over the window";
    }
    {
        SCOPED_TRACE("a block inserted stretched");
        const std::string path = folder + "/stretched.dxf";
        std::ofstream(path, std::ios::binary) << k_stretched_block_dxf;
        t_file_dialog_script dialogs({wxString::FromUTF8(path)});
        t_message_boxes_on_screen boxes([this]() { return window; },
                                        std::string("shape_editor_block_scale_") + language);
        editor->on_load();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "Error");
        EXPECT_EQ(boxes.boxes[0].text, wxString::FromUTF8(g_txt_dxf_block_scale_refused) + ": PLATE");
        EXPECT_TRUE(boxes.boxes[0].main_window.Contains(boxes.boxes[0].place)) << "over the window";
    }
    {
        SCOPED_TRACE("inserts that copy too many entities");
        const std::string path = folder + "/too_many.dxf";
        std::ofstream(path, std::ios::binary) << k_too_many_inserted_dxf;
        t_file_dialog_script dialogs({wxString::FromUTF8(path)});
        t_message_boxes_on_screen boxes([this]() { return window; },
                                        std::string("shape_editor_too_many_inserted_") + language);
        editor->on_load();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "Error");
        const wxString block = wxString::FromUTF8(g_txt_dxf_block);
        EXPECT_EQ(boxes.boxes[0].text,
                  wxString::FromUTF8(g_txt_dxf_too_many_entities) + ": 1000000. " + block + ": COMB");
        EXPECT_TRUE(wxString::FromUTF8(g_txt_dxf_block_scale_refused).EndsWith(block))
            << "the block is called as the language's other refusals call it";
        EXPECT_TRUE(boxes.boxes[0].main_window.Contains(boxes.boxes[0].place)) << "over the window";
    }
    {
        SCOPED_TRACE("a circle and an arc drawn in tilted planes");
        const std::string path = folder + "/tilted.dxf";
        std::ofstream(path, std::ios::binary) << k_tilted_entities_dxf;
        t_file_dialog_script dialogs({wxString::FromUTF8(path)});
        t_message_boxes_on_screen boxes([this]() { return window; },
                                        std::string("shape_editor_tilted_entities_") + language);
        editor->on_load();
        EXPECT_EQ(editor->shapes.entries.count, 1) << "the plate is loaded";
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "Info");
        const wxString tilted = wxString::FromUTF8(g_txt_dxf_in_a_tilted_plane);
        EXPECT_EQ(boxes.boxes[0].text, wxString::FromUTF8(g_txt_dxf_entities_left_out) + ": CIRCLE " +
                                           tilted + " (1), ARC " + tilted + " (1)");
        if (std::string(language) != "English")
        {
            EXPECT_NE(tilted, "drawn in a plane tilted to the drawing") << "the words read in the language";
        }
        EXPECT_TRUE(boxes.boxes[0].main_window.Contains(boxes.boxes[0].place)) << "over the window";
    }
    {
        SCOPED_TRACE("a polyline a block insert carries out of the range of numbers");
        const std::string path = folder + "/out_of_range.dxf";
        std::ofstream(path, std::ios::binary) << k_block_out_of_range_dxf;
        t_file_dialog_script dialogs({wxString::FromUTF8(path)});
        t_message_boxes_on_screen boxes([this]() { return window; },
                                        std::string("shape_editor_out_of_range_") + language);
        editor->on_load();
        EXPECT_EQ(editor->shapes.entries.count, 1) << "the plate is loaded";
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "Info");
        const wxString out_of_range = wxString::FromUTF8(g_txt_dxf_out_of_range);
        EXPECT_EQ(boxes.boxes[0].text,
                  wxString::FromUTF8(g_txt_dxf_entities_left_out) + ": POLYLINE " + out_of_range + " (1)");
        if (std::string(language) != "English")
        {
            EXPECT_NE(out_of_range, "with coordinates out of range") << "the words read in the language";
        }
        EXPECT_TRUE(boxes.boxes[0].main_window.Contains(boxes.boxes[0].place)) << "over the window";
    }
    {
        SCOPED_TRACE("an outline left open where an arc drawn in a tilted plane was left out");
        const std::string path = folder + "/corner_arc.dxf";
        std::ofstream(path, std::ios::binary) << k_corner_arc_left_out_dxf;
        t_file_dialog_script dialogs({wxString::FromUTF8(path)});
        t_message_boxes_on_screen boxes([this]() { return window; },
                                        std::string("shape_editor_outline_open_where_left_out_") + language);
        editor->on_load();
        ASSERT_EQ(boxes.boxes.size(), 1u) << "the arc is named once, in the box of the open outline";
        EXPECT_EQ(boxes.boxes[0].caption, "Error");
        EXPECT_EQ(boxes.boxes[0].text, wxString::FromUTF8(g_txt_polygon_open_where_left_out) + ": ARC " +
                                           wxString::FromUTF8(g_txt_dxf_in_a_tilted_plane) + " (1)");
        EXPECT_TRUE(boxes.boxes[0].main_window.Contains(boxes.boxes[0].place)) << "over the window";
    }
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, ShapeEditorBoxesTest, ::testing::ValuesIn(k_every_language),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

} // namespace
