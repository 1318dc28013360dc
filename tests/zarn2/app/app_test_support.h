#ifndef ZARN_TESTS_ZARN2_APP_APP_TEST_SUPPORT_H
#define ZARN_TESTS_ZARN2_APP_APP_TEST_SUPPORT_H

#include "zarn2/prompts/message_box.h"
#include "zarn2/render/image_handlers.h"

#include "zarn2/dialog_script.h"

#include "tests/support/gui/painted_window.h"
#include "tests/support/gui/screen_grab.h"
#include "tests/support/output_folder.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include <ftw.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

inline int remove_tree_entry(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}

// An empty folder of the current test below the build tree, or below the
// folder ZARN_TEST_RUNS_DIR names: copies of one case run side by side each
// get a folder of their own that way.
inline std::string fresh_test_folder(const std::string& leaf)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const char* runs = std::getenv("ZARN_TEST_RUNS_DIR");
    std::string folder = runs != nullptr && runs[0] != '\0' ? std::string(runs) : std::string(APP_OUTPUT_DIR);
    mkdir(folder.c_str(), 0777);
    // A case of a parametrised suite is named "Instances/Suite.Case/param":
    // one folder, not three.
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '.');
    folder += "/" + name;
    mkdir(folder.c_str(), 0777);
    folder += "/" + leaf;
    nftw(folder.c_str(), remove_tree_entry, 16, FTW_DEPTH | FTW_PHYS);
    mkdir(folder.c_str(), 0777);
    return folder;
}

inline std::string bytes_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Points HOME and XDG_CONFIG_HOME at empty folders of the test, so that the
// documents folder the program asks for lies below them.
inline void use_fresh_home(const std::string& name)
{
    setenv("HOME", fresh_test_folder(name + "_home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", fresh_test_folder(name + "_config").c_str(), 1);
}

// Lets the GUI library handle what is queued: events, idle work and the
// destruction of closed windows.
inline void pump_events(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
        wxMilliSleep(10);
    }
}

// A left click in the middle of a cell of grid, as the grid window sends it:
// the pointer's position from the grid's corner as shown, scrolled or not,
// row and column left to the handler to find.
inline void click_cell(wxGrid& grid, int row, int column)
{
    const wxRect cell = grid.CellToRect(row, column);
    int unit_x = 0, unit_y = 0, start_x = 0, start_y = 0;
    grid.GetScrollPixelsPerUnit(&unit_x, &unit_y);
    grid.GetViewStart(&start_x, &start_y);
    wxGridEvent event(grid.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &grid, -1, -1,
                      cell.x + cell.width / 2 + grid.GetRowLabelSize() - start_x * unit_x,
                      cell.y + cell.height / 2 + grid.GetColLabelSize() - start_y * unit_y);
    grid.GetEventHandler()->ProcessEvent(event);
    pump_events();
}

// Lets the window manager map a window just shown and the toolkit give it
// its size: under a window manager that happens some events later. Returns
// once inner, a window deep in top's layout, has a size, top's size has
// stayed the same over a few rounds of events and top has painted; the test
// fails, naming the window, when that does not come about.
inline void wait_until_laid_out(wxWindow* top, wxWindow* inner)
{
    wxSize last;
    int steady = 0;
    const bool settled = run_events_until(
        [&]()
        {
            const wxSize now = top->GetSize();
            const wxSize inside = inner->GetSize();
            steady = inside.GetWidth() > 0 && inside.GetHeight() > 0 && now == last ? steady + 1 : 0;
            last = now;
            return steady >= 5;
        });
    EXPECT_TRUE(settled) << window_description(top) << " did not keep one size with "
                         << window_description(inner) << " laid out in it";
    // Its first show event, which applies the texts and fills the grids,
    // comes once the window manager has framed it; it has painted by then.
    EXPECT_TRUE(wait_until_painted(top));
    pump_events();
}

// The places of top and of every window below it.
inline void collect_rects(wxWindow* top, std::vector<wxRect>& rects)
{
    rects.push_back(top->GetRect());
    for (wxWindow* child : top->GetChildren())
        collect_rects(child, rects);
}

// A condition for run_events_until: true once top and every window below it
// have kept their places and sizes over the given number of calls in a row.
class t_still_layout
{
  public:
    t_still_layout(wxWindow* top, int rounds) : top_(top), rounds_(rounds) {}

    bool operator()()
    {
        std::vector<wxRect> now;
        collect_rects(top_, now);
        steady_ = now == last_ ? steady_ + 1 : 0;
        last_.swap(now);
        return steady_ >= rounds_;
    }

  private:
    wxWindow* top_;
    int rounds_;
    int steady_ = 0;
    std::vector<wxRect> last_;
};

// Lets the window manager maximise the frame: returns once the frame is
// maximised, its size has stayed the same over a few rounds of events, it
// has painted since (its first show event, which applies the texts, comes
// only once the window manager has framed it) and no window in it has moved
// or changed its size over a few rounds more (the frame lays itself out
// after its size event); the test fails, naming the frame, when that does
// not come about.
inline void wait_until_maximised(wxFrame* frame)
{
    wxSize last;
    int steady = 0;
    const bool settled = run_events_until(
        [&]()
        {
            steady = frame->IsMaximized() && frame->GetSize() == last ? steady + 1 : 0;
            last = frame->GetSize();
            return steady >= 5;
        });
    EXPECT_TRUE(settled) << window_description(frame) << " was not maximised at one size";
    EXPECT_TRUE(wait_until_painted(frame));
    const bool laid_out = run_events_until(t_still_layout(frame, 5));
    EXPECT_TRUE(laid_out) << window_description(frame) << " did not keep one layout once maximised";
    pump_events();
}

// The shell tests' name for the shared dialog script.
typedef t_dialog_script t_modal_script;

// The message boxes while it lives: each is recorded and answered with the
// next answer (wxOK once they have run out).
class t_message_script
{
  public:
    struct t_message
    {
        wxString text;
        wxString caption;
        long style;
        // Whether the busy cursor was on while the box waited for the user.
        bool busy;
    };

    explicit t_message_script(std::vector<int> replies)
    {
        answers() = std::move(replies);
        messages().clear();
        previous = set_message_box_function(&t_message_script::answer);
    }
    ~t_message_script() { set_message_box_function(previous); }

    static std::vector<t_message>& messages()
    {
        static std::vector<t_message> all;
        return all;
    }

  private:
    static std::vector<int>& answers()
    {
        static std::vector<int> all;
        return all;
    }
    static int answer(const wxString& text, const wxString& caption, long style, wxWindow*)
    {
        const size_t index = messages().size();
        messages().push_back({text, caption, style, wxIsBusy()});
        return index < answers().size() ? answers()[index] : wxOK;
    }

    t_message_box_function previous;
};

// The window as it appears on screen once shown and painted, written to
// captures/<name>.png below the test's working folder. False, the test failed
// with a message naming the window, when it did not settle. Adds no picture
// handler the program installed already (the library would complain on
// standard error).
inline bool capture_window(wxWindow* window, const char* name)
{
    install_missing_image_handlers();
    const wxImage picture = grab_painted_window(window);
    if (!picture.IsOk())
        return false;
    make_output_folder("captures");
    return picture.SaveFile(wxString("captures/") + name + ".png", wxBITMAP_TYPE_PNG);
}

#endif
