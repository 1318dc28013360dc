/*
 * Exercises the file, picture and print commands of the manual drawing editor, from DXF and
 * polygon files that are loaded to pictures, DXF files and printouts that come out. A test puts
 * outlines into the editor's list, sets the path that the file prompt will answer, calls the
 * command and then looks at the list, the files written and the boxes recorded. Modal dialogs are
 * answered by scripted steps, and an empty script cancels them. Printing is diverted to a function
 * that only notes the printout, and the closing test paints a printout on a bitmap to measure how
 * it was laid on the page.
 */
#include "zarn2/entry/shape_editor_printout.h"
#include "zarn2/entry/shape_editor_window.h"

#include "geometry/arc.h"
#include "geometry/circle.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/settings/grid_columns.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_settings.h"
#include "project/job/shape_list_entry.h"
#include "project/settings/technical_parameters.h"
#include "texts/init_texts.h"
#include "drawing/drawing.h"
#include "drawing/fit_scale.h"
#include "drawing/shape_drawing.h"
#include "zarn2/print/print_runner.h"
#include "zarn2/render/image_size_window.h"

#include "zarn2/dialog_script.h"
#include "zarn2/print/window_capture.h"
#include "zarn2/rectangle_shape_entry.h"
#include "zarn2/shape_entry/entry_prompt_recorder.h"
#include "tests/support/output_folder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace
{

constexpr int32_t k_zoom_base = 20;

// The DXF files of the Load cases, written by ezdxf in a fixture step that
// CTest runs before the shards; the shards only read them.
wxString dxf_folder()
{
    const wxString folder = SHAPE_DXF_DIR;
    // A failed EXPECT lets the function go on and return the folder. GoogleTest's ASSERT macros
    // leave with a plain return, which a function returning a value cannot use. One file is probed
    // on behalf of the whole set.
    EXPECT_TRUE(wxFileExists(folder + "/square.dxf"))
        << "no DXF files in " << folder << ": ctest writes them first (the test "
        << "zarn2_shape_entry.dxf_files_written_by_ezdxf); to run this program alone, write them with "
        << "tests/zarn2/shape_entry/write_shape_dxf_files.py " << folder;
    return folder;
}

wxString written_path(const wxString& name)
{
    // Only the output folder itself is requested here, not a subfolder contained in name. The
    // cases with "no_such_folder/" depend on that to get a path that cannot be written.
    make_output_folder(SHAPE_OUTPUT_DIR);
    return wxString(SHAPE_OUTPUT_DIR) + "/" + name;
}

class ShapeEditorFilesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        init_texts_english();
        init_interface_layout_defaults(layout, t_grid_columns());
        // The editor works on the fixture's own settings objects through these pointers, which is
        // how the picture test can read the chosen height back from interface.
        editor = new t_manual_draw_shapes_window(nullptr, "Manual Draw", wxPoint(50, 50), wxSize(450, 340),
                                                 wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER,
                                                 {&technical, &layout, &interface, k_zoom_base});
        editor->Show();
        // a logged error goes to stderr, not into a message box that nobody
        // answers
        previous_log = wxLog::SetActiveTarget(new wxLogStderr());
    }
    void TearDown() override
    {
        editor->Destroy();
        // Destroy only queues a top-level window for deletion, and idle processing carries it out.
        // This happens before the log target changes back, so anything logged while the editor
        // goes away still avoids a message box.
        wxTheApp->ProcessIdle();
        // The target taken out here is deleted, whichever it is: the one from SetUp, or the
        // t_error_log that the print test put in its place.
        delete wxLog::SetActiveTarget(previous_log);
    }
    void add_rectangle(double x, double y, double length, double width)
    {
        // This changes the list and nothing else. Tests that make a picture, a preview or a print
        // hide and show the editor afterwards.
        editor->shapes.entries.append(rectangle_entry(x, y, length, width));
    }
    void load(const wxString& path)
    {
        // The answer has to be set before on_load, which takes its path from the prompt during the
        // call.
        t_entry_prompt_recorder::answer() = path;
        editor->on_load();
    }

    t_technical_parameters technical;
    t_interface_layout layout;
    t_interface_settings interface;
    t_manual_draw_shapes_window* editor = nullptr;
    // Its messages and its answer are static, so they carry over from one case to the next until a
    // test clears or replaces them.
    t_entry_prompt_recorder prompts;
    wxLog* previous_log = nullptr;
};

TEST_F(ShapeEditorFilesTest, LoadReplacesTheOutlinesOnlyWithAFileReadWhole)
{
    const wxString dxf = dxf_folder();
    const wxString broken_xml = written_path("broken_polygon.xml");
    // The unnamed stream is destroyed at the end of the statement, so the broken text is on disk
    // before anything loads it.
    std::ofstream(broken_xml.utf8_str().data()) << "<data><polygon><num_vertices>4</num";
    const wxString polygon_xml = written_path("triangle.xml");
    {
        t_polygon triangle(3, 10.0, 0.0);
        ASSERT_TRUE(triangle.save_xml_file(polygon_xml.utf8_str()));
    }
    struct t_case
    {
        const char* why;
        wxString path;
        const char* message; // null: none
        int32_t entries;     // after the load, starting from two
    };
    // The count tells three outcomes apart, since each case starts with two outlines: 2 means they
    // were kept, 1 means the file replaced them, and 3 would mean the file was added to them.
    const std::vector<t_case> cases = {
        {"a truncated DXF says so and keeps the outlines", dxf + "/truncated.dxf", "Error loading file.", 2},
        {"an open contour names the linking distance and keeps the outlines", dxf + "/open_chain.dxf",
         "The polygon is not closed! Try increasing DXF linking distance parameter.", 2},
        {"a broken polygon file says so and keeps the outlines", broken_xml, "Error loading file.", 2},
        {"another extension reads nothing", dxf + "/square.dwg", nullptr, 2},
        {"a DXF in capitals is imported", dxf + "/SQUARE.DXF", nullptr, 1},
        {"a block stretched 2 by 1 is named and the outlines kept", dxf + "/plate_stretched.dxf",
         "A DXF block can be loaded only when it is inserted at the same positive scale in x and y. Block: "
         "PLATE",
         2},
        {"inserts copying more than a million entities name their block and keep the outlines",
         dxf + "/too_many_inserted.dxf",
         "This DXF file cannot be loaded: its block inserts make too many entities. Largest number of "
         "entities: 1000000. Block: COMB",
         2},
        {"blocks inserting each other are named and the outlines kept",
         dxf + "/blocks_inserting_each_other.dxf",
         "A DXF block can be loaded only when it does not insert itself, directly or through other blocks, "
         "and its blocks nest at most 16 levels deep. Block: RING",
         2},
        {"a polygon file gives one outline", polygon_xml, nullptr, 1},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The list is rebuilt for each case because a successful load leaves it with the outlines
        // of the file.
        editor->shapes.clear();
        add_rectangle(0, 0, 5, 5);
        add_rectangle(10, 0, 5, 5);
        t_entry_prompt_recorder::messages().clear();
        load(c.path);
        EXPECT_EQ(editor->shapes.entries.count, c.entries);
        if (c.message == nullptr)
        {
            EXPECT_TRUE(t_entry_prompt_recorder::messages().empty());
            continue;
        }
        // Has to stop the test when no box was recorded, since the next lines read element 0.
        ASSERT_EQ(t_entry_prompt_recorder::messages().size(), 1u);
        EXPECT_EQ(t_entry_prompt_recorder::messages()[0].text, c.message);
        EXPECT_EQ(t_entry_prompt_recorder::messages()[0].caption, "Error");
    }
    load(dxf + "/plate_half.dxf");
    ASSERT_EQ(editor->shapes.entries.count, 2) << "the plate and its hole";
    // At scale 0.5 the box of 2.5 by 1 stands for a plate of 5 by 2 in the block.
    EXPECT_NEAR(editor->shapes.box.L, 2.5, 1e-9) << "a block inserted at scale 0.5 comes in at half its size";
    EXPECT_NEAR(editor->shapes.box.W, 1, 1e-9);
    t_entry_prompt_recorder::messages().clear();
    load(dxf + "/hole_in_a_mirrored_frame.dxf");
    ASSERT_EQ(editor->shapes.entries.count, 2);
    // The editor's box spans both outlines, so a hole placed outside the plate would stretch it
    // beyond 40.
    EXPECT_NEAR(editor->shapes.box.L, 40, 1e-9)
        << "a hole drawn in a mirrored frame lies inside the plate, not at the mirror of its place";
    EXPECT_TRUE(t_entry_prompt_recorder::messages().empty());
    load(dxf + "/square.dxf");
    ASSERT_EQ(editor->shapes.entries.count, 1);
    EXPECT_NEAR(editor->shapes.box.L, 40, 1e-9);
    EXPECT_NEAR(editor->shapes.box.W, 20, 1e-9);
    // The fitted drawing starts 10 pixels from the left, the same margin that the saved pictures
    // show.
    EXPECT_EQ(editor->get_offset_x(), 10) << "the loaded drawing is fitted";
}

// Ellipses and splines the import does not take used to vanish without a
// word: a plate lost its elliptical hole and the load looked complete. So do
// entities drawn in a frame tilted to the drawing. An outline left open by
// such an entity advised a longer linking distance, which cannot help.
TEST_F(ShapeEditorFilesTest, LoadNamesTheOutlinesItLeftOut)
{
    const wxString dxf = dxf_folder();
    // The common start of the box; each case appends the kinds with their counts, such as "SPLINE
    // (2)".
    const wxString left_out = "Some entities of this DXF file draw outlines that cannot be loaded, and they "
                              "were left out. Entities "
                              "left out: ";
    struct t_case
    {
        const char* why;
        const char* file;
        int32_t entries;
        // The boxes in the order they must appear. An open contour is reported before the list of
        // what was left out.
        std::vector<t_entry_prompt_recorder::t_message> messages;
    };
    // Leaving entities out does not make a load fail: the ellipse on its own replaces the two
    // starting outlines with none, under an Info box. An open contour does fail, gives an Error
    // box and keeps the two.
    const std::vector<t_case> cases = {
        {"a plate whose hole is an ellipse loads as the bare plate",
         "elliptical_hole.dxf",
         1,
         {{left_out + "ELLIPSE (1)", "Info"}}},
        {"a drawing of one ellipse loads nothing",
         "ellipse_alone.dxf",
         0,
         {{left_out + "ELLIPSE (1)", "Info"}}},
        {"a rectangle with two splines of flags 8 loads as the rectangle",
         "rectangle_with_splines.dxf",
         1,
         {{left_out + "SPLINE (2)", "Info"}}},
        {"lines left open by a spline side: the open contour first, then what was left out",
         "three_sides_and_splines.dxf",
         2,
         {{"The polygon is not closed! Try increasing DXF linking distance parameter.", "Error"},
          {left_out + "SPLINE (2)", "Info"}}},
        {"a plate open where its corner arc, drawn across the drawing's plane, was left out: the open "
         "outline's box names the arc instead of advising a longer linking distance, and no second box "
         "repeats it",
         "corner_arc_across_the_plane.dxf",
         2,
         {{"The polygon is not closed: it is drawn with entities of this DXF file that cannot be loaded, and "
           "they were left out. Entities left out: ARC drawn in a plane tilted to the drawing (1)",
           "Error"}}},
        {"a corner that misses by more than the linking distance, such an arc elsewhere: the advice, then "
         "what was left out",
         "corner_gap_beside_an_arc_across_the_plane.dxf",
         2,
         {{"The polygon is not closed! Try increasing DXF linking distance parameter.", "Error"},
          {left_out + "ARC drawn in a plane tilted to the drawing (1)", "Info"}}},
        {"lines, arcs, circles, polylines and a text leave nothing out",
         "lines_arcs_circles_polylines.dxf",
         4,
         {}},
        {"a circle and an insert drawn across the drawing's plane are named by kind, after the ellipse",
         "holes_in_tilted_frames.dxf",
         2,
         {{left_out +
               "ELLIPSE (1), CIRCLE drawn in a plane tilted to the drawing (1), INSERT drawn in a plane "
               "tilted to the drawing (1)",
           "Info"}}},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        editor->shapes.clear();
        add_rectangle(0, 0, 5, 5);
        add_rectangle(10, 0, 5, 5);
        t_entry_prompt_recorder::messages().clear();
        load(dxf + "/" + c.file);
        EXPECT_EQ(editor->shapes.entries.count, c.entries);
        const std::vector<t_entry_prompt_recorder::t_message>& shown = t_entry_prompt_recorder::messages();
        // Equal sizes are required before the loop, which uses one index for both lists.
        ASSERT_EQ(shown.size(), c.messages.size());
        for (size_t i = 0; i < shown.size(); ++i)
        {
            EXPECT_EQ(shown[i].text, c.messages[i].text);
            EXPECT_EQ(shown[i].caption, c.messages[i].caption);
        }
    }
}

// A drawing of one line in a block, inserted as an array of 1001 columns
// and 1000 rows: one insert past a million copies. Block names come from the
// file as bytes: UTF-8, a Windows code page, or malformed.
std::string array_past_a_million(const std::string& block)
{
    // DXF text is a sequence of group codes, each followed by its value on the next line. The
    // block name appears twice, in the BLOCK and in the INSERT, and both must have the same bytes
    // for the insert to find its block. In the INSERT, codes 70 and 71 give 1001 columns and 1000
    // rows, so a single LINE becomes 1,001,000 entities against a limit of 1,000,000.
    return "0\nSECTION\n2\nBLOCKS\n"
           "0\nBLOCK\n8\n0\n2\n" +
           block +
           "\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n"
           "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n0.5\n21\n0.0\n31\n0.0\n"
           "0\nENDBLK\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n"
           "0\nINSERT\n8\n0\n2\n" +
           block +
           "\n10\n0.0\n20\n0.0\n30\n0.0\n70\n1001\n71\n1000\n44\n1.0\n45\n1.0\n"
           "0\nENDSEC\n0\nEOF\n";
}

// The box of a drawing whose inserts copy too many entities named no block.
// A name whose bytes are not UTF-8 is read as Windows-1252, as every text of
// a file is: a character past U+10FFFF or a surrogate, which wxString takes
// from UTF-8 as characters no later conversion accepts, must not reach the
// box as such.
TEST_F(ShapeEditorFilesTest, TooManyInsertedEntitiesNameTheBlockInAnyEncoding)
{
    const wxString refusal =
        "This DXF file cannot be loaded: its block inserts make too many entities. Largest "
        "number of entities: 1000000. Block: ";
    struct t_case
    {
        const char* why;
        std::string block; // the name's bytes in the file
        wxString shown;
    };
    // One malformed sequence makes the whole name be read byte by byte. ED B0 B0 would decode to
    // the surrogate U+DC30, so it is shown as U+00ED, U+00B0, U+00B0, which the expected text
    // spells C3 AD C2 B0 C2 B0. When adding a case, keep hexadecimal digits from directly
    // following an escape such as \xA0, because C++ would take them as part of it.
    const std::vector<t_case> cases = {
        {"a plain name", "COMB", "COMB"},
        {"a name in UTF-8", "K\xC3\xA4mme", wxString::FromUTF8("K\xC3\xA4mme")},
        {"a name in a Windows code page", "K\xE4mme", wxString::FromUTF8("K\xC3\xA4mme")},
        {"a name in a Windows code page with a character of its own", "\x80-K\xE4mme",
         wxString::FromUTF8("\xE2\x82\xAC-K\xC3\xA4mme")},
        {"a sequence past U+10FFFF", "A\xF4\xA0\xA0\xA0Z",
         wxString::FromUTF8("A\xC3\xB4\xC2\xA0\xC2\xA0\xC2\xA0Z")},
        {"a surrogate written as UTF-8", "A\xED\xB0\xB0Z", wxString::FromUTF8("A\xC3\xAD\xC2\xB0\xC2\xB0Z")},
        {"an overlong form", "A\xC1\xBFZ", wxString::FromUTF8("A\xC3\x81\xC2\xBFZ")},
        {"a sequence cut short", "A\xE2\xA0Z", wxString::FromUTF8("A\xC3\xA2\xC2\xA0Z")},
    };
    // The number gives each case its own file, so the raw bytes of the block name stay out of the
    // file name.
    int index = 0;
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const wxString path = written_path(wxString::Format("array_past_a_million_%d.dxf", index++));
        // Binary mode keeps line ends from being translated, so the file holds exactly the bytes
        // of the string. The unnamed stream closes at the end of the statement, before the load.
        std::ofstream(path.utf8_str().data(), std::ios::binary) << array_past_a_million(c.block);
        editor->shapes.clear();
        add_rectangle(0, 0, 5, 5);
        t_entry_prompt_recorder::messages().clear();
        load(path);
        EXPECT_EQ(editor->shapes.entries.count, 1) << "the outline shown stays";
        ASSERT_EQ(t_entry_prompt_recorder::messages().size(), 1u);
        const wxString& text = t_entry_prompt_recorder::messages()[0].text;
        EXPECT_EQ(text, refusal + c.shown);
        // FromUTF8 gives an empty string for invalid bytes, so a text with characters that do not
        // survive the conversion would differ from the original here.
        EXPECT_EQ(wxString::FromUTF8(text.utf8_str()), text) << "the box's text converts to UTF-8 and back";
        EXPECT_EQ(t_entry_prompt_recorder::messages()[0].caption, "Error");
    }
}

TEST_F(ShapeEditorFilesTest, PicturesTakeTheChosenHeightAndAKnownFormat)
{
    add_rectangle(0, 0, 100, 40);
    // as a caller does: the list filled, then the editor shown
    editor->Hide();
    editor->Show();
    struct t_case
    {
        const char* why;
        const char* name;
        bool written;
    };
    const std::vector<t_case> cases = {
        {"png", "picture.png", true},
        {"jpeg", "picture.jpeg", true},
        {"an extension in capitals", "picture_caps.JPEG", true},
        {"jpg is not offered, and saying nothing would hide it", "picture.jpg", false},
        {"a folder that does not exist", "no_such_folder/picture.png", false},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const wxString path = written_path(c.name);
        // A picture from an earlier run would make the existence checks below meaningless.
        if (wxFileExists(path))
            wxRemoveFile(path);
        t_entry_prompt_recorder::messages().clear();
        t_entry_prompt_recorder::answer() = path;
        t_dialog_script script({[](wxDialog* shown)
                                {
                                    // Both names are the defaults wxWidgets gives: the height
                                    // field is found under "text", and ChangeValue sets it without
                                    // sending a text event.
                                    wxTextCtrl* height = dynamic_cast<wxTextCtrl*>(shown->FindWindow("text"));
                                    ASSERT_NE(height, nullptr);
                                    height->ChangeValue("220");
                                    press_button(shown, wxID_OK);
                                }});
        editor->on_save_picture();
        EXPECT_EQ(script.shown, 1);
        // Checked before the cases part, so the height is also kept when the picture could not be
        // written.
        EXPECT_EQ(interface.image_size_to_file, 220) << "the height is kept for the next picture";
        if (!c.written)
        {
            EXPECT_FALSE(wxFileExists(path));
            ASSERT_EQ(t_entry_prompt_recorder::messages().size(), 1u);
            EXPECT_EQ(t_entry_prompt_recorder::messages()[0].text, "Cannot save the file");
            EXPECT_EQ(t_entry_prompt_recorder::messages()[0].caption, "Error");
            continue;
        }
        EXPECT_TRUE(t_entry_prompt_recorder::messages().empty());
        ASSERT_TRUE(wxFileExists(path));
        wxImage picture;
        // With wxBITMAP_TYPE_ANY the format is detected from the file's contents, so the file must
        // really be a readable picture whatever its extension is.
        ASSERT_TRUE(picture.LoadFile(path, wxBITMAP_TYPE_ANY));
        // scale (220 - 20) / 40 = 5: 100 units are 500 pixels, and the margins
        EXPECT_EQ(picture.GetHeight(), 220);
        // The width follows from the height: 100 units at 5 pixels each, plus 10 pixels of margin
        // on both sides, make 520.
        EXPECT_EQ(picture.GetWidth(), 520);
        // the outline's left edge on the margin, nothing left of it
        EXPECT_LT(picture.GetRed(10, 110), 128);
        EXPECT_GT(picture.GetRed(4, 110), 128);
    }

    // the size dialog cancelled: nothing is asked or written
    t_entry_prompt_recorder::messages().clear();
    // A usable path stands ready, so a file would appear if the command went on after the size
    // dialog was cancelled.
    t_entry_prompt_recorder::answer() = written_path("cancelled.png");
    {
        t_dialog_script script({});
        editor->on_save_picture();
        EXPECT_EQ(script.shown, 1);
    }
    EXPECT_FALSE(wxFileExists(written_path("cancelled.png")));
    EXPECT_TRUE(t_entry_prompt_recorder::messages().empty());
}

TEST_F(ShapeEditorFilesTest, SavedDxfReadsBackAsTheSameOutlines)
{
    // a rectangle, a circle and a half disc whose round side is an arc edge
    add_rectangle(0, 0, 30, 10);
    {
        t_shape_list_entry* entry = new t_shape_list_entry();
        entry->shape = new t_shape(new t_circle(60, 5, 5));
        // The boxes are compared after the round trip, so each shape built by hand needs its own
        // worked out first.
        entry->shape->update_bounding_box();
        editor->shapes.entries.append(entry);
    }
    {
        t_polygon* half = new t_polygon(2);
        half->vertices[0].x = 80;
        half->vertices[1].x = 100;
        // Edge 1 leaves vertex 1 at (100, 0) and closes onto vertex 0 at (80, 0), about (90, 0)
        // with radius 10. Edge 0 stays straight, which makes the half disc.
        half->arcs[1] =
            t_arc::from_points_radius(0, t_point(90, 0), t_point(100, 0), t_point(80, 0), 0, 10, 1e-6);
        half->update_bounding_box();
        t_shape_list_entry* entry = new t_shape_list_entry();
        entry->shape = new t_shape(half);
        entry->shape->update_bounding_box();
        editor->shapes.entries.append(entry);
    }
    std::vector<t_bounding_box> saved;
    // Copies of the boxes are taken now, because the load below replaces the entries they belong
    // to.
    for (int32_t i = 0; i < editor->shapes.entries.count; ++i)
        saved.push_back(static_cast<t_shape_list_entry*>(editor->shapes.entries.item_at(i))->shape->box);
    // Both vertices lie on one horizontal line, so a height of 10 can only come from the arc's
    // radius.
    ASSERT_NEAR(saved[2].W, 10, 1e-9) << "the arc edge bulges the half disc";

    const wxString path = written_path("outlines.dxf");
    if (wxFileExists(path))
        wxRemoveFile(path);
    t_entry_prompt_recorder::answer() = path;
    editor->save_dxf();
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_TRUE(t_entry_prompt_recorder::messages().empty());

    load(path);
    ASSERT_EQ(editor->shapes.entries.count, 3) << "three loose outlines, no holes";
    // The order in which outlines come back is not assumed. Each loaded box ticks off the saved
    // box with the same corner and size, and a saved box left unticked is an outline lost or
    // changed.
    std::vector<bool> matched(saved.size(), false);
    for (int32_t i = 0; i < editor->shapes.entries.count; ++i)
    {
        const t_bounding_box& got =
            static_cast<t_shape_list_entry*>(editor->shapes.entries.item_at(i))->shape->box;
        for (size_t k = 0; k < saved.size(); ++k)
            if (!matched[k] && std::fabs(got.min.x - saved[k].min.x) < 1e-6 &&
                std::fabs(got.min.y - saved[k].min.y) < 1e-6 && std::fabs(got.L - saved[k].L) < 1e-6 &&
                std::fabs(got.W - saved[k].W) < 1e-6)
                matched[k] = true;
    }
    for (size_t k = 0; k < saved.size(); ++k)
        EXPECT_TRUE(matched[k]) << "outline " << k << " comes back with its box";

    // a folder that does not exist: told, nothing written
    const wxString missing = written_path("no_such_folder/outlines.dxf");
    t_entry_prompt_recorder::messages().clear();
    t_entry_prompt_recorder::answer() = missing;
    editor->save_dxf();
    EXPECT_FALSE(wxFileExists(missing));
    ASSERT_EQ(t_entry_prompt_recorder::messages().size(), 1u);
    EXPECT_EQ(t_entry_prompt_recorder::messages()[0].text, "Cannot create file: " + missing);
    EXPECT_EQ(t_entry_prompt_recorder::messages()[0].caption, "Error");
}

// The preview a frame owns, which the frame keeps to itself.
struct t_preview_of_frame : wxPreviewFrame
{
    static wxPrintPreviewBase* of(wxPreviewFrame* frame)
    {
        // m_printPreview is protected, but a derived class may name it through its own type. The
        // resulting pointer to member belongs to wxPreviewFrame and so works on any such frame,
        // without pretending that the frame is a t_preview_of_frame.
        wxPrintPreviewBase* wxPreviewFrame::*preview = &t_preview_of_frame::m_printPreview;
        return frame->*preview;
    }
};

// Looks through wxWidgets' list of top-level windows for the first preview frame and returns null
// when there is none. "frame" is the default name of a wxFrame.
wxPreviewFrame* open_preview_frame()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetName() == "frame" && dynamic_cast<wxPreviewFrame*>(window) != nullptr)
            return dynamic_cast<wxPreviewFrame*>(window);
    return nullptr;
}

TEST_F(ShapeEditorFilesTest, PreviewAsksTheDirectionAndOpensItsFrame)
{
    // nothing to print: not even the direction is asked
    {
        t_dialog_script script({});
        editor->on_print_preview_image_clicked();
        // With an empty list the command returns before any dialog; the count would be 1 if the
        // direction had been asked.
        EXPECT_EQ(script.shown, 0);
    }
    add_rectangle(0, 0, 100, 40);
    editor->Hide();
    editor->Show();
    {
        t_dialog_script script({});
        editor->on_print_preview_image_clicked();
        EXPECT_EQ(script.shown, 1);
        EXPECT_EQ(open_preview_frame(), nullptr) << "the direction cancelled, nothing previewed";
    }
    t_dialog_script script({[](wxDialog* shown)
                            {
                                wxRadioBox* box = dynamic_cast<wxRadioBox*>(shown->FindWindow("radioBox"));
                                ASSERT_NE(box, nullptr);
                                // Picks the second choice before OK, so the dialog is answered
                                // with a selection set by the test.
                                box->SetSelection(1);
                                press_button(shown, wxID_OK);
                            }});
    editor->on_print_preview_image_clicked();
    ASSERT_EQ(script.shown, 1);
    wxPreviewFrame* frame = open_preview_frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Print Preview");
    EXPECT_EQ(frame->GetParent(), editor);
    EXPECT_FALSE(editor->IsEnabled()) << "application-modal";
    wxPrintPreviewBase* preview = t_preview_of_frame::of(frame);
    ASSERT_NE(preview, nullptr);
    // A preview holds two printouts, one painted on the screen and one for the Print button, and
    // both have to be the editor's own kind.
    EXPECT_NE(dynamic_cast<t_printout_cad*>(preview->GetPrintout()), nullptr);
    EXPECT_NE(dynamic_cast<t_printout_cad*>(preview->GetPrintoutForPrinting()), nullptr);
    EXPECT_EQ(preview->GetPrintout()->GetTitle(), "My printout");
    const wxImage picture = capture_window(frame, "shape_editor_preview");
    EXPECT_GT(colour_count(picture), 4u) << "the preview's tools and page, not a blank area";
    EXPECT_EQ(preview->GetMaxPage(), 1);
    frame->Close(true);
    // Closing leaves the frame's deletion to idle processing. It is run here so that the frame is
    // gone and the editor enabled again before TearDown destroys the editor.
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(editor->IsEnabled());
}

// The print command's printouts, handed here instead of to a printer.
std::vector<wxString> g_printed_titles;
// What print_nowhere reports back. It is a global, like the list of titles, because the test and
// the print function have no other way to reach each other.
wxPrinterError g_printer_answer = wxPRINTER_NO_ERROR;

wxPrinterError print_nowhere(wxWindow*, wxPrintout& printout, wxPrintDialogData&)
{
    // A printout of another kind is not noted, so the title check in the test also checks the
    // type. No page is drawn.
    if (dynamic_cast<t_printout_cad*>(&printout) != nullptr)
        g_printed_titles.push_back(printout.GetTitle());
    return g_printer_answer;
}

// Keeps the errors logged.
class t_error_log : public wxLog
{
  public:
    std::vector<wxString> errors;

  protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        // Only records of exactly the error level are kept. The base class is not called, so
        // nothing is written anywhere else either.
        if (level == wxLOG_Error)
            errors.push_back(text);
    }
};

TEST_F(ShapeEditorFilesTest, PrintTellsOnlyAPrinterError)
{
    add_rectangle(0, 0, 100, 40);
    editor->Hide();
    editor->Show();
    // The pointer is kept for reading the errors, while deletion is left to TearDown, which
    // deletes whatever target is active. The target set in SetUp is deleted here, as it is being
    // replaced.
    t_error_log* log = new t_error_log();
    delete wxLog::SetActiveTarget(log);
    // The former function is kept and put back at the end; otherwise later tests in the same
    // program would also print to print_nowhere.
    const t_print_function previous = set_print_function(print_nowhere);
    struct t_case
    {
        const char* why;
        wxPrinterError answer;
        std::vector<wxString> errors;
    };
    const std::vector<t_case> cases = {
        {"printed", wxPRINTER_NO_ERROR, {}},
        {"a cancel by the user is no error", wxPRINTER_CANCELLED, {}},
        {"a printer error is told",
         wxPRINTER_ERROR,
         {"There was a problem printing. Perhaps your current printer is not set correctly?"}},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        log->errors.clear();
        g_printed_titles.clear();
        g_printer_answer = c.answer;
        t_dialog_script script({[](wxDialog* shown) { press_button(shown, wxID_OK); }});
        editor->OnPrintImageClicked();
        EXPECT_EQ(script.shown, 1) << "the direction is asked";
        // Exactly one printout per command, even when the printer then reports a cancel or an
        // error.
        EXPECT_EQ(g_printed_titles, std::vector<wxString>{"Print"});
        // Makes the log pass on anything it still holds back before the lists are compared.
        wxLog::FlushActive();
        EXPECT_EQ(log->errors, c.errors);
    }
    g_printed_titles.clear();
    {
        t_dialog_script script({});
        editor->OnPrintImageClicked();
    }
    EXPECT_TRUE(g_printed_titles.empty()) << "the direction cancelled, nothing printed";
    set_print_function(previous);
}

// The printed page of a drawing of one rectangle, painted on a page-sized
// picture; the box of its dark pixels tells how it was laid.
struct t_printed_box
{
    // All four stay 0 when the page has no dark pixel.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Takes a rectangle from shape list to drawing to printout, and then measures the painted page.
// The calls on the printout do what the print framework would otherwise do: hand over the context,
// the resolutions and the page size before asking for page 1.
t_printed_box print_on_page(int32_t direction, double length, double width, int page_w, int page_h)
{
    t_shape_list list;
    t_polygon* outline = new t_polygon();
    // The box is filled in first because the rectangle's corners are taken from it; its lower
    // corner is the origin.
    outline->box = t_bounding_box(length, width, 0, 0, length, width);
    outline->set_rectangle_from_box(outline->box);
    t_shape_list_entry* entry = new t_shape_list_entry();
    entry->shape = new t_shape(outline);
    list.entries.append(entry);
    // The printout only gets a pointer to the drawing, so the drawing is declared before it and
    // destroyed after it.
    t_drawing drawing;
    build_shape_list_drawing(list, drawing);

    wxBitmap page(page_w, page_h, 24);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    t_printout_cad printout("Print", direction, &drawing, t_interface_settings().font_print);
    printout.SetDC(&dc);
    printout.SetPPIScreen(96, 96);
    // as in a preview: the printer setting is not the page's resolution
    printout.SetPPIPrinter(600, 600);
    printout.SetPageSizePixels(page_w, page_h);
    EXPECT_TRUE(printout.OnPrintPage(1));
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    // The bitmap is released from the context before its pixels are read, since wxWidgets does not
    // let a selected bitmap be used freely elsewhere.
    dc.SelectObject(wxNullBitmap);
    const wxImage picture = page.ConvertToImage();
    // The limits start the wrong way round, so the first dark pixel sets all four, and max_x stays
    // -1 if there is none.
    int min_x = page_w, min_y = page_h, max_x = -1, max_y = -1;
    for (int y = 0; y < page_h; ++y)
        for (int x = 0; x < page_w; ++x)
            if (picture.GetRed(x, y) < 128)
            {
                min_x = std::min(min_x, x);
                max_x = std::max(max_x, x);
                min_y = std::min(min_y, y);
                max_y = std::max(max_y, y);
            }
    t_printed_box box;
    if (max_x >= 0)
    {
        box.left = min_x;
        box.top = min_y;
        // The distance between the outermost dark columns, not their number: dark pixels from 10
        // to 20 give 10.
        box.width = max_x - min_x;
        box.height = max_y - min_y;
    }
    return box;
}

TEST(ShapeEditorPrintout, DirectionDecidesWhetherThePageIsTurned)
{
    struct t_case
    {
        const char* why;
        int32_t direction;
        double length;
        double width;
        bool turned;
    };
    // Leaving margins aside, a 200 by 50 outline on the 300 by 600 page can be scaled by 300 / 200
    // = 1.5 as it is, but by 600 / 200 = 3 when turned, so automatic turns it. For 50 by 200 the
    // figures are the other way round and it stays.
    const std::vector<t_case> cases = {
        {"as it is keeps a wide outline across a tall page", 0, 200, 50, false},
        {"rotated turns it", 1, 200, 50, true},
        {"automatic turns a wide outline on a tall page, where it comes out larger", 2, 200, 50, true},
        {"automatic keeps a tall outline on a tall page", 2, 50, 200, false},
        {"rotated turns even a tall outline", 1, 50, 200, true},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const t_printed_box box = print_on_page(c.direction, c.length, c.width, 300, 600);
        ASSERT_GT(box.width, 0) << "something was printed";
        const bool drawn_wide = box.width > box.height;
        const bool outline_wide = c.length > c.width;
        // Turning swaps the long side. A 200 by 50 outline printed taller than wide makes the two
        // flags differ, and that counts as turned.
        EXPECT_EQ(drawn_wide != outline_wide, c.turned);
        // fitted inside a margin of one line of the print font + 10 pixels,
        // at the page's own resolution
        EXPECT_LT(std::min(box.left, box.top), 40);
        // One side has to exceed 220 or 520 pixels. A wide outline left as it is can only meet the
        // first, and a turned one is expected to run down the page.
        EXPECT_TRUE(box.width > 300 - 2 * 40 || box.height > 600 - 2 * 40)
            << box.width << " x " << box.height << " fills the page across one side";
    }
}

} // namespace
