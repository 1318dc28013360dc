#include "tests/support/gui/test_display.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstring>

// Starts a display of its own with a window manager, then wxWidgets around
// the tests; neither when only listing them: test discovery runs the binary
// at build time, without a display.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
    {
        return RUN_ALL_TESTS();
    }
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
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    display.stop();
    return result;
}
