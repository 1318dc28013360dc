#ifndef ZARN_ZARN2_APP_BATCH_BATCH_MODE_H
#define ZARN_ZARN2_APP_BATCH_BATCH_MODE_H

#include <cstdio>
#include <string>
#include <vector>

// One project run without a window, on the calling (main) thread.
// arguments[0] is the program, arguments[1] the project file, each further
// entry an output or the stop file (batch_arguments.h); paths are UTF-8
// bytes. Reads the project's parts, stock, technical parameters and
// interface settings (no labels, materials or results) into g_optimizer and
// g_interface_store; when it cannot be read, writes the version text and
// "ERROR: Cannot open input file!" as two lines into arguments[2] and ends.
// Otherwise gives the parts and stock items their row indices (0 upward, as
// the grids do), optimises, stopping when the stop file appears (looked for
// every 100 ms, whatever step the run is in; a stop file there before the
// run ends it at its first progress step), and writes the
// project with its results, the DXF drawings and the pictures that were
// asked for, in that order. Every output that could not be written gets one
// line on standard error naming its path and why (output_not_written.h). Rows of the project left out for a
// size that is not a valid number, a run refused (a count or value too large
// for the engines, decimal and fractional values mixed, no memory) and a run
// that left pieces over or found no stock for a material get a line on
// standard error too, in the window's words (batch_outcome_message.h); a
// refused run that made nothing writes the version text and "ERROR: " with
// its message into arguments[2] instead of the outputs, while a run with
// pieces left over writes its outputs with the results made. Nothing it meets
// escapes as an exception. Needs g_optimizer and the English texts; shows
// nothing. With fewer than three arguments it does nothing.
void run_batch_mode(const std::vector<std::string>& arguments);

// The batch run's progress function: asks g_optimizer to stop once the
// run's watch (stop_file_watch.h) has found the stop file at
// g_stop_file_path. It looks at no file itself. The file is never deleted.
void batch_stop_check();

// 1 when the stream holds more than 0 bytes and could be set back to its
// start, else 0 (also when telling or seeking fails).
int file_has_content(FILE* stream);

#endif
