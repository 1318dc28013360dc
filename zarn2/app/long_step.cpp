/*
 * Keeps one watcher pointer and passes it each step as it begins; with none installed,
 * long_step_begins does nothing.
 */
#include "zarn2/app/long_step.h"

namespace
{
t_long_step_watcher g_long_step_watcher = nullptr;
} // namespace

t_long_step_watcher set_long_step_watcher(t_long_step_watcher watcher)
{
    const t_long_step_watcher previous = g_long_step_watcher;
    g_long_step_watcher = watcher;
    return previous;
}

void long_step_begins(t_long_step step)
{
    if (g_long_step_watcher != nullptr)
        g_long_step_watcher(step);
}
