#include "tests/support/gui/painted_window.h"
#include "tests/support/gui/process_end.h"
#include "tests/support/gui/test_display.h"
#include "tests/support/gui/window_manager_sync.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Runs the events queued so far and deletes the windows destroyed meanwhile,
// as the event loop would between two user actions.
void settle_events()
{
    wxTheApp->ProcessPendingEvents();
    wxYield();
    wxTheApp->ProcessPendingEvents();
}

// A failed check of the GUI library fails the running case with its place
// and message. The library's own handler would show a message box and wait
// for an answer nobody gives, holding the whole shard until CTest's limit.
void fail_on_library_check(const wxString& file, int line, const wxString& function,
                           const wxString& condition, const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "a check of the GUI library failed in " << function.utf8_string() << ": "
        << condition.utf8_string() << (message.empty() ? "" : " (" + message.utf8_string() + ")");
}

// Keeps the toolkit of a test process off the services of the desktop's
// session, as the display keeps it off the desktop's screen. The toolkit's
// accessibility bridge registers with the session's accessibility bus at the
// start and leaves it at the end, each call waiting for the answer (25 s, or
// for good when the bus stops answering), and dozens of test processes at
// once keep that bus busy; the settings would go to the session's settings
// service over the same bus, and a test must not change the user's settings.
void keep_off_the_session_services()
{
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
}

// Gives every case of a process the empty screen a case of its own would
// find: a case that leaves a top-level window behind, shown or hidden, would
// stand in the next case's pictures and in its walks over the top-level
// windows. Before each case but the first, the windows left are deleted at
// once, before any event reaches them, as the process end deletes them: such a
// window may still point into the finished case's fixture. The program's
// dialogs clear their own global pointers when deleted. Then the case waits
// until the window manager has handled what the one before sent it, as it
// has when a case starts a display of its own. A process that runs one case
// is left as it was.
class t_window_sweeper : public ::testing::EmptyTestEventListener
{
  public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        if (!previous.empty())
            sweep();
    }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        previous = std::string(test.test_suite_name()) + "." + test.name();
    }

  private:
    void sweep() const
    {
        // Deleting a window deletes its child windows, top-level ones too, so
        // the list is read again after each deletion.
        size_t deleted = 0;
        for (wxWindow* left = first_left(); left != nullptr; left = first_left())
        {
            delete left;
            ++deleted;
        }
        if (deleted > 0)
            std::fprintf(stderr, "gui_test_main: %s left %zu top-level window(s), deleted before this case\n",
                         previous.c_str(), deleted);
        settle_events();
        if (!wait_for_window_manager())
            std::fprintf(stderr, "gui_test_main: the window manager did not answer after %s\n",
                         previous.c_str());
    }

    // The first top-level window that no one has destroyed yet.
    static wxWindow* first_left()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (!window->IsBeingDeleted())
                return window;
        return nullptr;
    }

    std::string previous;
};

} // namespace

// Starts a display of its own with a window manager, then wxWidgets around
// the tests; neither when only listing them: test discovery runs the binary
// at build time, without a display. The cases of one process share the
// display and the wx application, one after the other; after them the
// process ends within a bound (tests/support/gui/process_end.h).
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
    {
        return RUN_ALL_TESTS();
    }
    keep_off_the_session_services();
    watch_the_leak_check_from_outside();
    t_test_display display;
    const t_screen_size screen = test_screen_size(argc, argv);
    // The GUI library would refuse the screen argument as an unknown option.
    int kept = 1;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--screen=", std::strlen("--screen=")) != 0)
            argv[kept++] = argv[i];
    argc = kept;
    if (!display.start(screen))
    {
        std::fprintf(stderr, "gui_test_main: %s\n", display.failure().c_str());
        return 1;
    }
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        return 1;
    }
    wxSetAssertHandler(fail_on_library_check);
    // From the first window on, so that a capture knows whether what it
    // shows has painted.
    watch_window_paints();
    // A window hidden and shown again at once would be lost to the window
    // manager when it is behind.
    wait_for_window_manager_after_hides();
    // Owned by GoogleTest's listener list from here on.
    ::testing::UnitTest::GetInstance()->listeners().Append(new t_window_sweeper());
    const int result = RUN_ALL_TESTS();
    end_test_process(result, {{"the toolkit's clean-up (wxApp::OnExit, wxEntryCleanup)",
                               []()
                               {
                                   wxTheApp->OnExit();
                                   wxEntryCleanup();
                               }},
                              {"the display's stop (openbox, Xvfb)", [&display]() { display.stop(); }}});
}
