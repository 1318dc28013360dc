#include "zarn2/app/run_outcome_message.h"

#include "controller/run_outcome.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"

#include <memory>

std::string refused_run_message(const t_run_outcome& outcome)
{
    if (outcome.code == k_outcome_no_memory)
        return g_txt_not_enough_memory;
    if (outcome.code != k_outcome_out_of_range)
        return std::string();
    const std::unique_ptr<char[]> value(outcome.values[0].to_text());
    return std::string(g_txt_number_too_big_or) + ": " + value.get();
}

std::string rows_left_out_message(int rows)
{
    if (rows <= 0)
        return std::string();
    return std::string(g_txt_rows_left_out) + ": " + std::to_string(rows);
}

void report_rows_left_out(int rows)
{
    const std::string text = rows_left_out_message(rows);
    if (!text.empty())
        show_message_box(wxString::FromUTF8(text.c_str()), "Info", wxOK | wxICON_INFORMATION, nullptr);
}
