#ifndef ZARN_ZARN2_APP_RUN_OUTCOME_MESSAGE_H
#define ZARN_ZARN2_APP_RUN_OUTCOME_MESSAGE_H

#include <string>

struct t_run_outcome;

// The text that reports a run refused for a value or a count too large for
// the engines (outcome 8: the message, ": " and the value) or for want of
// memory (outcome 11), in the current language; "" for any other outcome.
// Reads the message buffers: main thread only.
std::string refused_run_message(const t_run_outcome& outcome);

// The text that reports rows of a file left out because a size in them is
// not a valid number: the message, ": " and the number of rows; "" when no
// row was left out. Main thread only.
std::string rows_left_out_message(int rows);

// Shows rows_left_out_message(rows) in an "Info" box when a row was left out.
void report_rows_left_out(int rows);

#endif
