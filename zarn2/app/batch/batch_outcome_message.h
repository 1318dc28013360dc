#ifndef ZARN_ZARN2_APP_BATCH_BATCH_OUTCOME_MESSAGE_H
#define ZARN_ZARN2_APP_BATCH_BATCH_OUTCOME_MESSAGE_H

#include <string>

struct t_run_outcome;

// The text batch mode writes on standard error for a run's outcome, as the
// window reports it in the current language: a value or count too large and
// a lack of memory as refused_run_message, decimal and fractional values
// mixed as mixed_number_kinds_message (the rows or parameters that hold them,
// counted over parts_count parts rows and stock_count stock rows) without its
// closing blank, pieces left over or a material without stock with the
// window's "Not all pieces have been optimized. ..." text and the part rows
// the nesting engine could not take (not_placed_message). "" for a run that
// ended well or was stopped. Reads the message buffers: main thread only.
std::string batch_outcome_message(const t_run_outcome& outcome, int parts_count, int stock_count);

#endif
