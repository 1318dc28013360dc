#include "tests/support/texts/language_checks.h"
#include "tests/support/texts/translation_directory.h"
#include "texts/ui_text_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A message the program follows with ": " and values (a block name, a count,
// a path, a list of lines), and what follows it there.
struct t_label
{
    char* buffer;
    const char* followed_by;
};

const t_label k_labels[] = {
    {g_txt_dxf_block_scale_refused, "the refused block's name"},
    {g_txt_dxf_block_nesting_refused, "the refused block's name"},
    {g_txt_dxf_too_many_entities, "the largest number of entities"},
    {g_txt_dxf_entities_left_out, "the kinds left out with their counts"},
    {g_txt_polygon_open_where_left_out, "the kinds left out with their counts"},
    {g_txt_outlines_outside_outer_contour, "the count of outlines"},
    {g_txt_rows_left_out, "the count of rows"},
    {g_txt_rows_left_out_for_allowance, "the count of rows"},
    {g_txt_results_without_row, "the count of pieces and sheets"},
    {g_txt_not_enough_memory_to_load, "the file's path"},
    {g_txt_session_stock_in_backup, "the backup copy's path on the next line"},
    {g_txt_parts_text_not_written, "a line per field with its count of parts"},
    {g_txt_rotation_angles, "a count of parts"},
    {g_txt_end_angles, "a count of parts"},
    {g_txt_id, "a count of parts"},
};

// Marks that end a sentence or lead to what follows, in the scripts of the
// languages: with one of them last, the box would read "Block.: NAME".
bool is_closing_mark(char32_t c)
{
    static const char32_t marks[] = {
        U'.',      U':',      U';',      U',',      U'!',      U'?',      U' ',
        U'\u3002', U'\uFF1A', U'\uFF1B', U'\uFF0C', U'\uFF01', U'\uFF1F', // full-width
        U'\u0964',                                                        // danda
        U'\u060C', U'\u061B', U'\u061F',                                  // Arabic
        U'\u037E',                                                        // Greek question mark
    };
    for (char32_t mark : marks)
    {
        if (c == mark)
        {
            return true;
        }
    }
    return false;
}

// Each label ends, in every language, as its English does: in a word, so
// that the ": " the program adds reads as in English.
TEST(LabelEndings, ALabelBeforeValuesEndsInAWordInEveryLanguage)
{
    for (const t_label& label : k_labels)
    {
        SCOPED_TRACE(std::string(message_name(label.buffer)) + ", followed by " + label.followed_by);
        for (std::size_t i = 0; i < g_translation_language_count; ++i)
        {
            const t_translation_language& language = g_translation_languages[i];
            const t_translation_row* row = find_row(*language.table, label.buffer);
            ASSERT_NE(row, nullptr) << language.name << " has no text for it";
            std::vector<char32_t> code_points;
            ASSERT_TRUE(decode_utf8(row->text, std::strlen(row->text), code_points)) << language.name;
            ASSERT_FALSE(code_points.empty()) << language.name;
            EXPECT_FALSE(is_closing_mark(code_points.back()))
                << language.name << " ends it in a mark: \"" << row->text << "\"";
        }
    }
}

} // namespace
