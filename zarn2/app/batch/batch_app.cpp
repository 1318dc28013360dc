#include "zarn2/app/batch/batch_app.h"

#include "texts/set_language_by_name.h"
#include "zarn2/app/app_startup.h"
#include "zarn2/app/batch/batch_mode.h"

#include <utility>

namespace
{
constexpr const char* k_english = "English";
} // namespace

// The batch branch of the start-up (app_startup.h) lives with batch mode, so
// that the shell below reaches batch mode only through its declaration.
void start_batch(const std::vector<std::string>& arguments)
{
    set_language_by_name(k_english);
    run_batch_mode(arguments);
}

t_batch_app::t_batch_app(std::vector<std::string> arguments) : command_line(std::move(arguments)) {}

bool t_batch_app::OnInit()
{
    start_common();
    start_batch(command_line);
    return true;
}

int t_batch_app::OnRun()
{
    return 0;
}

int t_batch_app::OnExit()
{
    shut_down(true);
    wxAppConsole::OnExit();
    return 1;
}
