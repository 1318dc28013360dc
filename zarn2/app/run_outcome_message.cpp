/*
 * Turns what a run or a file read reports into text in the current language, and shows the file
 * reports in message boxes. The functions for run outcomes only build strings, which the caller
 * shows; those for files build their text and pass it to a box helper. Rows left out go to an
 * information box, failed loads to an error box. Texts stay UTF-8 until the box call converts them
 * to wxString.
 */
#include "zarn2/app/run_outcome_message.h"

#include "controller/run_outcome.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"

#include <memory>
#include <utility>

std::string refused_run_message(const t_run_outcome& outcome)
{
    if (outcome.code == k_outcome_no_memory)
        return g_txt_not_enough_memory;
    if (outcome.code != k_outcome_out_of_range)
        return std::string();
    // to_text hands over an array that must be freed with delete[]; the unique_ptr does so after
    // the text is copied into the result.
    const std::unique_ptr<char[]> value(outcome.values[0].to_text());
    return std::string(g_txt_number_too_big_or) + ": " + value.get();
}

namespace
{

// The words for why an engine could not take a part (k_left_out_...).
const char* left_out_words(int32_t reason)
{
    switch (reason)
    {
    case k_left_out_outline:
        return g_txt_part_not_cut_as_drawn;
    case k_left_out_raster:
        return g_txt_part_beyond_raster;
    case k_left_out_unusable_sheets:
        return g_txt_part_fits_unusable_sheets;
    // A reason without a case gets the words for a part larger than every sheet, so a new reason
    // code needs its own case here.
    default:
        return g_txt_part_larger_than_every_sheet;
    }
}

} // namespace

std::string not_placed_message(const t_run_outcome& outcome)
{
    std::string text = g_txt_not_all_pieces_have;
    // Stops at k_outcome_slots even when left_out_count is higher.
    for (int32_t i = 0; i < outcome.left_out_count && i < k_outcome_slots; ++i)
    {
        const char* why = left_out_words(outcome.left_out_reasons[i]);
        // Rows count from 0 in the outcome and from 1 on screen: row 2 is shown as "# 3". Widening
        // before the addition keeps the largest 32-bit row from overflowing.
        text += std::string("\n") + g_txt_pieces + " " + g_txt_row + " # " +
                std::to_string(static_cast<int64_t>(outcome.left_out_rows[i]) + 1) + ": " + why;
    }
    if (outcome.left_out_more)
        text += "\n...";
    return text;
}

std::vector<std::string> rows_left_out_lines(const t_rows_left_out& left_out)
{
    // The order here is the order of the lines. With sizes 2, allowances 0 and results 1, two
    // lines come out, ending in ": 2" and ": 1".
    const std::pair<int, const char*> counts[] = {
        {left_out.sizes, g_txt_rows_left_out},
        {left_out.allowances, g_txt_rows_left_out_for_allowance},
        {left_out.results, g_txt_results_without_row},
    };
    std::vector<std::string> lines;
    for (const auto& count : counts)
        if (count.first > 0)
            lines.push_back(std::string(count.second) + ": " + std::to_string(count.first));
    return lines;
}

namespace
{

// text, then last_line on a line of its own when it is not empty.
std::string ending_with(std::string text, const std::string& last_line)
{
    // The break goes only between two texts: "a" and "b" give "a", a break and "b", while an empty
    // text gives last_line alone.
    if (!last_line.empty())
        text += (text.empty() ? "" : "\n") + last_line;
    return text;
}

// The lines below heading (no heading when it is empty), then last_line, in
// an "Info" box; nothing when nothing was left out.
void show_rows_left_out(const std::string& heading, const t_rows_left_out& left_out, wxWindow* parent,
                        const std::string& last_line)
{
    const std::vector<std::string> lines = rows_left_out_lines(left_out);
    // Checked before the heading is used, so a path or last_line alone never opens a box.
    if (lines.empty())
        return;
    std::string text = heading;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    show_message_box(wxString::FromUTF8(ending_with(text, last_line).c_str()), "Info",
                     wxOK | wxICON_INFORMATION, parent);
}

void show_error(const std::string& text, wxWindow* parent)
{
    show_message_box(wxString::FromUTF8(text.c_str()), "Error", wxOK | wxICON_ERROR, parent);
}

} // namespace

void report_rows_left_out(const t_rows_left_out& left_out, wxWindow* parent)
{
    show_rows_left_out(std::string(), left_out, parent, std::string());
}

void report_rows_left_out_of(const std::string& path, const t_rows_left_out& left_out, wxWindow* parent,
                             const std::string& last_line)
{
    show_rows_left_out(path, left_out, parent, last_line);
}

void report_no_memory_to_load(const std::string& path, wxWindow* parent, const std::string& last_line)
{
    show_error(ending_with(std::string(g_txt_not_enough_memory_to_load) + ": " + path, last_line), parent);
}

void report_file_not_loaded(const std::string& path, wxWindow* parent, const std::string& last_line)
{
    show_error(ending_with(std::string(g_txt_error_loading_file) + " " + path, last_line), parent);
}
