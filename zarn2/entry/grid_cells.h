#ifndef ZARN_ZARN2_ENTRY_GRID_CELLS_H
#define ZARN_ZARN2_ENTRY_GRID_CELLS_H

#include <wx/string.h>

#include <cstdint>

class wxGrid;
struct t_measure;

// Cell rules the parts and stock grids share. A column below 0 is a column
// the grid does not have: its text reads empty and nothing is written to it.
// Main thread only.

// The cell's text without trailing white space (leading blanks stay).
wxString stripped_cell_text(wxGrid& grid, int row, int col);
// Writes the stripped text back into the cell.
void strip_cell(wxGrid& grid, int row, int col);
// Sets the cell's text when the column exists.
void set_cell_text(wxGrid& grid, int row, int col, const wxString& text);

// The text without the characters no data file may hold (control
// characters but tab, line feed and carriage return, and what is no
// character at all: geometry/xml_characters.h), with *cleaned telling
// whether it lost any. A clean text comes back as it is. Pasted and typed
// texts go through it, so that no cell holds what a saved project could not.
wxString text_files_may_hold(const wxString& text, bool* cleaned);

// A switch cell (Use it, Mirroring) is off when empty or "0", on otherwise.
bool is_switch_on(const wxString& stripped);

// A typed count: a base-10 integer without sign, leading zero or blank (its
// printed form equals the text), from minimum up to the largest value a
// record holds (2147483647). *value is written only on success.
bool read_exact_count(const wxString& text, long minimum, long* value);

// A typed dimension that must be above 0: on success the cell is rewritten
// with the text of the value rounded up to 1/2^(round_index + 1), and true.
// The cell stays as it was on failure.
bool validate_dimension_cell(wxGrid& grid, int row, int col, int32_t round_index);

// The check of one edited dimension cell: an empty text passes; else it must
// read as a dimension not below minimum by more than 1e-6. No rounding.
bool is_valid_dimension_text(const char* text, double minimum);

// Whether the row has both a Length and a Width text.
bool has_both_sizes(wxGrid& grid, int row, int length_col, int width_col);

// How a row came through the checks of its sizes.
enum class t_row_sizes
{
    empty,   // no Length or no Width: the row was emptied
    refused, // a size was reported as invalid
    checked  // both sizes were rewritten rounded
};

// The first checks of a grid row before a run. Every cell is stripped but
// those of the two switch columns (a blank switch still means "on"; pass -1
// for a switch the grid does not have). A row without both sizes is emptied
// but for its switch cells; its Shape renderer, and with it the row's shape,
// stays. Otherwise Length and Width must read as dimensions above 0 and are
// rewritten rounded up to 1/2^(round_index + 1); the first that does not is
// reported under list_name.
t_row_sizes check_row_sizes(wxGrid& grid, int row, int length_col, int width_col, int switch_col,
                            int other_switch_col, int32_t round_index, const char* list_name);

// A count cell of a row that passed its size checks: an empty one gets
// empty_text; any other text must be an exact count from minimum
// (read_exact_count), else it is reported under list_name and
// column_caption and false returned.
bool check_count_cell(wxGrid& grid, int row, int col, long minimum, const char* empty_text,
                      const char* list_name, const char* column_caption);

// Shows the column when on is not 0 and hides it otherwise; a column the
// grid does not have is left alone.
void show_grid_column(wxGrid& grid, int col, uint8_t on);

// The message of a refused cell: "<Invalid number>: <list>| <column>: <text>"
// titled "Message" (wxOK | wxCENTRE, no parent); then the cell alone is
// selected and scrolled into view. The grid cursor does not move.
void report_invalid_cell(wxGrid& grid, int row, int col, const char* list_name, const char* column_caption,
                         const wxString& text);

// A dimension as the grids show it (whole part, then " N/D" when there is a fraction).
wxString dimension_text(const t_measure& value);

#endif
