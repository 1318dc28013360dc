/*
 * Drives a real manual-drawing window and checks what it leaves behind. Outlines mostly enter
 * through scripted dialogs: a script is set up first, then the editor call that opens the dialog
 * runs, and the script fills in the fields and ends it. Mouse input is sent as built events
 * straight to the drawing panel. The tests then read the editor's shape list, selection, zoom
 * step, offsets and button states, and a few also look at captured pixels. The fixture builds a
 * fresh window per test, and adding an outline refits the view, so pixel positions must be worked
 * out after the last add.
 */
#include "zarn2/entry/shape_editor_window.h"

#include "geometry/circle.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "geometry/xml_text.h"
#include "project/settings/grid_columns.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_settings.h"
#include "project/job/shape_list_entry.h"
#include "project/settings/technical_parameters.h"
#include "texts/init_texts.h"
#include "zarn2/entry/outline_parameter_dialogs.h"
#include "zarn2/entry/polygon_vertex_dialog.h"

#include "zarn2/dialog_script.h"
#include "zarn2/print/window_capture.h"
#include "zarn2/shape_entry/entry_prompt_recorder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

constexpr double k_tol = 1e-9;
// The zoom step at which the view scale equals the fitted scale. The scale is fit * step / 20, so
// step 40 draws at twice the fitted size and step 30 at one and a half times.
constexpr int32_t k_zoom_base = 20;

// Fills the shown outline dialog's fields in order and presses OK.
t_dialog_script::t_action fill_and_ok(std::vector<std::string> texts)
{
    // The texts are captured by value because the action runs later, when a dialog appears, and
    // the parameter is gone by then.
    return [texts](wxDialog* shown)
    {
        // The cast also checks that the button opened a parameter dialog and not the vertex table.
        t_outline_parameter_dialog* dialog = dynamic_cast<t_outline_parameter_dialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        // ChangeValue sets the text without sending a text event, so handlers for typing do not
        // run.
        for (size_t i = 0; i < texts.size(); ++i)
            dialog->field_control(i)->ChangeValue(texts[i]);
        // A dialog that accepts its fields is no longer modal after the press. One that refuses
        // them is cancelled, since otherwise the call that opened it would not return and the test
        // would hang.
        press_button(shown, wxID_OK);
        if (shown->IsModal())
            shown->EndModal(wxID_CANCEL);
    };
}

// Returns the corners in stored order as plain pairs, which gtest can compare and print. A circle
// has no polygon and gives an empty list.
std::vector<std::pair<double, double>> vertices_of(const t_shape_list_entry* entry)
{
    std::vector<std::pair<double, double>> out;
    const t_polygon* polygon = entry->shape->polygon;
    for (int32_t i = 0; polygon != nullptr && i < polygon->count; ++i)
        out.push_back({polygon->vertices[i].x, polygon->vertices[i].y});
    return out;
}

class ShapeEditorTest : public ::testing::Test
{
  protected:
    // The texts and layout defaults are filled in before the window is built, so that it is built
    // with them in place.
    void SetUp() override
    {
        init_texts_english();
        init_interface_layout_defaults(layout, t_grid_columns());
        // The window gets the addresses of fixture members, so these must stay alive until it is
        // deleted.
        editor = new t_manual_draw_shapes_window(nullptr, "Manual Draw", wxPoint(50, 50), wxSize(450, 340),
                                                 wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER,
                                                 {&technical, &layout, &interface, k_zoom_base});
        editor->Show();
        // Tests depend on pixel positions and pictures, so they start after the first paint. A
        // failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(wait_until_painted(editor));
    }
    void TearDown() override
    {
        // A test that stops between button down and button up can leave the panel holding the
        // mouse, and wxWidgets requires the capture to be released before the window goes.
        if (editor->GetCapture() != nullptr && editor->drawing_panel()->HasCapture())
            editor->drawing_panel()->ReleaseMouse();
        // Destroy on a top-level window just queues the deletion. The idle pass carries it out
        // now, while the parameters and layout the window was given still exist.
        editor->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Adds one outline the way a user does: the button picks the kind, the texts fill its dialog
    // in field order. The script has to exist before add_outline opens the dialog, and the count
    // proves that exactly one dialog came up.
    void add(const char* button, std::vector<std::string> texts)
    {
        t_dialog_script script({fill_and_ok(std::move(texts))});
        editor->add_outline(editor->button(button));
        EXPECT_EQ(script.shown, 1);
    }
    t_shape_list_entry* entry(int32_t i) const
    {
        return static_cast<t_shape_list_entry*>(editor->shapes.entries.item_at(i));
    }
    // Converts a drawing point to a panel pixel with the offsets and scale of this moment, so a
    // result is stale after a zoom, pan, edit or add. With offset 50 and scale 4, x = -10 gives 50
    // - 40 = 10. y is not flipped: a larger y lies lower on the panel.
    wxPoint pixel_of(double x, double y) const
    {
        return wxPoint(editor->get_offset_x() + static_cast<int>(std::trunc(x * editor->get_view_scale())),
                       editor->get_offset_y() + static_cast<int>(std::trunc(y * editor->get_view_scale())));
    }
    // The handlers run before this returns, so callers can check the editor's state on the next
    // line. The system pointer does not move.
    void mouse(wxEventType type, const wxPoint& at, bool control = false, bool left_down = false,
               int wheel = 0)
    {
        wxMouseEvent event(type);
        event.SetEventObject(editor->drawing_panel());
        event.SetPosition(at);
        event.SetControlDown(control);
        // Marks the button as held during a motion event, which is how wxWidgets tells a drag from
        // a hover.
        event.m_leftDown = left_down;
        event.m_wheelRotation = wheel;
        // With a delta of 120, a rotation of 120 is one wheel notch forward and -120 one notch
        // back.
        event.m_wheelDelta = 120;
        editor->drawing_panel()->GetEventHandler()->ProcessEvent(event);
    }
    // Moves the pointer onto at and clicks there.
    void click(const wxPoint& at, bool control = false)
    {
        // The motion comes first so that the hover state belongs to the clicked point before the
        // press arrives.
        mouse(wxEVT_MOTION, at);
        mouse(wxEVT_LEFT_DOWN, at, control, true);
        mouse(wxEVT_LEFT_UP, at, control, false);
    }
    bool enabled(const char* button) const { return editor->button(button)->IsEnabled(); }

    t_technical_parameters technical;
    t_interface_layout layout;
    t_interface_settings interface;
    t_manual_draw_shapes_window* editor = nullptr;
    t_entry_prompt_recorder prompts;
};

TEST_F(ShapeEditorTest, EachOutlineDialogAddsItsOutline)
{
    struct t_case
    {
        const char* why;
        const char* button;
        std::vector<std::string> texts;
        std::vector<std::pair<double, double>> vertices; // empty: a circle
    };
    // L and J take the full width and height, then the notch's width and height: 60 - 40 = 20 and
    // 100 - 80 = 20 are the thicknesses left. The regular polygon takes corner count, radius and
    // angle; its first corner lies at 90 degrees, (0, 10), and the next at 180 degrees, (-10, 0).
    const std::vector<t_case> cases = {
        {"a rectangle from its minimum corner",
         "Rectangle",
         {"1", "2", "30", "10"},
         {{1, 2}, {31, 2}, {31, 12}, {1, 12}}},
        {"an L with its notch at the far corner",
         "L",
         {"60", "100", "40", "80"},
         {{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 100}, {0, 100}}},
        {"a J is the L mirrored in x",
         "J",
         {"60", "100", "40", "80"},
         {{0, 0}, {-60, 0}, {-60, 20}, {-20, 20}, {-20, 100}, {0, 100}}},
        {"a square as a regular polygon turned by 90 degrees",
         "Regular polygon",
         {"4", "10", "90"},
         {{0, 10}, {-10, 0}, {0, -10}, {10, 0}}},
    };
    EXPECT_FALSE(enabled("Clear"));
    add("Circle", {"5", "6", "7"});
    ASSERT_EQ(editor->shapes.entries.count, 1);
    EXPECT_TRUE(enabled("Clear")) << "the first outline enables Clear";
    const t_circle* circle = entry(0)->shape->circle;
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->centre.x, 5);
    EXPECT_EQ(circle->centre.y, 6);
    EXPECT_EQ(circle->radius, 7);
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The list is not emptied between cases, so the old count is also the index of the new
        // entry.
        const int32_t before = editor->shapes.entries.count;
        add(c.button, c.texts);
        ASSERT_EQ(editor->shapes.entries.count, before + 1);
        const auto got = vertices_of(entry(before));
        // Stops the case on a wrong corner count, as the loop below indexes both lists together.
        ASSERT_EQ(got.size(), c.vertices.size());
        for (size_t i = 0; i < got.size(); ++i)
        {
            // Compared with a tolerance because the turned polygon comes from sines and cosines,
            // which give values such as 6e-17 where the table says 0.
            EXPECT_NEAR(got[i].first, c.vertices[i].first, 1e-9);
            EXPECT_NEAR(got[i].second, c.vertices[i].second, 1e-9);
        }
        EXPECT_EQ(editor->get_zoom_step(), k_zoom_base) << "adding fits with the zoom reset";
    }
}

TEST_F(ShapeEditorTest, TheFittedDrawingKeepsItsMargin)
{
    add("Rectangle", {"0", "0", "100", "50"});
    const wxSize client = editor->drawing_panel()->GetClientSize();
    // A margin of 10 pixels on both sides takes 20 from each dimension, and the smaller ratio wins
    // so that the whole drawing fits. A client area of 420 x 320 gives min(400 / 100, 300 / 50) =
    // 4.
    const double expected = std::min((client.x - 20) / 100.0, (client.y - 20) / 50.0);
    EXPECT_NEAR(editor->get_fit_scale(), expected, 1e-9);
    EXPECT_EQ(editor->get_offset_x(), 10);
    EXPECT_EQ(editor->get_offset_y(), 10);
    // Carries out the pending repaint at once, so that the capture shows the rectangle.
    editor->drawing_panel()->Update();
    const wxImage picture = capture_window(editor->drawing_panel(), "shape_editor_panel");
    // The pixel row through y = 25, half the rectangle's height, crosses the left and right edges
    // well away from the corners. At scale 4 it is row 110.
    const int middle = 10 + static_cast<int>(25 * expected);
    EXPECT_LT(picture.GetRed(10, middle), 128) << "the left edge lies on the margin";
    EXPECT_GT(picture.GetRed(7, middle), 200) << "nothing inside the margin";
    const int right = 10 + static_cast<int>(100 * expected);
    EXPECT_LT(picture.GetRed(right, middle), 128);
    // Three pixels past the edge leaves room for the line's own thickness.
    EXPECT_GT(picture.GetRed(right + 3, middle), 200);
}

TEST_F(ShapeEditorTest, ClicksSelectAndButtonStatesFollow)
{
    add("Circle", {"0", "0", "10"});
    add("Circle", {"100", "0", "10"});
    // The points sit on the circles' lines, at the far left of the first and the far right of the
    // second, because hovering reacts to the outline and not to its inside. The third point is 40
    // units from either circle. All are taken after the second add has refitted the view.
    const wxPoint on_first = pixel_of(-10, 0);
    const wxPoint on_second = pixel_of(110, 0);
    const wxPoint beside = pixel_of(50, 0);
    t_shape_list_entry* first = entry(0);
    t_shape_list_entry* second = entry(1);

    click(on_first);
    ASSERT_EQ(editor->shapes.selection->count, 1) << "the outline under the pointer is selected";
    EXPECT_EQ(editor->shapes.selection->first_item(), first);
    EXPECT_TRUE(enabled("Edit"));
    EXPECT_TRUE(enabled("Delete"));
    // The buttons that add outlines are disabled while something is selected and come back once
    // the selection is empty.
    EXPECT_FALSE(enabled("Circle"));

    click(on_first);
    EXPECT_EQ(editor->shapes.selection->count, 0) << "a plain click on the selected outline deselects it";
    EXPECT_FALSE(enabled("Edit"));
    EXPECT_TRUE(enabled("J"));

    click(on_second);
    click(beside);
    EXPECT_EQ(editor->shapes.selection->count, 0) << "a click beside every outline deselects";

    click(on_first);
    click(on_second, true);
    ASSERT_EQ(editor->shapes.selection->count, 2) << "Ctrl adds";
    EXPECT_TRUE(enabled("Edit")) << "states stay as they were with one selected";
    EXPECT_FALSE(enabled("Rectangle"));
    click(on_second, true);
    EXPECT_EQ(editor->shapes.selection->count, 1) << "Ctrl removes";
    // Selects the second circle again, so that the edit and the delete below both run with two
    // outlines selected.
    click(on_second, true);

    {
        // Edit takes the first selected outline
        t_dialog_script script({[](wxDialog* shown)
                                {
                                    t_outline_parameter_dialog* dialog =
                                        dynamic_cast<t_outline_parameter_dialog*>(shown);
                                    // Centre x tells the circles apart: "0" is the first one's,
                                    // while the second would show "100". Field 2 is the radius.
                                    EXPECT_EQ(dialog->field_control(0)->GetValue(), "0");
                                    dialog->field_control(2)->ChangeValue("12");
                                    press_button(shown, wxID_OK);
                                }});
        editor->edit_selected();
        EXPECT_EQ(script.shown, 1);
    }
    EXPECT_EQ(first->shape->circle->radius, 12);
    // The second circle was selected too, yet keeps its radius, since one edit changes one
    // outline.
    EXPECT_EQ(second->shape->circle->radius, 10);

    editor->delete_selected();
    EXPECT_EQ(editor->shapes.entries.count, 0) << "Delete removes both";
    EXPECT_FALSE(enabled("Clear"));
}

TEST_F(ShapeEditorTest, ZoomStaysWithinItsStepsAndOriginalRestoresTheFit)
{
    add("Rectangle", {"0", "0", "100", "50"});
    const double fit = editor->get_fit_scale();
    const wxPoint centre(200, 100);
    for (int i = 0; i < 20; ++i)
        mouse(wxEVT_MOUSEWHEEL, centre, false, false, 120);
    // One notch is one step: 20 + 20 = 40, twice the base and so twice the fitted scale.
    EXPECT_EQ(editor->get_zoom_step(), 40);
    EXPECT_NEAR(editor->get_view_scale(), 2 * fit, 1e-9);
    EXPECT_EQ(editor->get_offset_x(), 10) << "the offsets stay";
    // Ten pixels right of the origin at twice the fitted scale is 10 / (2 * fit) = 5 / fit in
    // drawing units. The expected text goes through the short number format so that the digits
    // match.
    mouse(wxEVT_MOTION, wxPoint(editor->get_offset_x() + 10, editor->get_offset_y()));
    char x_text[k_real_text_size];
    format_real_short(x_text, sizeof x_text, 5 / fit);
    EXPECT_EQ(editor->get_coordinates_text(), wxString("(") + x_text + "; 0)");
    // the hover test follows the zoomed drawing, not the fitted one
    mouse(wxEVT_MOTION, pixel_of(30, 0));
    EXPECT_EQ(editor->shapes.highlighted, entry(0)) << "on the top edge as drawn now";
    // At the doubled scale (40, 25) is inside the rectangle. The same pixel read at the fitted
    // scale would be (80, 50), which is on the bottom edge, so a hover test using the wrong scale
    // would show up here.
    mouse(wxEVT_MOTION, pixel_of(40, 25));
    EXPECT_EQ(editor->shapes.highlighted, nullptr)
        << "inside; read at the fitted size this pixel would lie on the bottom edge";

    for (int i = 0; i < 400; ++i)
        mouse(wxEVT_MOUSEWHEEL, centre, false, false, 120);
    // 400 more notches would reach 440, but the step stops at 200. Going back 400 from there stops
    // at 1, which keeps the scale above zero.
    EXPECT_EQ(editor->get_zoom_step(), 200);
    for (int i = 0; i < 400; ++i)
        mouse(wxEVT_MOUSEWHEEL, centre, false, false, -120);
    EXPECT_EQ(editor->get_zoom_step(), 1);

    // a drag pans
    mouse(wxEVT_LEFT_DOWN, wxPoint(300, 200), false, true);
    mouse(wxEVT_MOTION, wxPoint(330, 190), false, true);
    mouse(wxEVT_LEFT_UP, wxPoint(330, 190));
    // The offsets follow the pointer's travel: 10 + 30 = 40 across and 10 - 10 = 0 down.
    EXPECT_EQ(editor->get_offset_x(), 40);
    EXPECT_EQ(editor->get_offset_y(), 0);

    editor->show_original();
    EXPECT_EQ(editor->get_zoom_step(), k_zoom_base);
    EXPECT_EQ(editor->get_offset_x(), 10);
    EXPECT_EQ(editor->get_offset_y(), 10);
    EXPECT_NEAR(editor->get_view_scale(), fit, 1e-12);
}

TEST_F(ShapeEditorTest, EditOpensTheDialogThatFitsTheOutline)
{
    struct t_case
    {
        const char* why;
        std::vector<std::pair<double, double>> corners;
        const char* title;
    };
    // An angle of 0.3 radians leaves no side parallel to an axis, although the corners stay
    // square.
    const double c = std::cos(0.3), s = std::sin(0.3);
    const std::vector<t_case> cases = {
        {"a corner off by less than the nesting precision is still a rectangle",
         {{0, 0}, {10, 0}, {10, 5 + 4e-7}, {0, 5}},
         "Manual Rectangle"},
        {"a turned rectangle is a polygon",
         {{0, 0}, {10 * c, 10 * s}, {10 * c - 5 * s, 10 * s + 5 * c}, {-5 * s, 5 * c}},
         "Manual Polygon"},
    };
    for (const t_case& t : cases)
    {
        SCOPED_TRACE(t.why);
        editor->clear_shapes();
        // Built by hand instead of through a dialog, because the rectangle dialog could not
        // produce these corners. The polygon is handed to the shape, the shape to the entry and
        // the entry to the list; the test deletes none of them.
        t_polygon* outline = new t_polygon(4);
        for (int i = 0; i < 4; ++i)
        {
            outline->vertices[i].x = t.corners[static_cast<size_t>(i)].first;
            outline->vertices[i].y = t.corners[static_cast<size_t>(i)].second;
        }
        // The corners were written directly into the array, so the box has to be brought up to
        // date before the editor uses the shape.
        outline->update_bounding_box();
        t_shape_list_entry* added = new t_shape_list_entry();
        added->shape = new t_shape(outline);
        editor->shapes.entries.append(added);
        editor->shapes.toggle_selection(added);
        wxString title;
        // Reads the title while the dialog is open, then cancels. The title variable is declared
        // before the script because the action writes to it by reference.
        t_dialog_script script({[&title](wxDialog* shown)
                                {
                                    title = shown->GetTitle();
                                    shown->EndModal(wxID_CANCEL);
                                }});
        editor->edit_selected();
        EXPECT_EQ(title, t.title);
        EXPECT_EQ(editor->shapes.entries.count, 1) << "Cancel changes nothing";
    }
}

TEST_F(ShapeEditorTest, AFailedPolygonEditRemovesOnlyTheEditedOutline)
{
    add("L", {"60", "100", "40", "80"});
    add("J", {"60", "100", "40", "80"});
    editor->shapes.toggle_selection(entry(0));
    editor->shapes.toggle_selection(entry(1));
    // Kept as a pointer because the index changes: once the first entry is removed, this one moves
    // from 1 to 0.
    t_shape_list_entry* kept = entry(1);
    t_dialog_script script({[](wxDialog*)
                            {
                                ASSERT_NE(g_polygon_window, nullptr);
                                // The grid opens for an existing outline, so it is emptied first.
                                // The single vertex (1, 1) entered after that is too few for a
                                // polygon, which makes the edit fail.
                                g_polygon_window->reset_grid();
                                g_polygon_window->vertex_grid()->SetCellValue(0, 0, "1");
                                g_polygon_window->vertex_grid()->SetCellValue(0, 1, "1");
                                press_button(g_polygon_window, wxID_OK);
                            }});
    editor->edit_selected();
    ASSERT_EQ(editor->shapes.entries.count, 1);
    EXPECT_EQ(entry(0), kept);
    EXPECT_EQ(editor->shapes.selection->count, 1);
    EXPECT_EQ(editor->shapes.selection->first_item(), kept);
}

TEST_F(ShapeEditorTest, ATableWithoutAnOutlineAddsNothingAndResetsTheView)
{
    add("Rectangle", {"0", "0", "100", "50"});
    for (int i = 0; i < 5; ++i)
        mouse(wxEVT_MOUSEWHEEL, wxPoint(100, 100), false, false, 120);
    mouse(wxEVT_LEFT_DOWN, wxPoint(300, 200), false, true);
    mouse(wxEVT_MOTION, wxPoint(340, 230), false, true);
    mouse(wxEVT_LEFT_UP, wxPoint(340, 230));
    // Makes sure the view has really left its fitted state, with step 20 + 5 = 25 and offset 10 +
    // 40 = 50. Otherwise the checks for the reset at the end would prove nothing.
    ASSERT_EQ(editor->get_zoom_step(), 25);
    ASSERT_EQ(editor->get_offset_x(), 50);

    t_dialog_script script({[](wxDialog*)
                            {
                                ASSERT_NE(g_polygon_window, nullptr);
                                EXPECT_EQ(g_polygon_window->vertex_grid()->GetNumberRows(), 1)
                                    << "a new polygon starts from one empty row";
                                g_polygon_window->vertex_grid()->SetCellValue(0, 0, "5");
                                g_polygon_window->vertex_grid()->SetCellValue(0, 1, "5");
                                press_button(g_polygon_window, wxID_OK);
                            }});
    editor->add_outline(editor->button("Polygon"));
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(editor->shapes.entries.count, 1) << "one vertex is no outline";
    // The view is refitted after an add even when the dialog yielded no outline.
    EXPECT_EQ(editor->get_zoom_step(), k_zoom_base);
    EXPECT_EQ(editor->get_offset_x(), 10);
    EXPECT_EQ(editor->get_offset_y(), 10);
}

TEST_F(ShapeEditorTest, EditKeepsTheZoomAndThePlace)
{
    add("Circle", {"0", "0", "10"});
    add("Circle", {"100", "0", "10"});
    for (int i = 0; i < 10; ++i)
        mouse(wxEVT_MOUSEWHEEL, wxPoint(100, 100), false, false, 120);
    // Remembered after the zoom, since the edit must leave the offsets alone even though it refits
    // the scale.
    const int32_t offset_x = editor->get_offset_x();
    const int32_t offset_y = editor->get_offset_y();
    const double fit = editor->get_fit_scale();
    editor->shapes.toggle_selection(entry(1));
    t_dialog_script script({[](wxDialog* shown)
                            {
                                t_outline_parameter_dialog* dialog =
                                    dynamic_cast<t_outline_parameter_dialog*>(shown);
                                ASSERT_NE(dialog, nullptr);
                                // Centre x of 100 confirms that the selected second circle is
                                // being edited, not the first in the list.
                                EXPECT_EQ(dialog->field_control(0)->GetValue(), "100");
                                dialog->field_control(0)->ChangeValue("200");
                                press_button(shown, wxID_OK);
                            }});
    editor->edit_selected();
    EXPECT_EQ(entry(1)->shape->circle->centre.x, 200);
    // The box is stored apart from centre and radius, so it must be recomputed on an edit: 200 +
    // 10 = 210.
    EXPECT_EQ(entry(1)->shape->circle->box.max.x, 210) << "the edited circle's box follows it";
    EXPECT_EQ(editor->get_zoom_step(), 30);
    EXPECT_EQ(editor->get_offset_x(), offset_x);
    EXPECT_EQ(editor->get_offset_y(), offset_y);
    // The drawing now spans -10 to 210, 220 units instead of 120, so the fitted scale drops. The
    // step stays at 30, which makes the view 1.5 times the new fit.
    EXPECT_LT(editor->get_fit_scale(), fit) << "the wider drawing is fitted anew";
    EXPECT_NEAR(editor->get_view_scale(), editor->get_fit_scale() * 30 / k_zoom_base, 1e-12);
}

TEST_F(ShapeEditorTest, ButtonsShowTheirTextsAndPictures)
{
    struct t_case
    {
        const char* why;
        const char* button;
        const char* label;
    };
    // Buttons are looked up by a fixed name that need not match the label: "Load" finds the button
    // labelled "Open DXF". The trailing line break belongs to the expected label.
    const std::vector<t_case> cases = {
        {"Load names the file kind", "Load", "Open DXF\n"},
        {"a second line under the picture", "Clear", "Clear\n"},
        {"a second line under the picture", "Regular polygon", "Regular polygon\n"},
        {"a second line under the picture", "Preview", "Preview\n"},
        {"kept as built", "Original", "Original"},
        {"kept as built", "L", "L"},
        {"kept as built", "J", "J"},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(editor->button(c.button)->GetLabel(), c.label) << c.button;
    }
    for (const char* name : {"Load", "Clear", "Edit", "Delete", "Original", "Print", "Preview", "Save",
                             "Polygon", "Circle", "Rectangle", "Regular polygon", "L", "J"})
    {
        SCOPED_TRACE(name);
        const wxBitmap picture = editor->button(name)->GetBitmap();
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetWidth(), 16);
        EXPECT_EQ(picture.GetHeight(), 16);
    }
}

TEST_F(ShapeEditorTest, EditorIsDrawnWithItsOutlines)
{
    add("L", {"60", "100", "40", "80"});
    add("Circle", {"30", "-30", "20"});
    // (50, -30) is the circle's rightmost point, 30 + 20, so the click selects it. The pointer
    // then rests on the left side of the L, and the picture shows a selected and a hovered outline
    // together.
    click(pixel_of(50, -30));
    mouse(wxEVT_MOTION, pixel_of(0, 50));
    editor->Centre(wxBOTH);
    const wxImage picture = capture_window(editor, "shape_editor_window");
    EXPECT_GT(colour_count(picture), 6u) << "buttons, outlines in three colours, not a blank area";
}

// What OK leaves: the dialog's end (wxID_NONE while it stays open), the
// messages shown, and the outlines' vertex lists at that moment.
struct OkOutcome
{
    int end = wxID_NONE;
    std::vector<t_entry_prompt_recorder::t_message> messages;
    std::vector<std::vector<std::pair<double, double>>> outlines;
};

struct OkCase
{
    const char* why;
    // The outlines as the parameter dialogs take them: the button and the
    // fields (rectangle x, y, length, width; circle centre x, y, radius).
    std::vector<std::pair<const char*, std::vector<std::string>>> outlines;
    const char* message; // null: OK ends the dialog
};

TEST_F(ShapeEditorTest, OkTakesOnlyOutlinesThatLieInsideTheLargest)
{
    const char* const outside = "Each part is loaded on its own: every outline other than the outer contour "
                                "(the largest one) must lie "
                                "inside it as a hole. Delete the outlines that belong to other parts. "
                                "Outlines outside the outer contour";
    // The round hole has centre (50, 5) and radius 5, so it meets the outer edge just at (50, 0),
    // and touching is allowed. The crossing hole spans x = 90 to 110, past the edge at 100, and
    // counts as one outline outside. In the last case the 100 x 50 rectangle is the largest; the
    // 80 x 40 one and the circle in it both lie outside, which makes two, while the hole at (10,
    // 10) is fine.
    const std::vector<OkCase> cases = {
        {"a hole inside and a round one touching the outline at one point: one part",
         {{"Rectangle", {"0", "0", "100", "50"}},
          {"Rectangle", {"10", "10", "10", "10"}},
          {"Circle", {"50", "5", "5"}}},
         nullptr},
        {"a hole crossing the outline",
         {{"Rectangle", {"0", "0", "100", "50"}}, {"Rectangle", {"90", "20", "20", "10"}}},
         ": 1"},
        {"a drawing of two separate parts, each with a hole",
         {{"Rectangle", {"0", "0", "100", "50"}},
          {"Rectangle", {"10", "10", "10", "10"}},
          {"Rectangle", {"150", "0", "80", "40"}},
          {"Circle", {"190", "20", "5"}}},
         ": 2"},
    };
    t_entry_prompt_recorder prompts;
    for (const OkCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        editor->clear_shapes();
        for (const auto& outline : c.outlines)
            add(outline.first, outline.second);
        std::vector<std::vector<std::pair<double, double>>> before;
        for (int32_t i = 0; i < editor->shapes.entries.count; ++i)
            before.push_back(vertices_of(entry(i)));
        // The recorded messages are shared by all cases, so earlier ones are dropped and what
        // remains comes from this OK.
        t_entry_prompt_recorder::messages().clear();
        // SetUp has shown the window without a modal loop. It is hidden so that ShowModal can show
        // it again and the script gets to act on it.
        editor->Hide();
        OkOutcome outcome;
        // This runs inside ShowModal, so messages and outlines are copied right after OK and
        // before the dialog is ended from here.
        t_dialog_script script({[&](wxDialog* shown)
                                {
                                    press_button(shown, wxID_OK);
                                    outcome.messages = t_entry_prompt_recorder::messages();
                                    for (int32_t i = 0; i < editor->shapes.entries.count; ++i)
                                        outcome.outlines.push_back(vertices_of(entry(i)));
                                    // An accepted drawing has already ended the dialog with
                                    // wxID_OK, and ending it a second time would be wrong.
                                    if (!shown->IsModal())
                                        return;
                                    // Takes a picture for the two-part drawing, the one case with
                                    // four outlines, while the refused dialog is still up.
                                    if (c.outlines.size() == 4)
                                        capture_window(shown, "shape_editor_two_parts_refused");
                                    // A refused OK leaves the modal loop running, so it is ended
                                    // here to let ShowModal return.
                                    shown->EndModal(wxID_CANCEL);
                                }});
        outcome.end = editor->ShowModal();
        EXPECT_EQ(script.shown, 1);
        EXPECT_EQ(outcome.outlines, before) << "OK changes no outline";
        if (c.message == nullptr)
        {
            EXPECT_EQ(outcome.end, wxID_OK);
            EXPECT_TRUE(outcome.messages.empty());
            continue;
        }
        // The cancel code comes from the script's own EndModal, which is reached just when OK did
        // not close the dialog.
        EXPECT_EQ(outcome.end, wxID_CANCEL) << "the dialog stayed open after OK";
        ASSERT_EQ(outcome.messages.size(), 1u);
        EXPECT_EQ(outcome.messages[0].text, wxString(outside) + c.message);
        EXPECT_EQ(outcome.messages[0].caption, "Error") << "titled as the Load's refusal of a scaled block";
    }
}

} // namespace
