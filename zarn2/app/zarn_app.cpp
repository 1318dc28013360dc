#include "zarn2/app/zarn_app.h"

#include "zarn2/app/app_startup.h"

#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(ZARNApp);

namespace
{
// The argument count that starts batch mode, the program counted.
constexpr int k_batch_argument_count = 3;
constexpr int k_project_argument_count = 2;
} // namespace

ZARNApp::ZARNApp() : batch_mode(0), unused_text("") {}

ZARNApp::~ZARNApp() = default;

bool ZARNApp::OnInit()
{
    start_common();
    if (argc >= k_batch_argument_count)
    {
        std::vector<std::string> arguments;
        for (int i = 0; i < argc; ++i)
            arguments.emplace_back(argv[i].utf8_str().data());
        start_batch(arguments);
        batch_mode = 1;
        return true;
    }
    const wxString project_file = argc == k_project_argument_count ? argv[1] : wxString();
    start_interactive(argc == k_project_argument_count ? &project_file : nullptr);
    return true;
}

int ZARNApp::OnRun()
{
    if (batch_mode != 0)
    {
        ExitMainLoop();
        return 0;
    }
    // The exit status does not depend on how the loop ended.
    wxApp::OnRun();
    return 0;
}

int ZARNApp::OnExit()
{
    shut_down(batch_mode != 0);
    wxApp::OnExit();
    return 1;
}
