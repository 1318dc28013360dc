#ifndef ZARN_TESTS_ZARN2_APP_WINDOW_GLOBALS_H
#define ZARN_TESTS_ZARN2_APP_WINDOW_GLOBALS_H

#include "controller/optimizer.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "texts/set_language_by_name.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/main_zarn_window.h"
#include "drawing/layout_display_state.h"

#include "app_test_support.h"

#include <gtest/gtest.h>

// The view record as the process start leaves it: no drawing, no sheet, no
// result to accept, results computed rather than loaded. The record outlives
// every window and controller of a process: a case that opened a project
// with its results leaves it marked as loaded, which turns hand editing off
// for any later case of the process, and the sheet pointers point into a
// controller the case deleted.
inline void restore_start_up_view()
{
    const t_layout_display_state start_up;
    g_layout_view.clear();
    g_layout_view.dragged_piece = start_up.dragged_piece;
    g_layout_view.current_sheet = start_up.current_sheet;
    g_layout_view.current_nest_sheet = start_up.current_nest_sheet;
    g_layout_view.zoom_step = start_up.zoom_step;
    g_layout_view.zoom_base = start_up.zoom_base;
    g_layout_view.selected_piece = start_up.selected_piece;
    g_layout_view.selected_part = start_up.selected_part;
    g_layout_view.insert_index = start_up.insert_index;
    g_layout_view.result_state = start_up.result_state;
    g_layout_view.engine_scale = start_up.engine_scale;
    g_layout_view.engine_digits = start_up.engine_digits;
    g_layout_view.progress_counter = start_up.progress_counter;
    g_layout_view.results_from_file = start_up.results_from_file;
    g_layout_view.drop_offset_x = start_up.drop_offset_x;
    g_layout_view.drop_offset_y = start_up.drop_offset_y;
    g_layout_view.zoom = start_up.zoom;
    g_layout_view.drop_scale = start_up.drop_scale;
    g_layout_view.fit_scale = start_up.fit_scale;
}

// The records a main window reads, made around every test as the start-up
// makes them: English texts, the controller, the column maps, the window
// layout with its defaults and the view record. TearDown destroys the
// window a test left, lets it go, puts the view record back and deletes the
// records and the layout editor the window may have made. Fixtures add their
// own steps before or after these.
class WindowGlobalsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        restore_start_up_view();
        set_language_by_name("English");
        g_optimizer = new t_optimizer();
        init_grid_columns(g_interface_store);
        g_interface_layout = new t_interface_layout();
        init_interface_layout_defaults(*g_interface_layout, g_interface_store.columns);
        g_interface_store.layout = g_interface_layout;
    }
    void TearDown() override
    {
        if (g_main_window != nullptr)
            g_main_window->Destroy();
        pump_events();
        restore_start_up_view();
        g_interface_store.layout = nullptr;
        delete g_interface_layout;
        g_interface_layout = nullptr;
        delete g_optimizer;
        g_optimizer = nullptr;
        delete g_layout_editor;
        g_layout_editor = nullptr;
    }
};

#endif
