#ifndef ZARN_TESTS_ZARN2_APP_WINDOW_FIXTURE_H
#define ZARN_TESTS_ZARN2_APP_WINDOW_FIXTURE_H

#include "controller/optimizer.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "texts/set_language_by_name.h"
#include "zarn2/prompts/file_choice.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/app_paths.h"
#include "zarn2/app/list_file_names.h"
#include "zarn2/app/main_zarn_window.h"
#include "drawing/layout_display_state.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include "app_test_support.h"
#include "window_globals.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>

#include <ctime>
#include <string>
#include <vector>

// The file dialogs of the window while it lives: each run is recorded (the
// dialog's title and the name proposed) and answered with the next path of
// the script; an empty path, or a script run out, is Cancel.
class t_file_dialog_script
{
  public:
    struct t_run
    {
        wxString title;
        wxString wildcard;
        long style;
        wxString proposed_name;
    };

    explicit t_file_dialog_script(std::vector<wxString> paths)
    {
        answers() = std::move(paths);
        runs().clear();
        previous = set_file_dialog_runner(&t_file_dialog_script::answer);
    }
    ~t_file_dialog_script() { set_file_dialog_runner(previous); }

    static std::vector<t_run>& runs()
    {
        static std::vector<t_run> all;
        return all;
    }

  private:
    static std::vector<wxString>& answers()
    {
        static std::vector<wxString> all;
        return all;
    }
    static bool answer(wxFileDialog& dialog, const wxString& proposed_name, wxString* path)
    {
        const size_t index = runs().size();
        runs().push_back({dialog.GetMessage(), dialog.GetWildcard(), dialog.GetWindowStyle(), proposed_name});
        if (index >= answers().size() || answers()[index].empty())
            return false;
        *path = answers()[index];
        return true;
    }

    t_file_dialog_runner previous;
};

// The clock of the list commands while it lives: the given local time, one
// second later at each reading when ticking.
class t_fixed_clock
{
  public:
    t_fixed_clock(int year, int month, int day, int hour, int minute, int second, bool ticking = false)
    {
        struct tm& now = time();
        now = {};
        now.tm_year = year - 1900;
        now.tm_mon = month - 1;
        now.tm_mday = day;
        now.tm_hour = hour;
        now.tm_min = minute;
        now.tm_sec = second;
        tick() = ticking;
        previous = set_app_clock(&t_fixed_clock::read);
    }
    ~t_fixed_clock() { set_app_clock(previous); }

  private:
    static struct tm& time()
    {
        static struct tm now;
        return now;
    }
    static bool& tick()
    {
        static bool on = false;
        return on;
    }
    static void read(struct tm* now)
    {
        *now = time();
        if (tick())
            ++time().tm_sec;
    }

    t_app_clock previous;
};

// A main window as the start-up leaves it: the controller, the column maps,
// the window layout and the program's files in a folder of the test. The
// grids and the three list file dialogs are made here while the layout does
// not make them. HOME is a folder of the test.
class WindowFixture : public WindowGlobalsTest
{
  protected:
    void SetUp() override
    {
        use_fresh_home("window");
        WindowGlobalsTest::SetUp();
        folder = fresh_test_folder("files");
        g_app_paths.parts_file = wxString();
        g_app_paths.stock_file = wxString::FromUTF8(folder + "/stock.xml");
        g_app_paths.backup_folder = wxString::FromUTF8(folder + "/backup");
        mkdir((folder + "/backup").c_str(), 0777);
        g_interface_store.settings.reset();
        reset_view();
    }
    void TearDown() override
    {
        WindowGlobalsTest::TearDown();
        g_app_paths.parts_file = wxString();
        g_app_paths.stock_file = wxString();
        g_app_paths.backup_folder = wxString();
        g_interface_store.settings.reset();
        reset_view();
    }

    // The view record as the start-up leaves it; it must not keep pointers
    // into a controller that is gone.
    static void reset_view()
    {
        g_layout_view.current_sheet = nullptr;
        g_layout_view.current_nest_sheet = nullptr;
        g_layout_view.dragged_piece = nullptr;
        g_layout_view.result_state = 0;
        g_layout_view.results_from_file = 0;
        g_layout_view.progress_counter = 0;
    }

    t_main_zarn_window* make_window()
    {
        return set_up_window(new t_main_zarn_window("Zarnline", wxPoint(0, 0), wxSize(1000, 700)));
    }
    // A window the test made, of a class derived from the main window,
    // becomes the fixture's window as make_window's would.
    t_main_zarn_window* set_up_window(t_main_zarn_window* made)
    {
        window = made;
        g_main_window = window;
        if (window->parts_grid == nullptr)
        {
            window->parts_grid = new t_parts_grid(window, g_interface_store, *g_optimizer->parameters);
            window->parts_grid->set_up_columns();
            window->parts_grid->apply_column_labels();
        }
        if (window->stock_grid == nullptr)
        {
            window->stock_grid = new t_stock_grid(window, g_interface_store, *g_optimizer->parameters);
            window->stock_grid->set_up_columns();
            window->stock_grid->apply_column_labels();
        }
        if (window->load_parts_dialog == nullptr)
            window->load_parts_dialog = new wxFileDialog(window, "Load parts", "", "",
                                                         "XML files (.xml)|*.xml|CSV files (.csv)|*.csv",
                                                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (window->import_stock_dialog == nullptr)
            window->import_stock_dialog = new wxFileDialog(
                window, "Import stock", "", "", "XML files (.xml)|*.xml", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (window->save_parts_dialog == nullptr)
            window->save_parts_dialog = new wxFileDialog(
                window, "Save parts", "", "", "XML files (.xml)|*.xml", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        return window;
    }

    void set_parts_row(int row, const char* length, const char* width, const char* quantity)
    {
        const t_parts_columns& c = g_interface_store.columns.parts[0];
        window->parts_grid->SetCellValue(row, c.Length, length);
        window->parts_grid->SetCellValue(row, c.Width, width);
        window->parts_grid->SetCellValue(row, c.Quantity, quantity);
    }
    wxString parts_cell(int row, int32_t t_parts_columns::*column) const
    {
        return window->parts_grid->GetCellValue(row, g_interface_store.columns.parts[0].*column);
    }
    void set_stock_row(int row, const char* length, const char* width, const char* quantity)
    {
        const t_stock_columns& c = g_interface_store.columns.stock[0];
        window->stock_grid->SetCellValue(row, c.Length, length);
        window->stock_grid->SetCellValue(row, c.Width, width);
        window->stock_grid->SetCellValue(row, c.Quantity, quantity);
    }
    wxString stock_cell(int row, int32_t t_stock_columns::*column) const
    {
        return window->stock_grid->GetCellValue(row, g_interface_store.columns.stock[0].*column);
    }

    void click(void (t_main_zarn_window::*handler)(wxCommandEvent&))
    {
        wxCommandEvent event(wxEVT_BUTTON);
        (window->*handler)(event);
    }

    std::string folder;
    t_main_zarn_window* window = nullptr;
};

#endif
