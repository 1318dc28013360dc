// Hand editing in a real main window: mouse events posted to the diagram
// panel at computed pixels, popup menus answered by a replaceable chooser,
// dialogs by a wxModalDialogHook.

#include "controller/optimizer.h"
#include "project/results/material_statistics.h"
#include "project/results/nest_sheet.h"
#include "project/job/shape_list_entry.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"
#include "zarn2/app/diagram/popup_menu_choice.h"
#include "drawing/diagram_hit_tests.h"
#include "drawing/screen_shape.h"
#include "drawing/sheet_caption.h"
#include "zarn2/entry/insert_piece_window.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/entry/shape_editor_window.h"
#include "zarn2/dialogs/piece_properties_window.h"

#include "zarn2/app/result_sheets_fixture.h"
#include "zarn2/app/shown_window.h"
#include "zarn2/app/diagram/diagram_pointer.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr int k_delete_piece = 1000;
constexpr int k_insert_piece = 1001;
constexpr int k_properties = 1002;
constexpr int k_delete_cut = 1003;
constexpr int k_change_direction = 1004;

// The menus shown and the answer the chooser gives: the item ids each menu
// held, whether Properties was enabled, and the id to choose (wxID_NONE
// dismisses).
struct popup_log
{
    std::vector<std::vector<int>> menus;
    std::vector<bool> properties_enabled;
    int answer = wxID_NONE;
};

popup_log& popups()
{
    static popup_log log;
    return log;
}

int answer_popup(wxWindow*, wxMenu& menu)
{
    std::vector<int> ids;
    for (wxMenuItem* item : menu.GetMenuItems())
        ids.push_back(item->GetId());
    popups().menus.push_back(ids);
    wxMenuItem* properties = menu.FindItem(k_properties);
    popups().properties_enabled.push_back(properties != nullptr && properties->IsEnabled());
    return popups().answer;
}

std::vector<std::string>& boxes()
{
    static std::vector<std::string> shown;
    return shown;
}

int record_box(const wxString& message, const wxString& caption, long, wxWindow*)
{
    boxes().push_back(caption.utf8_string() + ": " + message.utf8_string());
    return wxOK;
}

// The results the cases show, defined below the fixture.
void add_framed_nest_result();
t_sheet_result* add_editable_result(int32_t quantity, double d = 1);

class DiagramEditingTest : public ShownWindowTest
{
  protected:
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        popups() = popup_log();
        boxes().clear();
        set_popup_menu_function(answer_popup);
        set_message_box_function(record_box);
    }
    void TearDown() override
    {
        set_popup_menu_function(nullptr);
        set_message_box_function(nullptr);
        ShownWindowTest::TearDown();
    }

    // Back to no accepted state and no results for the next row of a table,
    // as the window is left when its results go (a new parts list, say). The
    // window stays: making and showing one takes seconds under the
    // sanitizers, more on a busy machine, and a table makes a dozen.
    void fresh()
    {
        // A row's Accept would otherwise make the next row's Accept a no-op.
        g_optimizer->undo_accept_results();
        g_optimizer->clear_results();
        g_layout_view.result_state = 0;
        if (g_main_window != nullptr)
        {
            g_main_window->clear_results();
            g_main_window->update_result_controls();
            g_main_window->update_accept_button();
        }
        reset_view();
        popups() = popup_log();
        boxes().clear();
    }

    // The window (made and shown on first use) showing result entry index
    // (true-shape results first), with Move piece ticked or not.
    t_main_zarn_window* show(int index, bool move_pieces)
    {
        g_interface_store.settings.move_pieces = move_pieces ? 1 : 0;
        t_main_zarn_window* w = g_main_window != nullptr ? g_main_window : make_window();
        w->fill_results_list();
        w->show_result(index);
        pump_events();
        return w;
    }

    // The window showing the framed true-shape result or one editable
    // rectangular result, fresh, with Move piece ticked.
    t_main_zarn_window* show_fresh_result(bool true_shape)
    {
        fresh();
        if (true_shape)
            add_framed_nest_result();
        else
            add_editable_result(1);
        return show(0, true);
    }

    // Press, move in steps and release, as a hand would.
    static void drag(t_main_zarn_window* w, int x0, int y0, int x1, int y1, bool turn = false)
    {
        mouse(w, wxEVT_MOTION, x0, y0);
        mouse(w, wxEVT_LEFT_DOWN, x0, y0, true);
        mouse(w, wxEVT_MOTION, (x0 + x1) / 2, (y0 + y1) / 2, true);
        if (turn)
            mouse(w, wxEVT_RIGHT_UP, (x0 + x1) / 2, (y0 + y1) / 2, true);
        mouse(w, wxEVT_MOTION, x1, y1, true);
        mouse(w, wxEVT_LEFT_UP, x1, y1);
    }
    static void right_click(t_main_zarn_window* w, int x, int y, int answer)
    {
        popups().answer = answer;
        mouse(w, wxEVT_RIGHT_UP, x, y);
    }
};

} // namespace

namespace
{

// A true-shape sheet 400 x 250: part 0 a frame (60, 40)-(210, 140) with a
// hole (100, 60)-(170, 120); part 1 a circle about (300, 150); part 2 a small
// part lying in the frame's hole.
void add_framed_nest_result()
{
    t_nest_sheet* sheet = new t_nest_sheet();
    set_nest_layout(
        *sheet, rectangle_shape(0, 0, 400, 250),
        {nest_part_of(rectangle_shape(60, 40, 150, 100), {rectangle_shape(100, 60, 70, 60)}, 0, 0x0000ff),
         nest_part_of(circle_shape(300, 150, 40), {}, 0, 0x00ff00),
         nest_part_of(rectangle_shape(120, 70, 30, 40), {}, 1, 0xff0000)},
        {});
    g_optimizer->results_nest->append(sheet);
}

// A rectangular layout of quantity copies that the hand editor takes, every
// value divided by d: a 1200 x 600 sheet without kerf, pieces (0, 0)-(500,
// 300) and (0, 300)-(500, 600) left of a vertical cut at 500, a horizontal
// cut between them and a 700 x 600 waste right of the cut.
t_sheet_result* add_editable_result(int32_t quantity, double d)
{
    t_sheet_result* sheet = new t_sheet_result();
    set_board(*sheet, 1200 / d, 600 / d);
    set_layout(*sheet, {piece_at(0, 0, 500 / d, 300 / d), piece_at(0, 300 / d, 500 / d, 300 / d)},
               {cut_of(500 / d, 0, 500 / d, 600 / d), cut_of(0, 300 / d, 500 / d, 300 / d)},
               {waste_at(500 / d, 0, 700 / d, 600 / d)});
    for (int32_t i = 0; i < sheet->num_pieces; ++i)
        sheet->area_covered += sheet->pieces[i].length * sheet->pieces[i].width;
    sheet->quantity = quantity;
    g_optimizer->parameters->rectangular.cutter_thickness = t_measure();
    g_optimizer->results_2d->append(sheet);
    return sheet;
}

t_sheet_result* shown_sheet()
{
    return g_layout_view.current_sheet;
}

void no_progress() {}

// Whether any layer of the drawing holds the text.
bool drawing_holds_text(const t_drawing& drawing, const std::string& text)
{
    for (int32_t layer = 0; drawing.layer_at(layer) != nullptr; ++layer)
        for (const t_placed_text& t : texts_of(drawing, layer))
            if (t.text == text)
                return true;
    return false;
}

// ---- mouse

TEST_F(DiagramEditingTest, ALeftPressGrabsOnlyWhatLiesStrictlyUnderIt)
{
    struct press
    {
        const char* why;
        bool true_shape;
        double x, y;
        int32_t grabbed;
    };
    // The rectangular result holds pieces (0, 0)-(500, 300) and (0, 300)-(500, 600).
    const std::vector<press> presses = {
        {"inside the first piece", false, 250, 150, 0},
        {"on the first piece's left border line", false, 0, 150, -1},
        {"on the line between the two pieces", false, 250, 300, -1},
        {"in the hole, where the part lying in it wins", true, 135, 90, 2},
        {"on the frame beside its hole", true, 65, 45, 0},
        {"beside every part", true, 20, 20, -1},
    };
    for (const press& c : presses)
    {
        SCOPED_TRACE(c.why);
        t_main_zarn_window* w = show_fresh_result(c.true_shape);
        mouse(w, wxEVT_LEFT_DOWN, px(w, c.x), py(w, c.y), true);
        EXPECT_EQ(c.grabbed, g_layout_view.selected_piece);
        EXPECT_EQ(c.grabbed >= 0, w->diagram_panel->HasCapture());
        EXPECT_EQ(c.grabbed >= 0 && !c.true_shape, g_layout_view.dragged_piece != nullptr);
        mouse(w, wxEVT_LEFT_UP, px(w, c.x), py(w, c.y));
        EXPECT_EQ(-1, g_layout_view.selected_piece);
        EXPECT_FALSE(w->diagram_panel->HasCapture());
    }
}

TEST_F(DiagramEditingTest, ATrueShapePartDroppedHalfOutsideStaysThereWithoutRefit)
{
    add_framed_nest_result();
    t_main_zarn_window* w = show(0, true);
    t_nest_sheet& sheet = *g_layout_view.current_nest_sheet;
    const double fit = g_layout_view.fit_scale;
    const double offset_x = w->view_offset_x;
    const t_bounding_box extent = g_layout_view.extent;
    const double zoom = g_layout_view.zoom;
    // The circle (centre 300, 150, radius 40) moved 100 units right: its
    // centre lands on the sheet's right edge.
    const int x0 = px(w, 300);
    const int y0 = py(w, 150);
    const int dx = static_cast<int>(std::lround(100 * zoom)) + 1;
    drag(w, x0, y0, x0 + dx, y0);

    EXPECT_EQ(-1, g_layout_view.selected_piece);
    ASSERT_NE(nullptr, sheet.pieces[1].main_shape.circle);
    EXPECT_NEAR(300 + std::trunc(dx / zoom), sheet.pieces[1].main_shape.circle->centre.x, 1e-9)
        << "moved by whole model units";
    EXPECT_NEAR(150, sheet.pieces[1].main_shape.circle->centre.y, 1e-9);
    EXPECT_EQ(fit, g_layout_view.fit_scale);
    EXPECT_EQ(offset_x, w->view_offset_x);
    EXPECT_EQ(extent.max.x, g_layout_view.extent.max.x) << "the drawing keeps its extent";
    EXPECT_EQ(0, sheet.pieces[1].rotated_angle);
}

TEST_F(DiagramEditingTest, ATurnWhileDraggingATrueShapePartLandsWithThePart)
{
    add_framed_nest_result();
    t_main_zarn_window* w = show(0, true);
    t_nest_sheet& sheet = *g_layout_view.current_nest_sheet;
    sheet.pieces[0].rotation_step = 90;
    // The frame turned a quarter about the press point at its centre.
    const int x = px(w, 135);
    const int y = py(w, 45);
    mouse(w, wxEVT_MOTION, x, y);
    mouse(w, wxEVT_LEFT_DOWN, x, y, true);
    ASSERT_EQ(0, g_layout_view.selected_piece);
    mouse(w, wxEVT_RIGHT_UP, x, y);
    ASSERT_NE(nullptr, w->drag_outline);
    EXPECT_EQ(90, w->drag_outline->angle);
    mouse(w, wxEVT_LEFT_UP, x, y);
    const t_bounding_box& box = sheet.pieces[0].main_shape.box;
    EXPECT_NEAR(100, box.L, 1.0) << "a quarter turn exchanges the box's sides";
    EXPECT_NEAR(150, box.W, 1.0);
    EXPECT_EQ(90, sheet.pieces[0].rotated_angle) << "the turn is the part's angle";
}

TEST_F(DiagramEditingTest, ARectangularPieceGoesWhereItFitsAndKeepsOnlyATurnThatFits)
{
    struct drop
    {
        const char* why;
        bool turn;
        double to_x, to_y; // model point of the marker's top-left corner
        bool moved;
        uint8_t rotated;
        double length, width;
    };
    // Pieces (0, 0)-(500, 300) and (0, 300)-(500, 600); the waste right of
    // them is 500 x 600.
    const std::vector<drop> drops = {
        {"into the waste", false, 500, 0, true, 0, 500, 300},
        {"turned once into the waste, where the turn fits", true, 500, 0, true, 1, 300, 500},
        {"across the other piece", false, 0, 200, false, 0, 500, 300},
        {"turned where the turn does not fit", true, 0, 200, false, 0, 500, 300},
    };
    for (const drop& c : drops)
    {
        SCOPED_TRACE(c.why);
        fresh();
        add_editable_result(1);
        t_main_zarn_window* w = show(0, true);
        shown_sheet()->pieces[0].allow_rotation = 1;
        // Pressed in the middle of piece 0 (250, 150); the marker's corner
        // follows the pointer.
        const int x0 = px(w, 250);
        const int y0 = py(w, 150);
        // One pixel beyond the target: the drop cuts toward the top left.
        const int x1 = x0 + (px(w, c.to_x) - px(w, 0)) + 1;
        const int y1 = y0 + (py(w, c.to_y) - py(w, 0)) + 1;
        drag(w, x0, y0, x1, y1, c.turn);
        EXPECT_EQ(nullptr, g_layout_view.dragged_piece);
        EXPECT_EQ(-1, g_layout_view.selected_piece);
        const t_sheet_result& sheet = *shown_sheet();
        ASSERT_EQ(2, sheet.num_pieces);
        const t_placed_piece& piece = sheet.pieces[0];
        EXPECT_EQ(0, piece.manually_rotated);
        EXPECT_EQ(c.rotated, piece.rotated);
        EXPECT_NEAR(c.length, piece.length.to_double(), 1e-9);
        EXPECT_NEAR(c.width, piece.width.to_double(), 1e-9);
        if (c.moved)
            EXPECT_NEAR(c.to_x, piece.top.x.to_double(), 2.0 / g_layout_view.zoom + 1e-9);
        else
            EXPECT_EQ(0, piece.top.x.to_double());
    }
}

TEST_F(DiagramEditingTest, AOneDecimalSheetKeepsItsDecimalsThroughADrag)
{
    // The editable layout at an eighth of its size: pieces 62.5 x 37.5 on a
    // 150 x 75 sheet.
    t_sheet_result* sheet = add_editable_result(1, 8);
    t_main_zarn_window* w = show(0, true);
    // Units left over from a sheet in whole units.
    g_layout_view.engine_scale = 1.0;
    g_layout_view.engine_digits = 0;
    sheet->pieces[0].allow_rotation = 1;
    const int x0 = px(w, 25);
    const int y0 = py(w, 15);
    // Turned into the waste: 37.5 x 62.5 at about (70, 5).
    drag(w, x0, y0, x0 + (px(w, 70) - px(w, 0)) + 1, y0 + (py(w, 5) - py(w, 0)) + 1, true);
    ASSERT_EQ(1, sheet->pieces[0].rotated) << "the piece moved";
    EXPECT_NEAR(37.5, sheet->pieces[0].length.to_double(), 1e-9) << "not rounded to whole units";
    EXPECT_NEAR(62.5, sheet->pieces[0].width.to_double(), 1e-9);
    EXPECT_NEAR(37.5, sheet->pieces[1].width.to_double(), 1e-9) << "the other piece untouched";
    const double top_x = sheet->pieces[0].top.x.to_double();
    EXPECT_NEAR(std::round(top_x * 10) / 10, top_x, 1e-9) << "tenths kept";
    for (int32_t i = 0; i < sheet->num_cuts; ++i)
    {
        const double y = sheet->cuts[i].top_y.to_double();
        EXPECT_NEAR(std::round(y * 10) / 10, y, 1e-9) << "cut " << i;
    }
    EXPECT_EQ(10.0, g_layout_view.engine_scale);
}

TEST_F(DiagramEditingTest, WithMovePieceOffADragPansAndALostCaptureChangesNothing)
{
    add_editable_result(1);
    t_main_zarn_window* w = show(0, false);
    const double x0 = w->view_offset_x;
    const double y0 = w->view_offset_y;
    drag(w, 100, 100, 130, 90);
    EXPECT_EQ(x0 + 30, w->view_offset_x);
    EXPECT_EQ(y0 - 10, w->view_offset_y);
    EXPECT_EQ(x0 + 30, w->pan_base_x) << "the next pan continues from here";
    drag(w, 100, 100, 110, 100);
    EXPECT_EQ(x0 + 40, w->view_offset_x);
    EXPECT_EQ(-1, g_layout_view.selected_piece) << "nothing grabbed while panning";

    // A drag that loses the capture leaves the layout as it was.
    g_interface_store.settings.move_pieces = 1;
    const t_sheet_result before(*shown_sheet());
    mouse(w, wxEVT_LEFT_DOWN, px(w, 250), py(w, 150), true);
    ASSERT_EQ(0, g_layout_view.selected_piece);
    mouse(w, wxEVT_MOTION, px(w, 700), py(w, 150), true);
    // The system takes the capture away, then tells the panel.
    w->diagram_panel->ReleaseMouse();
    wxMouseCaptureLostEvent lost(w->diagram_panel->GetId());
    lost.SetEventObject(w->diagram_panel);
    w->diagram_panel->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(-1, g_layout_view.selected_piece);
    EXPECT_EQ(nullptr, g_layout_view.dragged_piece);
    EXPECT_TRUE(shown_sheet()->equals(before, 1e-9));
}

TEST_F(DiagramEditingTest, ThePositionLabelShowsTheModelPointUnderThePointer)
{
    add_editable_result(1);
    t_main_zarn_window* w = show(0, true);
    // A zoom of 2 and whole offsets put model (125.5, 40) on a pixel.
    g_layout_view.zoom = 2.0;
    w->view_offset_x = 10.0;
    w->view_offset_y = 20.0;
    mouse(w, wxEVT_MOTION, 10 + 251, 20 + 80);
    EXPECT_EQ("(125.5; 40)", w->position_label->GetLabel().utf8_string());
    mouse(w, wxEVT_MOTION, 5, 10);
    EXPECT_EQ("(-2.5; -5)", w->position_label->GetLabel().utf8_string());
}

TEST_F(DiagramEditingTest, ADragShowsItsMarkerOverTheDiagram)
{
    add_editable_result(1);
    t_main_zarn_window* w = show(0, true);
    const int x0 = px(w, 250);
    const int y0 = py(w, 150);
    mouse(w, wxEVT_MOTION, x0, y0);
    mouse(w, wxEVT_LEFT_DOWN, x0, y0, true);
    mouse(w, wxEVT_MOTION, x0 + 200, y0 + 40, true);
    const wxImage before = painted_diagram(w);
    EXPECT_TRUE(capture_window(w, "diagram_drag_marker"));
    const wxImage picture = captured("diagram_drag_marker");
    ASSERT_TRUE(picture.IsOk());
    EXPECT_GT(colours_of(picture), 8u);
    mouse(w, wxEVT_LEFT_UP, x0 + 200, y0 + 40);
    const wxImage after = painted_diagram(w);
    EXPECT_GT(colours_of(before), 1u);
    // The marker inverts the pixels it crosses: its top edge, in the waste,
    // differs from the picture without a drag.
    const int mx = w->marker_x + 200 + 10;
    const int my = w->marker_y + 40;
    bool differs = false;
    for (int dx = 0; dx < 40 && !differs; ++dx)
        differs = before.GetRed(mx + dx, my) != after.GetRed(mx + dx, my);
    EXPECT_TRUE(differs);
}

// ---- popup

TEST_F(DiagramEditingTest, ARightClickBesideACutOffersWhatTheEditorAllows)
{
    struct click
    {
        const char* why;
        int32_t engine;
        int dx; // pixels right of the vertical cut at x = 500
        std::vector<int> menu;
    };
    const std::vector<click> clicks = {
        {"5 pixels beside the cut picks it", 0, 5, {k_change_direction}},
        {"6 pixels beside it is the waste", 0, 6, {k_insert_piece}},
        {"another engine type offers only Insert piece", 1, 5, {k_insert_piece}},
    };
    for (const click& c : clicks)
    {
        SCOPED_TRACE(c.why);
        fresh();
        g_optimizer->parameters->rectangular.which_optimization_engine = c.engine;
        add_editable_result(1);
        t_main_zarn_window* w = show(0, true);
        right_click(w, px(w, 500) + c.dx, py(w, 450), wxID_NONE);
        ASSERT_EQ(1u, popups().menus.size());
        EXPECT_EQ(c.menu, popups().menus[0]);
        EXPECT_EQ(-1, g_layout_view.insert_index) << "nothing pending after the menu";
    }
}

TEST_F(DiagramEditingTest, PropertiesIsOfferedOnlyForTrueShapeParts)
{
    struct sheet_kind
    {
        const char* why;
        bool true_shape;
        bool enabled;
    };
    for (const sheet_kind& c :
         std::vector<sheet_kind>{{"a true-shape part", true, true}, {"a rectangular piece", false, false}})
    {
        SCOPED_TRACE(c.why);
        t_main_zarn_window* w = show_fresh_result(c.true_shape);
        right_click(w, px(w, c.true_shape ? 300 : 250), py(w, 150), wxID_NONE);
        ASSERT_EQ(1u, popups().menus.size());
        EXPECT_EQ((std::vector<int>{k_delete_piece, k_properties}), popups().menus[0]);
        EXPECT_EQ(c.enabled, popups().properties_enabled[0]);
    }
}

TEST_F(DiagramEditingTest, DeletingARectangularPieceTakesItsAreaOffAndRecomputesTheCost)
{
    add_editable_result(2);
    t_main_zarn_window* w = show(0, true);
    t_sheet_result& sheet = *shown_sheet();
    sheet.sheet.sheet_price = 60.0;
    const double area = sheet.area_covered.to_double();
    right_click(w, px(w, 250), py(w, 150), k_delete_piece);
    ASSERT_EQ(1, sheet.num_pieces);
    EXPECT_NEAR(area - 500 * 300, sheet.area_covered.to_double(), 1e-6);
    EXPECT_NEAR(60.0 * (area - 500 * 300) / (1200 * 600), sheet.solution_cost, 1e-9);
    EXPECT_NEAR(300, sheet.pieces[0].top.y.to_double(), 1e-9)
        << "the last piece took the removed one's place";
    EXPECT_EQ(-1, g_layout_view.selected_part);

    // The caption is that of the same sheet built with the other piece only.
    t_sheet_result without;
    set_board(without, 1200, 600);
    set_layout(without, {piece_at(0, 300, 500, 300)}, {}, {});
    without.area_covered = measure_of(500 * 300);
    without.quantity = 2;
    EXPECT_TRUE(drawing_holds_text(g_layout_view, sheet_caption(without))) << sheet_caption(without);
}

TEST_F(DiagramEditingTest, DeletingATrueShapePartMovesTheLastOneIntoItsPlace)
{
    add_framed_nest_result();
    t_main_zarn_window* w = show(0, true);
    t_nest_sheet& sheet = *g_layout_view.current_nest_sheet;
    g_optimizer->summarize_true_shape_results();
    right_click(w, px(w, 300), py(w, 150), k_delete_piece);
    ASSERT_EQ(2, sheet.num_pieces);
    EXPECT_EQ(0xff0000, sheet.pieces[1].color) << "the last part took the circle's place";
    EXPECT_EQ(0x00ff00, sheet.pieces[2].color) << "the removed part stays past the count";

    // The statistics count the edited sheet once, as a fresh summary does.
    std::vector<double> edited;
    for (t_list_node* n = g_optimizer->material_statistics_nest.entries.head; n != nullptr; n = n->next)
    {
        const t_material_statistics& s = *static_cast<t_material_statistics*>(n->item);
        edited.push_back(s.stock_size.to_double());
        edited.push_back(s.part_count);
    }
    g_optimizer->summarize_true_shape_results();
    std::vector<double> fresh_summary;
    for (t_list_node* n = g_optimizer->material_statistics_nest.entries.head; n != nullptr; n = n->next)
    {
        const t_material_statistics& s = *static_cast<t_material_statistics*>(n->item);
        fresh_summary.push_back(s.stock_size.to_double());
        fresh_summary.push_back(s.part_count);
    }
    EXPECT_EQ(fresh_summary, edited);
}

// A quick run of the built-in true-shape sample, its rows numbered as
// Start's transfer from the grids numbers them.
void run_true_shape_sample()
{
    g_optimizer->load_sample_true_shape_project();
    for (int32_t i = 0; i < g_optimizer->parts->count; ++i)
        g_optimizer->parts->items[i].row_index = i;
    for (int32_t i = 0; i < g_optimizer->stock->count; ++i)
        g_optimizer->stock->items[i].row_index = i;
    g_optimizer->parameters->true_shape.optimization_level = 1;
    g_optimizer->parameters->true_shape.resolution = 2.0;
    g_optimizer->run(&no_progress);
}

TEST_F(DiagramEditingTest, DeletingATrueShapePartLeavesTheCaptionOfTheSheetBuiltWithoutIt)
{
    // A run of the sample, whose covered shares the engine computed.
    run_true_shape_sample();
    ASSERT_GT(g_optimizer->results_nest->count, 0);
    t_main_zarn_window* w = show(0, true);
    t_nest_sheet& sheet = *g_layout_view.current_nest_sheet;
    ASSERT_GE(sheet.num_pieces, 2);

    // Each part's share, as the run counts it into the covered area: the
    // shares of a sheet's parts add up to what the engine reported.
    for (t_list_node* n = g_optimizer->results_nest->head; n != nullptr; n = n->next)
    {
        const t_nest_sheet& s = *static_cast<t_nest_sheet*>(n->item);
        double sum = 0.0;
        for (int32_t p = 0; p < s.num_pieces; ++p)
            sum += s.covered_share(s.pieces[p]);
        EXPECT_NEAR(s.area_covered, sum, 1e-9);
    }
    std::vector<double> shares;
    for (int32_t p = 0; p < sheet.num_pieces; ++p)
        shares.push_back(sheet.covered_share(sheet.pieces[p]));
    // The largest part goes; a pixel that picks it.
    const int32_t k = static_cast<int32_t>(std::max_element(shares.begin(), shares.end()) - shares.begin());
    const t_diagram_view view = w->diagram_hit_view();
    const t_bounding_box& box = sheet.pieces[k].main_shape.box;
    int x = -1, y = -1;
    for (int row = py(w, box.min.y); row <= py(w, box.max.y) && x < 0; ++row)
        for (int column = px(w, box.min.x); column <= px(w, box.max.x) && x < 0; ++column)
            if (nest_part_to_grab(view, sheet, column, row) == k)
            {
                x = column;
                y = row;
            }
    ASSERT_GE(x, 0) << "a pixel of the part";
    const std::string caption_before = nest_sheet_caption(sheet);

    right_click(w, x, y, k_delete_piece);
    ASSERT_EQ(static_cast<int32_t>(shares.size()) - 1, sheet.num_pieces);

    t_nest_sheet without;
    without.quantity = sheet.quantity;
    without.label = sheet.label;
    for (size_t p = 0; p < shares.size(); ++p)
        if (static_cast<int32_t>(p) != k)
            without.area_covered += shares[p];
    EXPECT_NEAR(without.area_covered, sheet.area_covered, 1e-9);
    EXPECT_NE(caption_before, nest_sheet_caption(without));
    EXPECT_TRUE(drawing_holds_text(g_layout_view, nest_sheet_caption(without)))
        << nest_sheet_caption(without);
}

TEST_F(DiagramEditingTest, DeletingATrueShapePartTakesOffOnlyTheShareTheRunCounted)
{
    struct deletion
    {
        const char* why;
        bool drawn_in; // a part drawn in by hand at (320, 20)-(360, 50) first
        double x, y;   // model point of the part to delete
        double taken;  // covered share the deletion takes off
    };
    const std::vector<deletion> deletions = {
        {"a part the run placed gives back its share", false, 300, 150, 3.141592653589793 * 40 * 40 / 100000},
        {"a part drawn in by hand was never counted", true, 340, 35, 0},
    };
    for (const deletion& c : deletions)
    {
        SCOPED_TRACE(c.why);
        fresh();
        add_framed_nest_result();
        t_nest_sheet& sheet = *static_cast<t_nest_sheet*>(g_optimizer->results_nest->item_at(0));
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
            sheet.pieces[i].index = i;
        sheet.area_covered = 0.4;
        t_main_zarn_window* w = show(0, true);
        if (c.drawn_in)
        {
            t_modal_script script({[](wxDialog* d)
                                   {
                                       t_manual_draw_shapes_window* editor =
                                           static_cast<t_manual_draw_shapes_window*>(d);
                                       t_shape_list_entry* entry = new t_shape_list_entry();
                                       entry->shape = new t_shape(rectangle_shape(320, 20, 40, 30));
                                       editor->shapes.entries.append(entry);
                                       press_button(d, wxID_OK);
                                   }});
            right_click(w, px(w, 250), py(w, 220), k_insert_piece);
            ASSERT_EQ(4, sheet.num_pieces);
        }
        const int32_t before = sheet.num_pieces;
        right_click(w, px(w, c.x), py(w, c.y), k_delete_piece);
        ASSERT_EQ(before - 1, sheet.num_pieces);
        EXPECT_NEAR(0.4 - c.taken, sheet.area_covered, 1e-12);
    }
}

// A part of the sheet lying in another's hole, with a pixel of it that the
// outline of a part before it in order (its host, holes not looked at) also
// holds.
struct t_part_in_a_hole
{
    int32_t part = -1;
    int32_t host = -1;
    int x = -1;
    int y = -1;
};

t_part_in_a_hole part_in_a_hole(t_main_zarn_window* w, const t_nest_sheet& sheet)
{
    const t_diagram_view view = w->diagram_hit_view();
    const double height = sheet.main_shape.box.max.y;
    t_part_in_a_hole found;
    for (int32_t k = 0; k < sheet.num_pieces && found.part < 0; ++k)
    {
        if (sheet.pieces[k].inside_other_part == 0)
            continue;
        const t_bounding_box& box = sheet.pieces[k].main_shape.box;
        for (int row = diagram_pixel_y(view, box.min.y); row <= diagram_pixel_y(view, box.max.y); ++row)
            for (int column = diagram_pixel_x(view, box.min.x); column <= diagram_pixel_x(view, box.max.x);
                 ++column)
            {
                if (found.part >= 0 ||
                    !shape_holds_pixel(view, sheet.pieces[k].main_shape, height, column, row))
                    continue;
                for (int32_t h = 0; h < k; ++h)
                    if (shape_holds_pixel(view, sheet.pieces[h].main_shape, height, column, row))
                    {
                        found = {k, h, column, row};
                        break;
                    }
            }
    }
    return found;
}

// Regression: the popup took the first part in order whose outline holds the
// pointer, holes not looked at, so on a part lying in a frame's hole Delete
// piece deleted the frame around it and Properties opened the frame. It now
// takes the part a left press would grab.
TEST_F(DiagramEditingTest, ThePopupOnAPartInAHoleActsOnThatPartNotItsHost)
{
    run_true_shape_sample();
    ASSERT_GT(g_optimizer->results_nest->count, 0);
    t_main_zarn_window* w = show(0, true);
    t_nest_sheet& sheet = *g_layout_view.current_nest_sheet;
    const t_part_in_a_hole nested = part_in_a_hole(w, sheet);
    ASSERT_GE(nested.part, 0) << "the sample's first sheet has parts in the frame's hole";
    const t_bounding_box part_box = sheet.pieces[nested.part].main_shape.box;
    const t_bounding_box host_box = sheet.pieces[nested.host].main_shape.box;

    // Properties opens the part in the hole; cancelled, it changes nothing.
    double shown_x = 0.0;
    double shown_y = 0.0;
    double shown_angle = 0.0;
    t_modal_script script({[&](wxDialog* d)
                           {
                               static_cast<t_piece_properties_window*>(d)->get_values(shown_x, shown_y,
                                                                                      shown_angle);
                               d->EndModal(wxID_CANCEL);
                           }});
    right_click(w, nested.x, nested.y, k_properties);
    EXPECT_EQ(1, script.shown);
    EXPECT_NEAR(part_box.min.x, shown_x, 1e-3);
    EXPECT_NEAR(part_box.min.y, shown_y, 1e-3);

    // Delete piece takes the part in the hole and keeps the frame.
    const int32_t before = sheet.num_pieces;
    right_click(w, nested.x, nested.y, k_delete_piece);
    ASSERT_EQ(before - 1, sheet.num_pieces);
    bool host_kept = false;
    bool part_kept = false;
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_bounding_box& box = sheet.pieces[i].main_shape.box;
        host_kept = host_kept || (box.min.x == host_box.min.x && box.min.y == host_box.min.y &&
                                  box.L == host_box.L && box.W == host_box.W);
        part_kept = part_kept || (box.min.x == part_box.min.x && box.min.y == part_box.min.y &&
                                  box.L == part_box.L && box.W == part_box.W);
    }
    EXPECT_TRUE(host_kept) << "the frame stays";
    EXPECT_FALSE(part_kept) << "the part in its hole is gone";
}

// A true-shape sheet 400 x 250 with the frame and circle of the framed one
// and the small part lying on the open sheet at (20, 170).
void add_frame_beside_a_loose_part()
{
    t_nest_sheet* sheet = new t_nest_sheet();
    set_nest_layout(
        *sheet, rectangle_shape(0, 0, 400, 250),
        {nest_part_of(rectangle_shape(60, 40, 150, 100), {rectangle_shape(100, 60, 70, 60)}, 0, 0x0000ff),
         nest_part_of(circle_shape(300, 150, 40), {}, 0, 0x00ff00),
         nest_part_of(rectangle_shape(20, 170, 30, 40), {}, 0, 0xff0000)},
        {});
    g_optimizer->results_nest->append(sheet);
}

TEST_F(DiagramEditingTest, APartMovedIntoAHoleByPropertiesIsPaintedOverItsHostsHoleFill)
{
    add_frame_beside_a_loose_part();
    t_main_zarn_window* w = show(0, true);
    t_nest_sheet& sheet = *g_layout_view.current_nest_sheet;
    t_modal_script script({[](wxDialog* d)
                           {
                               t_piece_properties_window* p = static_cast<t_piece_properties_window*>(d);
                               p->grid->SetCellValue(1, 0, "120");
                               p->grid->SetCellValue(2, 0, "70");
                               press_button(d, wxID_OK);
                           }});
    right_click(w, px(w, 35), py(w, 190), k_properties);
    EXPECT_EQ(1, script.shown);
    ASSERT_NEAR(120, sheet.pieces[2].main_shape.box.min.x, 1e-9) << "the part lies in the frame's hole";
    EXPECT_EQ(1, sheet.pieces[2].inside_other_part);

    pump_events();
    const wxImage picture = painted_diagram(w);
    EXPECT_TRUE(save_painted_picture(picture, "properties_part_into_hole"));
    // The middle of the part, (135, 90), shows its colour 0xff0000 (blue),
    // not the white of the hole.
    const int x = px(w, 135);
    const int y = py(w, 90);
    EXPECT_EQ(0, picture.GetRed(x, y));
    EXPECT_EQ(0, picture.GetGreen(x, y));
    EXPECT_EQ(255, picture.GetBlue(x, y));
}

TEST_F(DiagramEditingTest, AnOutlineInsertedIntoAHoleIsPaintedOverItsHostsHoleFill)
{
    add_frame_beside_a_loose_part();
    t_main_zarn_window* w = show(0, true);
    t_nest_sheet& sheet = *g_layout_view.current_nest_sheet;
    t_modal_script script({[](wxDialog* d)
                           {
                               t_manual_draw_shapes_window* editor =
                                   static_cast<t_manual_draw_shapes_window*>(d);
                               t_shape_list_entry* entry = new t_shape_list_entry();
                               entry->shape = new t_shape(rectangle_shape(120, 70, 30, 40));
                               editor->shapes.entries.append(entry);
                               press_button(d, wxID_OK);
                           }});
    right_click(w, px(w, 250), py(w, 220), k_insert_piece);
    EXPECT_EQ(1, script.shown);
    ASSERT_EQ(4, sheet.num_pieces);
    EXPECT_EQ(1, sheet.pieces[3].inside_other_part) << "the outline lies in the frame's hole";

    pump_events();
    const wxImage picture = painted_diagram(w);
    EXPECT_TRUE(save_painted_picture(picture, "inserted_outline_into_hole"));
    // An inserted outline is drawn without fill colour: its left edge at
    // x = 120 shows on the hole's white fill, which otherwise covers it.
    const int y = py(w, 90);
    int dark = 0;
    for (int x = px(w, 120) - 1; x <= px(w, 120) + 1; ++x)
        dark += picture.GetRed(x, y) < 128 && picture.GetGreen(x, y) < 128 && picture.GetBlue(x, y) < 128;
    EXPECT_GT(dark, 0);
}

TEST_F(DiagramEditingTest, PropertiesMoveAndTurnThePartOnlyByWhatChanged)
{
    add_framed_nest_result();
    t_main_zarn_window* w = show(0, true);
    t_nest_sheet& sheet = *g_layout_view.current_nest_sheet;
    struct edit
    {
        const char* why;
        const char* x;
        const char* y;
        const char* angle;
        double min_x, min_y, length, rotated_angle;
    };
    // The frame, 150 x 100 at (60, 40), edited again and again; the turn
    // last, as it takes the frame off the sheet.
    for (const edit& c :
         std::vector<edit>{{"unchanged values leave the part where it is", "60", "40", "0", 60, 40, 150, 0},
                           {"a new corner moves the part there", "10", "12.5", "0", 10, 12.5, 150, 0},
                           {"a new corner and a quarter turn: the box lies at that corner", "500", "400",
                            "90", 500, 400, 100, 90}})
    {
        SCOPED_TRACE(c.why);
        t_modal_script script({[&](wxDialog* d)
                               {
                                   t_piece_properties_window* p = static_cast<t_piece_properties_window*>(d);
                                   p->grid->SetCellValue(1, 0, c.x);
                                   p->grid->SetCellValue(2, 0, c.y);
                                   p->grid->SetCellValue(6, 0, c.angle);
                                   press_button(d, wxID_OK);
                               }});
        right_click(w, px(w, sheet.pieces[0].main_shape.box.min.x + 5),
                    py(w, sheet.pieces[0].main_shape.box.min.y + 5), k_properties);
        EXPECT_EQ(1, script.shown);
        EXPECT_NEAR(c.min_x, sheet.pieces[0].main_shape.box.min.x, 1e-9);
        EXPECT_NEAR(c.min_y, sheet.pieces[0].main_shape.box.min.y, 1e-9);
        EXPECT_NEAR(c.length, sheet.pieces[0].main_shape.box.L, 1e-9);
        EXPECT_EQ(c.rotated_angle, sheet.pieces[0].rotated_angle);
    }
}

// ---- accepted results

// Where the shown sheet's pieces lie: their count, then each piece's top-left
// corner in model units.
std::vector<double> shown_layout()
{
    std::vector<double> layout;
    if (const t_nest_sheet* nest = g_layout_view.current_nest_sheet)
    {
        layout.push_back(nest->num_pieces);
        for (int32_t i = 0; i < nest->num_pieces; ++i)
        {
            layout.push_back(nest->pieces[i].main_shape.box.min.x);
            layout.push_back(nest->pieces[i].main_shape.box.min.y);
        }
    }
    else if (const t_sheet_result* sheet = g_layout_view.current_sheet)
    {
        layout.push_back(sheet->num_pieces);
        for (int32_t i = 0; i < sheet->num_pieces; ++i)
        {
            layout.push_back(sheet->pieces[i].top.x.to_double());
            layout.push_back(sheet->pieces[i].top.y.to_double());
        }
    }
    return layout;
}

// Regression: Accept booked the parts of a true-shape sheet but left the
// sheet editable, so a part deleted or dragged away after it was booked as
// cut while no layout held it. An accepted sheet, true-shape as rectangular,
// now offers no popup and lets nothing be dragged until Undo Accept.
TEST_F(DiagramEditingTest, AnAcceptedSheetTakesNoHandEditUntilTheAcceptIsUndone)
{
    enum class t_edit
    {
        delete_piece,
        drag,
        free_space_popup
    };
    struct edit
    {
        const char* why;
        bool true_shape;
        int accept_clicks; // 0 not accepted, 1 accepted, 2 accepted and undone
        t_edit what;
        std::vector<std::vector<int>> menus;
        bool changed;
    };
    const std::vector<int> piece_menu = {k_delete_piece, k_properties};
    const std::vector<int> area_menu = {k_insert_piece};
    const std::vector<edit> edits = {
        {"true-shape, not accepted: Delete piece deletes", true, 0, t_edit::delete_piece, {piece_menu}, true},
        {"true-shape, not accepted: a drag moves the part", true, 0, t_edit::drag, {}, true},
        {"true-shape, accepted: no menu, nothing deleted", true, 1, t_edit::delete_piece, {}, false},
        {"true-shape, accepted: a drag moves nothing", true, 1, t_edit::drag, {}, false},
        {"true-shape, accepted: no Insert piece either", true, 1, t_edit::free_space_popup, {}, false},
        {"true-shape, undone: Delete piece deletes again", true, 2, t_edit::delete_piece, {piece_menu}, true},
        {"true-shape, undone: a drag moves the part again", true, 2, t_edit::drag, {}, true},
        {"true-shape, undone: Insert piece again", true, 2, t_edit::free_space_popup, {area_menu}, false},
        {"rectangular, accepted: no menu, nothing deleted", false, 1, t_edit::delete_piece, {}, false},
        {"rectangular, accepted: a drag moves nothing", false, 1, t_edit::drag, {}, false},
        {"rectangular, undone: a drag moves the piece again", false, 2, t_edit::drag, {}, true},
    };
    for (const edit& c : edits)
    {
        SCOPED_TRACE(c.why);
        t_main_zarn_window* w = show_fresh_result(c.true_shape);
        // As the end of a run leaves it: a result to accept.
        g_layout_view.result_state = 1;
        w->update_accept_button();
        ASSERT_TRUE(w->accept_button->IsEnabled());
        for (int i = 0; i < c.accept_clicks; ++i)
            click_button(w->accept_button);
        ASSERT_EQ(c.accept_clicks == 1 ? 2 : c.accept_clicks == 2 ? 0 : 1, g_layout_view.result_state);
        const std::vector<double> before = shown_layout();

        // On the circle (300, 150) of the true-shape sheet, in the first
        // piece (250, 150) of the rectangular one. A drag takes the circle 50
        // units right, the piece's corner from (0, 0) into the waste at
        // (500, 0); one pixel beyond, as the drop cuts toward the top left.
        const int x = px(w, c.true_shape ? 300 : 250);
        const int y = py(w, 150);
        switch (c.what)
        {
        case t_edit::delete_piece:
            right_click(w, x, y, k_delete_piece);
            break;
        case t_edit::drag:
            drag(w, x, y, x + (px(w, c.true_shape ? 50 : 500) - px(w, 0)) + 1, y + 1);
            EXPECT_EQ(-1, g_layout_view.selected_piece);
            EXPECT_FALSE(w->diagram_panel->HasCapture());
            break;
        case t_edit::free_space_popup:
            right_click(w, px(w, 250), py(w, 220), wxID_NONE);
            break;
        }
        EXPECT_EQ(c.menus, popups().menus);
        if (c.changed)
            EXPECT_NE(before, shown_layout());
        else
            EXPECT_EQ(before, shown_layout());
    }
}

TEST_F(DiagramEditingTest, ARightClickBelowThePartsGridsLastRowStoresNoRow)
{
    t_main_zarn_window* w = make_window();
    ASSERT_NE(nullptr, w->parts_grid);
    const int rows = w->parts_grid->GetNumberRows();
    int below = w->parts_grid->GetColLabelSize() + 40;
    for (int row = 0; row < rows; ++row)
        below += w->parts_grid->GetRowSize(row);
    w->context_row = 7;
    wxGridEvent event(w->parts_grid->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, w->parts_grid, -1, -1, 5, below);
    w->parts_grid->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(-1, w->context_row);
    ASSERT_EQ(1u, popups().menus.size()) << "the grid's menu still opens";
}

} // namespace

namespace
{

// ---- Insert piece

// Types a piece into the insert-piece dialog and presses OK.
t_modal_script::t_action type_piece(const char* length, const char* width, const char* label)
{
    return [=](wxDialog* d)
    {
        t_insert_piece_rectangular_window* p = static_cast<t_insert_piece_rectangular_window*>(d);
        p->length_text->SetValue(length);
        p->width_text->SetValue(width);
        p->label_text->SetValue(label);
        press_button(d, wxID_OK);
    };
}

TEST_F(DiagramEditingTest, InsertingIntoARectangularSheetAddsAPartsRowPerSheet)
{
    add_editable_result(3);
    t_main_zarn_window* w = show(0, true);
    t_sheet_result& sheet = *shown_sheet();
    g_layout_view.result_state = 1;
    const double area = sheet.area_covered.to_double();
    t_modal_script script({type_piece("200", "100", "first"), type_piece("150", "120", "second")});
    right_click(w, px(w, 600), py(w, 50), k_insert_piece);
    right_click(w, px(w, 600), py(w, 400), k_insert_piece);
    EXPECT_EQ(2, script.shown);
    ASSERT_EQ(4, sheet.num_pieces);
    EXPECT_NEAR(area + 200 * 100 + 150 * 120, sheet.area_covered.to_double(), 1e-6);
    const t_placed_piece& first = sheet.pieces[2];
    EXPECT_STREQ("first", first.label.text);
    EXPECT_NEAR(200, first.length.to_double(), 1e-9);
    EXPECT_NEAR(100, first.width.to_double(), 1e-9);
    EXPECT_EQ(0, first.row_index) << "into the first row with empty sizes";
    EXPECT_EQ(1, sheet.pieces[3].row_index) << "the second insertion into the next empty row";
    t_parts_list rows;
    w->parts_grid->transfer_to_project(rows);
    ASSERT_EQ(2, rows.count);
    EXPECT_EQ(3, rows.items[0].quantity) << "one piece per sheet of the layout";
    EXPECT_EQ(3, rows.items[1].quantity);
    EXPECT_EQ(1, g_layout_view.result_state) << "the edited result is still there to Accept";
    EXPECT_EQ(-1, g_layout_view.insert_index);
    EXPECT_EQ(1, w->parts_grid->modified);
}

// Regression: an insertion set the result state to none, which disabled
// Accept, so an edited layout with an inserted piece could not be accepted.
TEST_F(DiagramEditingTest, AnInsertionWithoutRoomChangesNothing)
{
    add_editable_result(1);
    t_main_zarn_window* w = show(0, true);
    const t_sheet_result before(*shown_sheet());
    g_layout_view.result_state = 1;
    t_modal_script script({type_piece("800", "100", "too long")});
    right_click(w, px(w, 600), py(w, 50), k_insert_piece);
    EXPECT_EQ(1, script.shown);
    EXPECT_TRUE(shown_sheet()->equals(before, 1e-9));
    EXPECT_EQ(before.num_pieces, shown_sheet()->num_pieces);
    EXPECT_EQ(1, g_layout_view.result_state);
    t_parts_list rows;
    w->parts_grid->transfer_to_project(rows);
    EXPECT_EQ(0, rows.count) << "no parts row";
}

TEST_F(DiagramEditingTest, AfterACancelledInsertionALaterEditWritesBackNoNewPiece)
{
    add_editable_result(1);
    t_main_zarn_window* w = show(0, true);
    t_sheet_result& sheet = *shown_sheet();
    t_modal_script script({[](wxDialog* d) { press_button(d, wxID_CANCEL); }});
    right_click(w, px(w, 600), py(w, 50), k_insert_piece);
    EXPECT_EQ(1, script.shown);
    EXPECT_EQ(-1, g_layout_view.insert_index);
    // Deleting the first piece now must not write the editor's last piece
    // into the sheet's last record.
    const t_placed_piece second = sheet.pieces[1];
    right_click(w, px(w, 250), py(w, 150), k_delete_piece);
    ASSERT_EQ(1, sheet.num_pieces);
    EXPECT_TRUE(sheet.pieces[0] == second);
}

TEST_F(DiagramEditingTest, ATrueShapeOutlineLandsWhereTheShapeEditorHasIt)
{
    add_framed_nest_result();
    t_main_zarn_window* w = show(0, true);
    t_nest_sheet& sheet = *g_layout_view.current_nest_sheet;
    t_modal_script script({[](wxDialog* d)
                           {
                               t_manual_draw_shapes_window* editor =
                                   static_cast<t_manual_draw_shapes_window*>(d);
                               t_shape_list_entry* entry = new t_shape_list_entry();
                               entry->shape = new t_shape(rectangle_shape(320, 20, 40, 30));
                               editor->shapes.entries.append(entry);
                               press_button(d, wxID_OK);
                           }});
    right_click(w, px(w, 250), py(w, 220), k_insert_piece);
    EXPECT_EQ(1, script.shown);
    ASSERT_EQ(4, sheet.num_pieces);
    EXPECT_NEAR(320, sheet.pieces[3].main_shape.box.min.x, 1e-9);
    EXPECT_NEAR(20, sheet.pieces[3].main_shape.box.min.y, 1e-9);
    EXPECT_EQ(0, w->parts_grid->modified) << "the parts grid is not touched";
}

} // namespace
