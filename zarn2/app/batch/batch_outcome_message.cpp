#include "zarn2/app/batch/batch_outcome_message.h"

#include "controller/run_outcome.h"
#include "texts/ui_text_table.h"
#include "zarn2/app/mixed_number_message.h"
#include "zarn2/app/run_outcome_message.h"

std::string batch_outcome_message(const t_run_outcome& outcome, int parts_count, int stock_count)
{
    if (outcome.code == k_outcome_not_placed)
        return not_placed_message(outcome);
    if (outcome.code != k_outcome_mixed_numbers)
        return refused_run_message(outcome);
    const t_string text = mixed_number_kinds_message(outcome.items[0], outcome.items[1], outcome.values[0],
                                                     parts_count, stock_count, outcome.reals[0]);
    // The window's text ends with a blank; a line of standard error or of
    // the error file ends with its last word.
    std::string line = text.text;
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}
