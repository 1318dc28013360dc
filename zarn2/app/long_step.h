#ifndef ZARN_ZARN2_APP_LONG_STEP_H
#define ZARN_ZARN2_APP_LONG_STEP_H

// The steps that keep the main thread for seconds on a large file, each run
// under the busy cursor over a window drawn as it now is. Each tells when it
// begins, after the cursor and the drawing and before its work, so that a
// test can look at the screen the user sees through the wait while the step
// is held. The program itself installs no watcher. Main thread only.
enum class t_long_step
{
    // Project Open looks through the chosen file for the sections it holds.
    project_probe,
    // The stock library written to its file and its backup copy.
    stock_library_write,
    // The parts list written to its file (Save, Save as, the close).
    parts_list_write,
    // A parts list read from its file (Open), before its rows fill the grid.
    parts_list_read,
    // A project written to its file.
    project_write,
    // The clipboard's rows written into a grid (Paste, Ctrl+V).
    grid_paste,
};

// Called with the step that begins; it may hold the step as long as it likes.
typedef void (*t_long_step_watcher)(t_long_step step);

// Installs watcher; null removes it. Returns the one it replaced.
t_long_step_watcher set_long_step_watcher(t_long_step_watcher watcher);

// Tells the installed watcher, if any, that step begins.
void long_step_begins(t_long_step step);

#endif
