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

// The message of a refused cell: "<Invalid number>: <list>| <column>: <text>"
// titled "Message" (wxOK | wxCENTRE, no parent); then the cell alone is
// selected and scrolled into view. The grid cursor does not move.
void report_invalid_cell(wxGrid& grid, int row, int col, const char* list_name, const char* column_caption,
                         const wxString& text);

// A dimension as the grids show it (whole part, then " N/D" when there is a fraction).
wxString dimension_text(const t_measure& value);
// A record's UTF-8 text; null reads as empty.
wxString utf8_text(const char* text);

// Column widths of a grid from a width list (entry 0 the row labels, entry
// c + 1 column c): entries below 25 are raised to 25 in the list first.
void apply_width_list(wxGrid& grid, int32_t* widths, int32_t count);
// The grid's row-label width and column widths back into the list (a hidden
// column reports 0); only entries below count are written.
void store_width_list(wxGrid& grid, int32_t* widths, int32_t count);

#endif
