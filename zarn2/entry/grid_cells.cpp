/*
 * Reads, tidies and checks the texts of grid cells before they become record values. Most of the
 * functions work on one cell with its trailing blanks taken off; check_row_sizes combines them for
 * a whole row and tells an empty row from a refused one. A refused size or count is shown to the
 * user through report_invalid_cell, which also selects the cell.
 */
#include "zarn2/entry/grid_cells.h"

#include "geometry/measure.h"
#include "geometry/wx/measurement_checks.h"
#include "geometry/xml_characters.h"
#include "geometry/xml_text.h"
#include "texts/ui_text_table.h"

#include <wx/grid.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

namespace
{
// The records keep counts in 32 bits: a larger count would wrap.
constexpr long k_largest_count = INT32_MAX;
// Lets a value that falls short of the minimum by rounding alone pass: for a minimum of 10,
// 9.9999995 is accepted and 9.99 is not.
constexpr double k_dimension_tolerance = 1e-6;
} // namespace

// Only trailing blanks go; leading ones stay. A cell outside the grid reads as empty, so a column
// of -1 can be passed for one the grid lacks.
wxString stripped_cell_text(wxGrid& grid, int row, int col)
{
    if (col < 0 || col >= grid.GetNumberCols() || row < 0 || row >= grid.GetNumberRows())
        return wxString();
    wxString text = grid.GetCellValue(row, col);
    text.Trim(true);
    return text;
}

void strip_cell(wxGrid& grid, int row, int col)
{
    if (col < 0 || col >= grid.GetNumberCols())
        return;
    const wxString text = grid.GetCellValue(row, col);
    wxString stripped = text;
    stripped.Trim(true);
    if (stripped != text)
        grid.SetCellValue(row, col, stripped);
}

void set_cell_text(wxGrid& grid, int row, int col, const wxString& text)
{
    if (col < 0 || col >= grid.GetNumberCols())
        return;
    grid.SetCellValue(row, col, text);
}

wxString text_files_may_hold(const wxString& text, bool* cleaned)
{
    *cleaned = false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string bytes(utf8.data(), utf8.length());
    // A NUL would end the text the rule reads early; it is no character a
    // file may hold either.
    const size_t length = bytes.length();
    // The length was noted before this, so a text whose only fault was a NUL still counts as
    // cleaned.
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
    if (bytes.length() == length && is_xml_clean_text(bytes.c_str()))
        return text;
    *cleaned = true;
    return wxString::FromUTF8(xml_clean_text(bytes.c_str()));
}

// Expects trailing blanks to be gone already: "0 " would count as on.
bool is_switch_on(const wxString& stripped)
{
    return !stripped.empty() && stripped != "0";
}

bool read_exact_count(const wxString& text, long minimum, long* value)
{
    long read = 0;
    if (!text.ToLong(&read, 10))
        return false;
    // Printing the number back and comparing refuses other spellings of it: "007" reads as 7 but
    // prints as "7", so it fails, as does "+7".
    char printed[k_int_text_size];
    format_int(printed, sizeof printed, read);
    if (text != wxString::FromUTF8(printed))
        return false;
    // value is written only after this, so a refused text leaves the caller's number alone.
    if (read < minimum || read > k_largest_count)
        return false;
    *value = read;
    return true;
}

bool validate_dimension_cell(wxGrid& grid, int row, int col, int32_t round_index)
{
    t_measure value;
    wxString rewritten;
    if (parse_measurement_text_positive(stripped_cell_text(grid, row, col), round_index, &value,
                                        &rewritten) != 0)
        return false;
    // The cell takes the parser's own form of the size; a refused cell keeps what the user typed.
    set_cell_text(grid, row, col, rewritten);
    return true;
}

bool is_valid_dimension_text(const char* text, double minimum)
{
    // No text means no size was given, which passes whatever the minimum is.
    if (text == nullptr || text[0] == '\0')
        return true;
    t_measure value;
    if (!value.parse(text))
        return false;
    return value.to_double() >= minimum - k_dimension_tolerance;
}

bool has_both_sizes(wxGrid& grid, int row, int length_col, int width_col)
{
    return !stripped_cell_text(grid, row, length_col).empty() &&
           !stripped_cell_text(grid, row, width_col).empty();
}

// Strips the row first, so that a size of blanks alone counts as missing. If either size is
// missing the whole row is cleared: length "1200" with an empty width loses the 1200 and its other
// texts too. The switch columns are neither stripped nor cleared.
t_row_sizes check_row_sizes(wxGrid& grid, int row, int length_col, int width_col, int switch_col,
                            int other_switch_col, int32_t round_index, const char* list_name)
{
    const auto is_switch = [=](int col) { return col == switch_col || col == other_switch_col; };
    for (int col = 0; col < grid.GetNumberCols(); ++col)
        if (!is_switch(col))
            strip_cell(grid, row, col);
    if (!has_both_sizes(grid, row, length_col, width_col))
    {
        for (int col = 0; col < grid.GetNumberCols(); ++col)
            if (!is_switch(col))
                grid.SetCellValue(row, col, wxString());
        return t_row_sizes::empty;
    }
    const std::pair<int, const char*> sizes[] = {{length_col, g_txt_length}, {width_col, g_txt_width}};
    // Length comes before width and the first bad one ends the check, so the user gets one message
    // at a time. A length that passed stays rewritten even when the width is refused.
    for (const auto& size : sizes)
        if (!validate_dimension_cell(grid, row, size.first, round_index))
        {
            report_invalid_cell(grid, row, size.first, list_name, size.second,
                                stripped_cell_text(grid, row, size.first));
            return t_row_sizes::refused;
        }
    return t_row_sizes::checked;
}

bool check_count_cell(wxGrid& grid, int row, int col, long minimum, const char* empty_text,
                      const char* list_name, const char* column_caption)
{
    const wxString text = stripped_cell_text(grid, row, col);
    if (text.empty())
    {
        // An empty count is no error: the cell is filled with the caller's default, which is not
        // checked against minimum.
        set_cell_text(grid, row, col, empty_text);
        return true;
    }
    long value = 0;
    if (read_exact_count(text, minimum, &value))
        return true;
    report_invalid_cell(grid, row, col, list_name, column_caption, text);
    return false;
}

void show_grid_column(wxGrid& grid, int col, uint8_t on)
{
    if (col < 0 || col >= grid.GetNumberCols())
        return;
    if (on != 0)
        grid.ShowCol(col);
    else
        grid.HideCol(col);
}

void report_invalid_cell(wxGrid& grid, int row, int col, const char* list_name, const char* column_caption,
                         const wxString& text)
{
    const wxString message = wxString::FromUTF8(g_txt_invalid_number) + ": " + wxString::FromUTF8(list_name) +
                             "| " + wxString::FromUTF8(column_caption) + ": " + text;
    wxMessageBox(message, "Message", wxOK | wxCENTRE);
    // The false replaces the current selection instead of adding to it, so only the faulty cell
    // stands out.
    grid.SelectBlock(row, col, row, col, false);
    grid.MakeCellVisible(row, col);
}

wxString dimension_text(const t_measure& value)
{
    // On the stack: a fill writes two of these a row, and a buffer of the
    // text's full room from the heap each time is a request the allocator
    // answers only after sorting its lists of freed blocks.
    char text[k_measure_text_size];
    // format returns the text's length, which spares a search for its end.
    const int length = value.format(text);
    return wxString::FromAscii(text, static_cast<size_t>(length));
}
