#ifndef ZARN_ZARN2_APP_APP_STARTUP_H
#define ZARN_ZARN2_APP_APP_STARTUP_H

#include <string>
#include <vector>

class wxString;

// The program's start-up and shutdown, shared by the application objects of
// the window and of batch mode. Main thread only.

// Whatever the mode: no stop file, the version text, a new controller
// (g_optimizer).
void start_common();

// Batch branch: the English texts, then the batch run of arguments
// (batch/batch_mode.h). Touches no folder, settings file or window. Defined
// with batch mode, in batch/batch_app.cpp.
void start_batch(const std::vector<std::string>& arguments);

// Interactive branch: the allocator's growth for the worker of the runs
// (run_heap_growth.h), the window layout, the program's folders below the
// documents folder, the settings files, the main window, the texts (English
// first, then the configured language; at the first start the Language
// dialog and the true-shape sample), the stock library, the project named by
// project_file when not null (its parts, stock, technical parameters and
// true-shape and rectangular results), and the main window shown maximised.
// Rows the project left out, a project that could not get its memory (the
// lists left as they were), a stock library that exists but could not be
// read, for want of memory or any other cause (the stock list left as it
// was), and rows the stock library left out (its other rows read) are told
// over the main window once it is on screen; a library not read whole is
// never written in this session. A missing library is no fault: the list
// keeps its defaults, and nothing is told.
void start_interactive(const wxString* project_file);

// After the event loop: without batch_mode the two settings files are
// written and the window layout freed; then the controller and a layout
// editor that is left are deleted.
void shut_down(bool batch_mode);

#endif
