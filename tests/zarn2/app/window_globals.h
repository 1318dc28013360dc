#ifndef ZARN_TESTS_ZARN2_APP_WINDOW_GLOBALS_H
#define ZARN_TESTS_ZARN2_APP_WINDOW_GLOBALS_H

#include "controller/optimizer.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "texts/set_language_by_name.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/main_zarn_window.h"

#include "app_test_support.h"

#include <gtest/gtest.h>

// The records a main window reads, made around every test as the start-up
// makes them: English texts, the controller, the column maps and the window
// layout with its defaults. TearDown destroys the window a test left, lets
// it go, and deletes the records and the layout editor the window may have
// made. Fixtures add their own steps before or after these.
class WindowGlobalsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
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
