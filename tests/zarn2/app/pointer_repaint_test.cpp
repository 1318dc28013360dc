#include "project/files/interface_file.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include "app_test_support.h"
#include "stored_interface.h"
#include "tests/support/gui/input_waits.h"

#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/stdpaths.h>
#include <wx/uiaction.h>

#include <map>
#include <string>
#include <vector>

namespace
{

// Rounds of events run after the pointer has come to rest. Scrollbars that
// fade in and out as the pointer comes and goes repaint what lies under them
// at the toolkit's frame rate for some seconds once the pointer has left;
// in a second they paint dozens of times.
constexpr int k_rounds_after_move = 100;
// The step of the moves inside a grid, in pixels.
constexpr int k_step = 4;
constexpr int k_moves_inside = 40;

// The program has started before: no Language dialog, no sample project.
void write_started_before()
{
    t_interface_layout layout;
    init_interface_layout_defaults(layout, g_interface_store.columns);
    ASSERT_TRUE(write_stored_interface(layout));
}

// Counts the paints and the pointer's motions of each window it watches.
class t_window_tally
{
  public:
    t_window_tally() = default;
    t_window_tally(const t_window_tally&) = delete;
    t_window_tally& operator=(const t_window_tally&) = delete;
    ~t_window_tally()
    {
        for (auto& watched : names)
        {
            watched.first->Unbind(wxEVT_PAINT, &t_window_tally::on_paint, this);
            watched.first->Unbind(wxEVT_MOTION, &t_window_tally::on_motion, this);
        }
    }

    void watch(wxWindow* window, const std::string& name)
    {
        names[window] = name;
        window->Bind(wxEVT_PAINT, &t_window_tally::on_paint, this);
        window->Bind(wxEVT_MOTION, &t_window_tally::on_motion, this);
    }
    void watch_grid(wxGrid* grid, const std::string& name)
    {
        watch(grid->GetGridWindow(), name + " cells");
        watch(grid->GetGridRowLabelWindow(), name + " row labels");
        watch(grid->GetGridColLabelWindow(), name + " column labels");
        watch(grid->GetGridCornerLabelWindow(), name + " corner");
    }
    void clear()
    {
        paints.clear();
        motions.clear();
    }

    std::map<wxWindow*, std::string> names;
    std::map<wxWindow*, int> paints;
    std::map<wxWindow*, int> motions;

  private:
    void on_paint(wxPaintEvent& event)
    {
        ++paints[static_cast<wxWindow*>(event.GetEventObject())];
        event.Skip();
    }
    void on_motion(wxMouseEvent& event)
    {
        ++motions[static_cast<wxWindow*>(event.GetEventObject())];
        event.Skip();
    }
};

// The middle of a window's client area on the screen.
wxPoint middle_of(const wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    return window->ClientToScreen(wxPoint(size.GetWidth() / 2, size.GetHeight() / 2));
}

// Moving the pointer over a window changes nothing in the grids, so nothing
// in them is drawn again: not while the pointer moves inside a grid, and not
// after it has left a grid for the diagram. The toolkit's scrollbars that
// fade in over a grid while the pointer is on it repainted the whole grid
// at every step of their fading.
TEST(PointerRepaintTest, MovingThePointerRepaintsNoGridAndNoDiagram)
{
    use_fresh_home("pointer");
    init_grid_columns(g_interface_store);
    write_started_before();
    start_common();
    start_interactive(nullptr);
    t_main_zarn_window* w = g_main_window;
    ASSERT_NE(w, nullptr);
    wait_until_maximised(w);
    ASSERT_NE(w->parts_grid, nullptr);
    ASSERT_NE(w->stock_grid, nullptr);

    const wxPoint in_parts = middle_of(w->parts_grid->GetGridWindow());
    const wxPoint in_stock = middle_of(w->stock_grid->GetGridWindow());
    const wxPoint on_diagram = middle_of(w->diagram_panel);

    struct t_path
    {
        const char* why;
        wxPoint start;
        // The moves after the pointer rests at start.
        std::vector<wxPoint> moves;
        // The window that must see the moves.
        wxWindow* moved_in;
    };
    std::vector<wxPoint> inside_parts;
    for (int i = 1; i <= k_moves_inside; ++i)
        inside_parts.push_back(in_parts + wxPoint(k_step * (i % 2 == 0 ? i / 2 : -i / 2), k_step * (i % 3)));
    const std::vector<t_path> paths = {
        {"from the diagram into the parts grid", on_diagram, {in_parts}, w->parts_grid->GetGridWindow()},
        {"moves inside the parts grid", in_parts, inside_parts, w->parts_grid->GetGridWindow()},
        {"from the parts grid onto the diagram", in_parts, {on_diagram}, w->diagram_panel},
        {"from the stock grid onto the diagram", in_stock, {on_diagram}, w->diagram_panel},
        {"moves inside the diagram",
         on_diagram,
         {on_diagram + wxPoint(30, 20), on_diagram + wxPoint(60, 40)},
         w->diagram_panel},
    };

    {
        // Gone before the window it watches.
        t_window_tally tally;
        tally.watch_grid(w->parts_grid, "parts grid");
        tally.watch_grid(w->stock_grid, "stock grid");
        tally.watch(w->diagram_panel, "diagram");
        wxUIActionSimulator mouse;
        for (const t_path& path : paths)
        {
            SCOPED_TRACE(path.why);
            ASSERT_TRUE(move_pointer(mouse, path.start));
            pump_events(k_rounds_after_move);
            tally.clear();
            for (const wxPoint& to : path.moves)
                ASSERT_TRUE(move_pointer(mouse, to));
            pump_events(k_rounds_after_move);
            EXPECT_GT(tally.motions[path.moved_in], 0) << "the moves reached " << tally.names[path.moved_in];
            for (const auto& painted : tally.paints)
                EXPECT_EQ(painted.second, 0) << tally.names[painted.first] << " painted again";
        }
    }
    capture_window(w, "pointer_over_the_grids");

    t_message_script messages({wxNO});
    w->Close();
    pump_events();
    shut_down(false);
}

} // namespace
