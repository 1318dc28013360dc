/*
 * Starts all the batch work from OnInit; OnRun returns 0 at once, so no event loop is entered
 * before OnExit.
 */
#include "zarn2/app/batch_app.h"

#include "zarn2/app/app_startup.h"

#include <utility>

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
