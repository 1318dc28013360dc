#ifndef ZARN_ZARN2_ENTRY_GRID_WIDTHS_H
#define ZARN_ZARN2_ENTRY_GRID_WIDTHS_H

#include <cstdint>
#include <vector>

class wxFont;
class wxGrid;

// The sizes of a grid's labels and columns, kept in a width list of the window
// layout (entry 0 the row-label width, entry c + 1 the width of column c)
// beside the defaults of that list. A width the user stored or dragged is
// his; the program fits the others to the labels of the language shown, at
// the first fill and again after a change of language or font. Main thread
// only.

// The widths the program gave a grid's row labels and columns at their last
// fit, 0 where it gave none. A width that still equals its entry here has not
// been dragged by the user since: it may be fitted again, and it is stored as
// the list's default.
struct t_fitted_widths
{
    int32_t row_labels = 0;
    std::vector<int32_t> columns;
};

// Column widths of a grid from a width list: entries below 25 are raised to
// 25 in the list first. fitted is emptied: the widths are the list's now.
void apply_width_list(wxGrid& grid, int32_t* widths, int32_t count, t_fitted_widths& fitted);

// Gives each column whose entry in widths still equals its entry in defaults,
// and whose width is still the one it was last given here (after
// apply_width_list: the list's), the width of a first fill with its current
// label: the default, or the label's extent in label_font plus 8 pixels when
// the label is wider than the default. A hidden column gets it for its next
// show. A width the user stored or dragged stays, even when it cuts the label.
// fitted keeps the widths given.
void fit_default_columns(wxGrid& grid, const int32_t* widths, const int32_t* defaults, int32_t count,
                         const wxFont& label_font, t_fitted_widths& fitted);

// The same for the row labels (entry 0), by the widest row label.
void fit_default_row_labels(wxGrid& grid, const int32_t* widths, const int32_t* defaults, int32_t count,
                            const wxFont& label_font, t_fitted_widths& fitted);

// Widens the row labels, when they are narrower, to the text of the largest
// row number (the last row's label) in label_font plus 8 pixels; never
// narrows them. fitted keeps the width given, so that it is not stored as a
// width the user chose.
void fit_row_labels_to_row_numbers(wxGrid& grid, const wxFont& label_font, t_fitted_widths& fitted);

// Makes the row of column labels as tall as its tallest label needs in
// label_font (its lines one under the other) plus 8 pixels, and never lower
// than the grid's default.
void fit_column_label_height(wxGrid& grid, const wxFont& label_font);

// The grid's row-label width and column widths back into the list; only
// entries below count are written. A hidden column stores 0. A width that is
// still the one fitted keeps the list's entry, the default, so that the next
// start fits it to the language it starts in.
void store_width_list(const wxGrid& grid, int32_t* widths, int32_t count, const t_fitted_widths& fitted);

#endif
