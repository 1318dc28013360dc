#ifndef ZARN_TESTS_ZARN2_APP_MAIN_WINDOW_FIXTURE_H
#define ZARN_TESTS_ZARN2_APP_MAIN_WINDOW_FIXTURE_H

#include "controller/optimizer.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "texts/set_language_by_name.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_paths.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/thread_counts.h"
#include "zarn2/dialogs/project_save_load_options_window.h"
#include "zarn2/drawing/layout_display_state.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include "app_test_support.h"
#include "window_globals.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>

#include <string>

// A main window as the start-up makes it, with the controller, the column
// maps and the window layout, the stock library in a folder of the test and
// four processors. The grids and the project file dialogs are made here when
// the window's own layout has not made them.
class MainWindowFixture : public WindowGlobalsTest
{
  protected:
    void SetUp() override
    {
        WindowGlobalsTest::SetUp();
        folder = fresh_test_folder("files");
        g_app_paths.stock_file = wxString::FromUTF8((folder + "/stock.xml").c_str());
        g_app_paths.parts_file = wxString();
        g_layout_view.result_state = 0;
        g_layout_view.results_from_file = 0;
        previous_processors = set_processor_count_source([]() { return 4; });
    }
    void TearDown() override
    {
        set_processor_count_source(previous_processors);
        WindowGlobalsTest::TearDown();
        // Children of the window, gone with it.
        g_project_options_window = nullptr;
    }

    t_main_zarn_window* make_window()
    {
        g_main_window = new t_main_zarn_window("Zarnline", wxPoint(0, 0), wxSize(1000, 700));
        t_main_zarn_window* w = g_main_window;
        if (w->parts_grid == nullptr)
        {
            w->parts_grid = new t_parts_grid(w, g_interface_store, *g_optimizer->parameters);
            w->parts_grid->set_up_columns();
        }
        if (w->stock_grid == nullptr)
        {
            w->stock_grid = new t_stock_grid(w, g_interface_store, *g_optimizer->parameters);
            w->stock_grid->set_up_columns();
        }
        if (w->open_files_dialog == nullptr)
            w->open_files_dialog = new wxFileDialog(w, "Open files", "", "", "XML files (.xml)|*.xml",
                                                    wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (w->save_files_dialog == nullptr)
            w->save_files_dialog = new wxFileDialog(w, "Save files", "", "", "XML files (.xml)|*.xml",
                                                    wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        // Shown, as the program shows it: a question asked over a hidden
        // window would get no parent.
        w->Show();
        if (w->diagram_panel != nullptr)
            wait_until_laid_out(w, w->diagram_panel);
        pump_events();
        return w;
    }

    std::string folder;
    t_processor_count_source previous_processors = nullptr;
};

#endif
