#ifndef ZARN_ZARN2_APP_RUN_OUTCOME_MESSAGE_H
#define ZARN_ZARN2_APP_RUN_OUTCOME_MESSAGE_H

#include <string>
#include <vector>

class wxWindow;
struct t_run_outcome;

// The text that reports a run refused for a value or a count too large for
// the engines (outcome 8: the message, ": " and the value) or for want of
// memory (outcome 11), in the current language; "" for any other outcome.
// Reads the message buffers: main thread only.
std::string refused_run_message(const t_run_outcome& outcome);

// The text that reports pieces left over (outcome 9, also when a run that
// reports another code left some): the message with its possible causes,
// then on a line each the part rows that the nesting engine could not take
// at all, "PIECES row # 3: " and why, and "..." when there were more of them.
// Main thread only.
std::string not_placed_message(const t_run_outcome& outcome);

// What a file read left out: rows whose length or width is not a valid
// number, rows whose trim or grinding is not, and pieces and sheets of the
// results read with them whose row was left out.
struct t_rows_left_out
{
    int sizes = 0;
    int allowances = 0;
    int results = 0;
};

// The lines that report them, one per count above 0: its message, ": " and
// the count; none when nothing was left out. Main thread only.
std::vector<std::string> rows_left_out_lines(const t_rows_left_out& left_out);

// Shows the lines, one below the other, in an "Info" box over parent (null:
// without parent) when something was left out.
void report_rows_left_out(const t_rows_left_out& left_out, wxWindow* parent = nullptr);

// The same box with the path of the file read on a line of its own above the
// lines, for a file the user did not name just then (the stock library the
// start-up reads), and last_line, when not empty, on a line of its own below
// them.
void report_rows_left_out_of(const std::string& path, const t_rows_left_out& left_out, wxWindow* parent,
                             const std::string& last_line);

// Shows that a file could not be loaded for want of memory ("Error" box over
// parent, the message, ": " and the path, then last_line, when not empty, on
// a line of its own); the list it was read into is unchanged.
void report_no_memory_to_load(const std::string& path, wxWindow* parent = nullptr,
                              const std::string& last_line = std::string());

// Shows that a file exists but could not be loaded: it did not open, did
// not read whole or is not the file expected ("Error" box over parent,
// "Error loading file.", a blank and the path, then last_line, when not
// empty, on a line of its own).
void report_file_not_loaded(const std::string& path, wxWindow* parent = nullptr,
                            const std::string& last_line = std::string());

#endif
