/*
 * Builds the report from a fixed lead followed by up to two fragments, the decimal side first and
 * the fractional side second. Each index runs through the same ladder of ranges: parts row, stock
 * row, past both lists, then negative parameter code. An index that fits no range adds nothing and
 * leaves the other fragment intact. Both sides take row layout and parameter captions from the
 * same two helpers.
 */
#include "zarn2/app/mixed_number_message.h"

#include "controller/run_outcome.h"
#include "geometry/xml_text.h"
#include "texts/ui_text_table.h"

#include <memory>

namespace
{

// The lowest parameter code; lower indices name nothing.
constexpr int k_lowest_parameter_code = -14;

// The name of a particular parameter, or null for the codes that add nothing
// (-10 .. -7) and for anything outside -14 .. -1.
const char* parameter_name(int code)
{
    switch (code)
    {
    case k_item_1d_waste_greater_equal_to:
    case k_item_1d_waste_less_equal_to:
        return g_txt_range_for_waste;
    case k_item_1d_minimal_useful_size:
    case k_item_2d_minimal_useful_size:
        return g_txt_minimal_useful_size;
    case k_item_1d_cutter_thickness:
    case k_item_2d_cutter_thickness:
        return g_txt_cut_thickness;
    case k_item_2d_edge_band_tolerance:
        return g_txt_tolerance_for_edge_bands;
    case k_item_2d_size_tolerance:
        return g_txt_tolerance_for_height;
    case k_item_2d_minimal_break_width:
        return g_txt_minimal_break_size;
    case k_item_2d_maximal_cut_length:
        return g_txt_maximal_cut_length;
    default:
        return nullptr;
    }
}

// list + separator + "row # " + (row + 1) + "=" + value + " "
void append_row_text(t_string& text, const char* list, const char* separator, int row, const char* value)
{
    text += list;
    text += separator;
    text += g_txt_row;
    text += " # ";
    // row counts from zero within its own list and is shown from one, so row 0 reads "# 1".
    text += t_string(row + 1);
    text += "=";
    text += value;
    text += " ";
}

} // namespace

// With 3 parts rows and 2 stock rows, index 1 is the parts row shown as "# 2", index 4 is stock
// row 4 - 3 = 1, also shown as "# 2", and 5 or more is the general parameter text.
t_string mixed_number_kinds_message(int decimal_index, int fractional_index,
                                    const t_measure& fractional_value, int parts_count, int stock_count,
                                    double decimal_value)
{
    char decimal_text[k_real_text_size];
    format_real(decimal_text, sizeof decimal_text, decimal_value);
    // to_text hands over an array the caller must free; the holder keeps it alive until the text
    // is built and then releases it with delete[].
    const std::unique_ptr<char[]> fractional_text(fractional_value.to_text());
    const int rows = parts_count + stock_count;

    t_string text(g_txt_you_cannot_mix_fractional, " ");

    const int a = decimal_index;
    if (a >= 0 && a < parts_count)
    {
        append_row_text(text, g_txt_pieces, " ", a, decimal_text);
    }
    else if (a >= parts_count && a < rows)
    {
        // kept: the decimal side writes "STOCK=row", unlike the three other row texts
        append_row_text(text, g_txt_stock, "=", a - parts_count, decimal_text);
    }
    else if (a >= rows)
    {
        // With both lists empty, rows is 0 and even index 0 lands here.
        text += t_string(g_txt_optimization_parameter_real_number, "=", decimal_text, " ");
    }
    else if (a >= k_lowest_parameter_code && parameter_name(a) != nullptr)
    {
        text += t_string(parameter_name(a), "=", decimal_text);
        // kept: these two close with "] ! " on the decimal side only
        if (a == k_item_2d_size_tolerance || a == k_item_2d_minimal_useful_size)
            text += "] ! ";
        else
            text += " ";
    }

    // A separate ladder, not a continuation of the first, so both values are named even when they
    // fall in the same range.
    const int b = fractional_index;
    if (b >= 0 && b < parts_count)
        append_row_text(text, g_txt_pieces, " ", b, fractional_text.get());
    else if (b >= parts_count && b < rows)
        append_row_text(text, g_txt_stock, " ", b - parts_count, fractional_text.get());
    else if (b >= rows)
        text += t_string(g_txt_optimization_parameter_fractional_number, "=", fractional_text.get(), " ");
    else if (b >= k_lowest_parameter_code && parameter_name(b) != nullptr)
        text += t_string(parameter_name(b), "=", fractional_text.get(), " ");

    return text;
}
