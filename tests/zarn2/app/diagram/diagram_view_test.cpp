/*
 * Checks what the diagram panel paints and how its zoom and pan state answers the wheel, the view
 * boxes, Original, a resize and a drag marker set by hand. The tests act through events and
 * clicks, then read the shared g_layout_view and the window's offsets, or sample pixels of a
 * painted picture. Scale is counted in steps: step 20 is the fitted scale, so zoom is fit_scale *
 * step / 20. A test that needs a sheet puts the result into g_optimizer before it makes the
 * window. State written directly into g_layout_view takes effect through apply_diagram_zoom or the
 * next painting.
 */
#include "drawing/diagram_hit_tests.h"
#include "drawing/screen_circle.h"

#include "zarn2/app/result_sheets_fixture.h"
#include "zarn2/app/shown_window.h"

#include <wx/button.h>
#include <wx/panel.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// An alias is enough for TEST_F: the shared fixture does the set-up while these tests report under
// a suite name of their own.
typedef ShownWindowTest DiagramViewTest;

// For offsets and zooms that are recomputed in floating point. Values that must be carried over
// untouched are compared with EXPECT_EQ instead.
constexpr double k_tol = 1e-9;

// Exact match on all three channels, so a smoothed grey pixel counts as neither white nor black.
bool is_white(const wxImage& picture, int x, int y)
{
    return picture.GetRed(x, y) == 255 && picture.GetGreen(x, y) == 255 && picture.GetBlue(x, y) == 255;
}

bool is_black(const wxImage& picture, int x, int y)
{
    return picture.GetRed(x, y) == 0 && picture.GetGreen(x, y) == 0 && picture.GetBlue(x, y) == 0;
}

// Black at x or a pixel either side: painting truncates each coordinate.
bool black_near(const wxImage& picture, int x, int y)
{
    // Reads one column to each side, so x must lie at least one pixel inside the picture.
    return is_black(picture, x - 1, y) || is_black(picture, x, y) || is_black(picture, x + 1, y);
}

// Sends the event synchronously: when this returns, the panel's handlers have run and the caller
// may check the zoom at once. skipped, when given, receives whether the handler passed the event
// on.
void turn_wheel(t_main_zarn_window* w, int rotation, bool* skipped = nullptr)
{
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = rotation;
    // One notch is 120, so a rotation of -120 is one notch down and 720 is six notches up in a
    // single event.
    wheel.m_wheelDelta = 120;
    wheel.SetEventObject(w->diagram_panel);
    w->diagram_panel->GetEventHandler()->ProcessEvent(wheel);
    if (skipped != nullptr)
        *skipped = wheel.GetSkipped();
}

// Where the drawing's least corner lands on the panel.
double corner_x(const t_main_zarn_window* w)
{
    // Uses fit_scale, not zoom: with offset 30, least x 100 and fit 0.5 the corner is at 80. At a
    // step other than the fitted one the result holds only for a drawing whose least corner is at
    // 0, where the scale drops out.
    return w->view_offset_x + g_layout_view.extent.min.x * g_layout_view.fit_scale;
}

double corner_y(const t_main_zarn_window* w)
{
    return w->view_offset_y + g_layout_view.extent.min.y * g_layout_view.fit_scale;
}

// The result is added before the window exists, so that the first show already finds a sheet. The
// window is also left in g_main_window.
t_main_zarn_window* window_showing_rectangular_sheet()
{
    add_rectangular_result(1);
    g_main_window = new t_main_zarn_window("Zarnline", wxPoint(0, 0), wxSize(1000, 720));
    g_main_window->Show(); // the first show fills the results strip
    // The fit follows the panel's size, so a test must not note fit_scale before the panel has its
    // final one.
    wait_until_laid_out(g_main_window, g_main_window->diagram_panel);
    return g_main_window;
}

// The cases share one window and run in order, so each control acts on whatever the ones before it
// left behind.
TEST_F(DiagramViewTest, WithNoSheetThePanelStaysWhiteWhateverTheControlsDo)
{
    t_main_zarn_window* w = make_window();
    struct Case
    {
        const char* why;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"as built", []() {}},
        {"wheel down", [w]() { turn_wheel(w, -120); }},
        {"wheel up", [w]() { turn_wheel(w, 120); }},
        {"Piece's size", [w]() { click_box(w->piece_size_box); }},
        {"Color", [w]() { click_box(w->color_box); }},
        {"Original", [w]() { click_button(w->reset_view_button); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        c.act();
        EXPECT_EQ(g_layout_view.zoom_step, g_layout_view.zoom_base);
        const wxImage painted = painted_diagram(w);
        // A single colour over the whole picture, together with a white middle, proves that every
        // pixel is white.
        EXPECT_EQ(colours_of(painted), 1u);
        EXPECT_TRUE(is_white(painted, painted.GetWidth() / 2, painted.GetHeight() / 2));
    }
    // And on the screen.
    ASSERT_TRUE(capture_window(w->diagram_panel, "diagram_without_sheet"));
    const wxImage screen = captured("diagram_without_sheet");
    EXPECT_TRUE(is_white(screen, screen.GetWidth() / 2, screen.GetHeight() / 2));
    EXPECT_TRUE(is_white(screen, screen.GetWidth() / 4, screen.GetHeight() / 3));
}

TEST_F(DiagramViewTest, AShownDrawingHasItsLeastCornerAtTheMargin)
{
    struct Case
    {
        const char* why;
        bool true_shape;
    };
    const std::vector<Case> cases = {
        {"rectangular sheet from the origin", false},
        {"true-shape sheet away from the origin", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        if (c.true_shape)
            add_nest_result(1);
        else
            add_rectangular_result(1);
        t_main_zarn_window* w = make_window();
        const int margin = g_interface_store.settings.image_margin_2d;
        EXPECT_GT(margin, 10) << "the margin follows the drawing font";
        EXPECT_NEAR(corner_x(w), margin, k_tol);
        EXPECT_NEAR(corner_y(w), margin, k_tol);
        // A fresh fit leaves no pan: the base and the current offset agree.
        EXPECT_EQ(w->pan_base_x, w->view_offset_x);
        EXPECT_EQ(w->pan_base_y, w->view_offset_y);
        EXPECT_DOUBLE_EQ(g_layout_view.zoom, g_layout_view.fit_scale);
        // The sheet's outline starts at the margin; outside it the panel is white.
        const wxImage painted = painted_diagram(w);
        EXPECT_TRUE(black_near(painted, margin, margin + 20));
        // Three pixels out is beyond the one pixel that black_near allows, so the outline cannot
        // be hit here by truncation.
        EXPECT_TRUE(is_white(painted, margin - 3, margin + 20));
        EXPECT_TRUE(is_white(painted, margin + 20, margin - 3));

        // The window goes first, while the results it shows still exist. Destroy only schedules
        // the deletion of a top-level window, so the events are pumped before the results are
        // cleared.
        w->Destroy();
        pump_events();
        g_optimizer->clear_results();
        reset_view();
        delete g_layout_editor;
        // Without the null the pointer would go on naming the deleted editor when the next case
        // builds its window.
        g_layout_editor = nullptr;
    }
}

TEST_F(DiagramViewTest, WheelStepsZoomAboutTheOriginWithinTheirBounds)
{
    struct Case
    {
        const char* why;
        int32_t start_step;
        int rotation;
        int turns;
        uint8_t move_pieces;
        int32_t expected_step;
    };
    // The steps run from 1 to 200. Only the sign of the rotation counts: below 0 is one step down,
    // anything else one step up, so 720 gives 21 from 20 and not 26.
    const std::vector<Case> cases = {
        {"ten steps down halve the fitted scale", 20, -120, 10, 0, 10},
        {"at step 1 a step down keeps 1", 1, -120, 1, 0, 1},
        {"from 3 five steps down stop at 1", 3, -120, 5, 0, 1},
        {"at step 200 a step up keeps 200", 200, 120, 1, 0, 200},
        {"a rotation of 0 zooms in", 20, 0, 1, 0, 21},
        {"a large rotation is still one step", 20, 720, 1, 0, 21},
        {"Move piece ticked: the wheel does nothing", 20, 120, 3, 1, 20},
    };
    t_main_zarn_window* w = window_showing_rectangular_sheet();
    const double fit = g_layout_view.fit_scale;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Set for every case, so that a ticked Move piece never carries over into a case that
        // expects the wheel to work.
        g_interface_store.settings.move_pieces = c.move_pieces;
        g_layout_view.zoom_step = c.start_step;
        w->apply_diagram_zoom();
        // Read after the zoom is applied, so that the comparison below sees only what the wheel
        // did to the offsets.
        const double offset_x = w->view_offset_x;
        const double offset_y = w->view_offset_y;
        for (int i = 0; i < c.turns; ++i)
        {
            bool skipped = false;
            turn_wheel(w, c.rotation, &skipped);
            EXPECT_TRUE(skipped) << "the wheel is passed on";
        }
        EXPECT_EQ(g_layout_view.zoom_step, c.expected_step);
        // Step 10 gives half the fitted scale, step 21 gives 1.05 times, and the bounds 1 and 200
        // give a twentieth and ten times.
        EXPECT_NEAR(g_layout_view.zoom, fit * c.expected_step / 20.0, k_tol);
        EXPECT_EQ(w->view_offset_x, offset_x) << "anchored where model 0 lies";
        EXPECT_EQ(w->view_offset_y, offset_y);
        EXPECT_EQ(g_layout_view.fit_scale, fit);
    }
}

// A resize drops the pan and refits, but keeps the zoom step: the new zoom is the new fit times 27
// / 20, or 1.35.
TEST_F(DiagramViewTest, AResizeAfterAPanPutsTheDrawingBackAtTheMarginWithTheSameStep)
{
    t_main_zarn_window* w = window_showing_rectangular_sheet();
    const double old_fit = g_layout_view.fit_scale;
    g_layout_view.zoom_step = 27;
    w->apply_diagram_zoom();
    w->view_offset_x += 40;
    w->view_offset_y -= 25;

    // Noted before the resize is asked for, as the wait below ends when the panel's size differs
    // from it.
    const wxSize panel_before = w->diagram_panel->GetSize();
    w->SetSize(wxSize(800, 600));
    // The window manager answers the resize some events later.
    run_events_until([&]() { return w->diagram_panel->GetSize() != panel_before; });
    // The wait can end as soon as the size changes; the events still queued are handled before
    // anything is checked.
    pump_events();

    const int margin = g_interface_store.settings.image_margin_2d;
    EXPECT_NE(g_layout_view.fit_scale, old_fit) << "refitted to the smaller panel";
    EXPECT_NEAR(corner_x(w), margin, k_tol);
    EXPECT_NEAR(corner_y(w), margin, k_tol);
    EXPECT_EQ(g_layout_view.zoom_step, 27);
    EXPECT_NEAR(g_layout_view.zoom, g_layout_view.fit_scale * 27 / 20.0, k_tol);
}

TEST_F(DiagramViewTest, AViewOptionStoresItsSettingAndKeepsZoomAndPan)
{
    t_main_zarn_window* w = window_showing_rectangular_sheet();
    // A reference to the live settings: the pointers in the cases then read what a click has just
    // stored, not a copy.
    t_display_options_2d& shown = g_interface_store.settings.show_info_2d;
    struct Case
    {
        const char* why;
        wxCheckBox* box;
        uint8_t* setting;
    };
    const std::vector<Case> cases = {
        {"Piece's size", w->piece_size_box, &shown.show_part_size_2d},
        {"Waste's size", w->waste_size_box, &shown.show_waste_size_2d},
        {"Piece's label", w->piece_label_box, &shown.show_part_label_2d},
        {"Color", w->color_box, &shown.show_color_pieces_2d},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        g_layout_view.zoom_step = 31;
        w->apply_diagram_zoom();
        w->view_offset_x += 15;
        w->view_offset_y += 9;
        const double offset_x = w->view_offset_x;
        const double offset_y = w->view_offset_y;
        const double fit = g_layout_view.fit_scale;
        const double zoom = g_layout_view.zoom;
        // Two clicks take the setting through both states, whichever it starts in, and leave it as
        // it was found.
        for (int round = 0; round < 2; ++round)
        {
            click_box(c.box);
            EXPECT_EQ(*c.setting, c.box->GetValue() ? 1 : 0);
            EXPECT_EQ(g_layout_view.zoom_step, 31);
            EXPECT_EQ(w->view_offset_x, offset_x);
            EXPECT_EQ(w->view_offset_y, offset_y);
            // Exact equality: the drawing is rebuilt, but the fit and zoom must not be worked out
            // anew from a changed picture.
            EXPECT_EQ(g_layout_view.fit_scale, fit);
            EXPECT_EQ(g_layout_view.zoom, zoom);
            EXPECT_GT(g_layout_view.layers.count, 0) << "the drawing is rebuilt, not lost";
        }
    }
}

TEST_F(DiagramViewTest, OriginalGoesBackToTheFittedStepWithTheFitScaleItHad)
{
    t_main_zarn_window* w = window_showing_rectangular_sheet();
    g_layout_view.zoom_step = 45;
    w->view_offset_x += 70;
    // A fit scale from an earlier panel size: Original does not refit.
    g_layout_view.fit_scale = 0.25;

    click_button(w->reset_view_button);

    const int margin = g_interface_store.settings.image_margin_2d;
    EXPECT_EQ(g_layout_view.zoom_step, g_layout_view.zoom_base);
    EXPECT_EQ(g_layout_view.fit_scale, 0.25);
    EXPECT_EQ(g_layout_view.zoom, 0.25);
    // The offset puts the least corner at the margin under the old fit: with a margin of 20 and a
    // least x of 100 it would be 20 - 25 = -5.
    EXPECT_NEAR(w->view_offset_x, margin - g_layout_view.extent.min.x * 0.25, k_tol);
    EXPECT_EQ(w->pan_base_x, w->view_offset_x);
}

// The marker of a drag, set by hand: what lies under it is inverted, what
// lies outside stays.
TEST_F(DiagramViewTest, TheDragMarkerInvertsThePictureUnderIt)
{
    t_main_zarn_window* w = window_showing_rectangular_sheet();
    // The reference for all cases, painted before any drag state is set.
    const wxImage plain = painted_diagram(w);
    const int margin = g_interface_store.settings.image_margin_2d;
    // The sheet's left edge runs down at the margin; right of it, inside the
    // first piece, lies white.
    const wxPoint line(margin, margin + 30);
    // Eight pixels right of the edge lies under the marker in every case, as the marker is always
    // drawn from margin - 5 to margin + 35.
    const wxPoint inside(margin + 8, margin + 30);
    ASSERT_TRUE(is_black(plain, line.x, line.y));
    ASSERT_TRUE(is_white(plain, inside.x, inside.y));

    t_sheet_result* sheet = g_layout_view.current_sheet;
    struct Case
    {
        const char* why;
        uint8_t turned;
        int32_t width;
        int32_t height;
        int32_t drag_dx;
        // A pixel that the marker would cover if the case's rule were not applied, or that lies
        // just past its edge.
        wxPoint outside;
    };
    // In the second case an unmoved marker would start at margin - 8 and cover margin - 7; moved
    // by 3 it starts at margin - 5. In the third, 60 x 40 without the exchange would reach margin
    // + 55 and cover margin + 45; exchanged it ends at margin + 35.
    const std::vector<Case> cases = {
        {"the piece's rectangle", 0, 40, 60, 0, wxPoint(margin + 45, margin + 30)},
        {"moved with the pointer", 0, 40, 60, 3, wxPoint(margin - 7, margin + 30)},
        {"turned by hand: the sides exchanged", 1, 60, 40, 0, wxPoint(margin + 45, margin + 30)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        sheet->pieces[0].manually_rotated = c.turned;
        g_layout_view.dragged_piece = &sheet->pieces[0];
        g_layout_view.selected_piece = 0;
        // The marker's corner as it was at the press. Painting adds the pointer's way, drag_x -
        // press_x = drag_dx, which brings the left side to margin - 5 each time.
        w->marker_x = margin - 5 - c.drag_dx;
        w->marker_y = margin;
        w->marker_width = c.width;
        w->marker_height = c.height;
        w->press_x = 100;
        w->press_y = 100;
        w->drag_x = 100 + c.drag_dx;
        w->drag_y = 100;

        const wxImage marked = painted_diagram(w);
        EXPECT_TRUE(is_white(marked, line.x, line.y)) << "a black line turns white";
        EXPECT_TRUE(is_black(marked, inside.x, inside.y)) << "white turns black";
        // Compared with the plain picture rather than with white, so the check holds whatever is
        // drawn there.
        EXPECT_EQ(marked.GetRed(c.outside.x, c.outside.y), plain.GetRed(c.outside.x, c.outside.y));
        EXPECT_EQ(marked.GetGreen(c.outside.x, c.outside.y), plain.GetGreen(c.outside.x, c.outside.y));
    }
    // The piece belongs to the shown sheet, so its turn is taken back before the picture is
    // painted again.
    sheet->pieces[0].manually_rotated = 0;

    // Without a drag the picture is the plain one again.
    g_layout_view.selected_piece = -1;
    g_layout_view.dragged_piece = nullptr;
    const wxImage after = painted_diagram(w);
    EXPECT_TRUE(is_black(after, line.x, line.y));
    EXPECT_TRUE(is_white(after, inside.x, inside.y));
}

// A true-shape drag is marked by drag_outline instead of the marker's rectangle; dragged_piece
// stays unset here.
TEST_F(DiagramViewTest, ATrueShapeDragMarkerFollowsItsCircleOutline)
{
    add_nest_result(1);
    t_main_zarn_window* w = make_window();
    const wxImage plain = painted_diagram(w);
    const int margin = g_interface_store.settings.image_margin_2d;
    // The sheet's outline runs down at the margin.
    wxPoint line(margin, margin + 100);
    // The exact black column is needed, since the same pixel must turn white later. If none is
    // found, line.x stays at the margin and the assertion below fails.
    for (int x = margin - 1; x <= margin + 1; ++x)
        if (is_black(plain, x, line.y))
            line.x = x;
    ASSERT_TRUE(is_black(plain, line.x, line.y));

    t_screen_circle* outline = new t_screen_circle();
    outline->centre_x = margin + 10;
    outline->centre_y = margin + 100;
    outline->radius = 20;
    w->drag_outline = outline;
    g_layout_view.selected_piece = 1;
    w->press_x = 50;
    w->press_y = 50;
    // The pointer has gone 10 pixels left, so the circle is drawn about (margin, margin + 100) and
    // spans margin - 20 to margin + 20.
    w->drag_x = 40;
    w->drag_y = 50;

    const wxImage marked = painted_diagram(w);
    EXPECT_TRUE(is_white(marked, line.x, line.y)) << "inside the moved circle";
    // Left of the moved circle's leftmost point: untouched.
    EXPECT_EQ(marked.GetRed(margin - 22, margin + 100), plain.GetRed(margin - 22, margin + 100));
    // A corner of the circle's box lies outside the circle.
    EXPECT_EQ(marked.GetRed(margin - 18, margin + 82), plain.GetRed(margin - 18, margin + 82));
}

// Regression: a plate with a disc inside its cut-out (a hole inside its
// hole) showed the cut-out white all over, the disc hidden under the
// cut-out's fill. The disc is material: the diagram shows it in the plate's
// colour, the cut-out round it white, and a hole in the disc white again.
TEST_F(DiagramViewTest, AnIslandInACutOutShowsInItsPartsColour)
{
    t_nest_sheet* sheet = new t_nest_sheet();
    // The cut-out, the disc and the disc's hole are handed over in one flat list; only their
    // nesting tells material from gap. The cut-out spans (60, 50)-(280, 190), and the disc about
    // (130, 120) lies wholly inside it.
    set_nest_layout(*sheet, rectangle_shape(0, 0, 400, 250),
                    {nest_part_of(rectangle_shape(20, 20, 300, 200),
                                  {rectangle_shape(60, 50, 220, 140), circle_shape(130, 120, 50),
                                   circle_shape(130, 120, 15)},
                                  0, 0x3080C0)},
                    {});
    sheet->quantity = 1;
    g_optimizer->results_nest->append(sheet);
    t_main_zarn_window* w = make_window();
    // Without the colour view the plate would not be filled in its part's colour, and the checks
    // below would mean nothing.
    ASSERT_NE(g_interface_store.settings.show_info_2d.show_color_pieces_2d, 0) << "the colour view";
    const wxImage painted = painted_diagram(w);
    save_painted_picture(painted, "diagram_island_in_cut_out");
    const t_diagram_view view = w->diagram_hit_view();
    // Samples the painted pixel at a model coordinate and packs it with red highest, the reverse
    // of the byte order of the part's colour.
    auto colour_at = [&](double x, double y)
    {
        const int px = diagram_pixel_x(view, x);
        const int py = diagram_pixel_y(view, y);
        return (static_cast<unsigned long>(painted.GetRed(px, py)) << 16) |
               (static_cast<unsigned long>(painted.GetGreen(px, py)) << 8) | painted.GetBlue(px, py);
    };
    // 0x00BBGGRR colours are painted as red C0, green 80, blue 30.
    const unsigned long plate = 0xC08030;
    // The points go inwards through the nesting: left of the cut-out, 110 from the disc's centre,
    // 30 from it (between the radii 15 and 50), and the centre itself.
    EXPECT_EQ(colour_at(40, 35), plate) << "the plate";
    EXPECT_EQ(colour_at(240, 120), 0xFFFFFFul) << "the cut-out beside the disc";
    EXPECT_EQ(colour_at(130, 150), plate) << "the disc";
    EXPECT_EQ(colour_at(130, 120), 0xFFFFFFul) << "the hole in the disc";
}

} // namespace
