/*
 * Applies a list of widths to a grid, widens the untouched ones to fit their labels, and reads the
 * result back into the list. Entry 0 is the row label width and entry c + 1 that of column c. Each
 * fit notes the width it gave in t_fitted_widths, where 0 means none; a width that still equals
 * its note was not dragged, so it may be fitted again and is not stored. Applying a list clears
 * the notes, so it comes before the fits, and storing comes after them.
 */
#include "zarn2/entry/grid_widths.h"

#include <wx/dcclient.h>
#include <wx/grid.h>

#include <algorithm>

namespace
{

// Widths below this are raised before they are applied (a hidden column is stored as 0).
constexpr int32_t k_smallest_stored_width = 25;
// Room beside a fitted label's text for the label's own margins.
constexpr int32_t k_label_room = 8;

// What a first fill gives a label at a default width.
int32_t first_fill_width(wxDC& dc, const wxString& label, int32_t default_width)
{
    wxCoord text_width = 0;
    wxCoord text_height = 0;
    dc.GetMultiLineTextExtent(label, &text_width, &text_height);
    // A text 90 wide at a default of 80 gives 98; one of 70 gives 80.
    return text_width > default_width ? text_width + k_label_room : default_width;
}

// The width this fit expects of a label or column the user has not dragged.
int32_t expected_width(int32_t given, int32_t listed)
{
    return given > 0 ? given : listed;
}

} // namespace

void apply_width_list(wxGrid& grid, int32_t* widths, int32_t count, t_fitted_widths& fitted)
{
    // Raises the caller's own entries, not a copy, so a hidden column's 0 becomes 25 in the list
    // too.
    for (int32_t i = 0; i < count; ++i)
        if (widths[i] < k_smallest_stored_width)
            widths[i] = k_smallest_stored_width;
    if (count > 0)
        grid.SetRowLabelSize(widths[0]);
    // Columns beyond the list keep their width, and entries beyond the columns go unused.
    for (int col = 0; col < grid.GetNumberCols() && col + 1 < count; ++col)
        grid.SetColSize(col, widths[col + 1]);
    fitted = t_fitted_widths();
}

void fit_default_columns(wxGrid& grid, const int32_t* widths, const int32_t* defaults, int32_t count,
                         const wxFont& label_font, t_fitted_widths& fitted)
{
    const int columns = grid.GetNumberCols();
    // Keeps the notes of earlier fits and gives new columns a 0, so a repeated fit still knows its
    // own widths.
    fitted.columns.resize(static_cast<size_t>(std::max(columns, 0)), 0);
    wxClientDC dc(&grid);
    dc.SetFont(label_font);
    // Holds back repainting until the function returns, so columns shown for a moment below do not
    // flicker.
    const wxGridUpdateLocker batch(&grid);
    for (int col = 0; col < columns && col + 1 < count; ++col)
    {
        int32_t& given = fitted.columns[static_cast<size_t>(col)];
        // A listed width other than the default is the user's choice: the column keeps it and any
        // note is dropped.
        if (widths[col + 1] != defaults[col + 1])
        {
            given = 0;
            continue;
        }
        // A hidden column reads as 0 wide: it shows for a moment to tell its
        // width and to take its new one.
        const bool shown = grid.IsColShown(col);
        if (!shown)
            grid.ShowCol(col);
        // With 80 listed and 98 given by an earlier fit, a column at 98 is fitted afresh and may
        // shrink back to 80 for a shorter label. One dragged to 120 matches neither and is left
        // alone.
        if (grid.GetColSize(col) == expected_width(given, widths[col + 1]))
        {
            given = first_fill_width(dc, grid.GetColLabelValue(col), defaults[col + 1]);
            grid.SetColSize(col, given);
        }
        else
            given = 0;
        if (!shown)
            grid.HideCol(col);
    }
}

void fit_default_row_labels(wxGrid& grid, const int32_t* widths, const int32_t* defaults, int32_t count,
                            const wxFont& label_font, t_fitted_widths& fitted)
{
    // The count is tested first because an empty list has no entry 0 to read.
    if (count < 1 || widths[0] != defaults[0] ||
        grid.GetRowLabelSize() != expected_width(fitted.row_labels, widths[0]))
    {
        fitted.row_labels = 0;
        return;
    }
    wxClientDC dc(&grid);
    dc.SetFont(label_font);
    // Starting from the default keeps the result from falling below it, even with no rows.
    int32_t widest = defaults[0];
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        widest = std::max(widest, first_fill_width(dc, grid.GetRowLabelValue(row), defaults[0]));
    fitted.row_labels = widest;
    grid.SetRowLabelSize(widest);
}

void fit_row_labels_to_row_numbers(wxGrid& grid, const wxFont& label_font, t_fitted_widths& fitted)
{
    const int rows = grid.GetNumberRows();
    if (rows <= 0)
        return;
    wxClientDC dc(&grid);
    dc.SetFont(label_font);
    wxCoord text_width = 0;
    wxCoord text_height = 0;
    // Measures the last row's label alone, which relies on the labels being row numbers, where the
    // last has the most digits. The width only grows here, and the note keeps store_width_list
    // from saving the wider value.
    dc.GetMultiLineTextExtent(grid.GetRowLabelValue(rows - 1), &text_width, &text_height);
    const int32_t needed = static_cast<int32_t>(text_width) + k_label_room;
    if (grid.GetRowLabelSize() >= needed)
        return;
    grid.SetRowLabelSize(needed);
    fitted.row_labels = needed;
}

void fit_column_label_height(wxGrid& grid, const wxFont& label_font)
{
    wxClientDC dc(&grid);
    dc.SetFont(label_font);
    // Hidden columns count too, so showing one later needs no new height. The grid's default
    // height is the lower bound.
    wxCoord tallest = 0;
    for (int col = 0; col < grid.GetNumberCols(); ++col)
    {
        wxCoord text_width = 0;
        wxCoord text_height = 0;
        dc.GetMultiLineTextExtent(grid.GetColLabelValue(col), &text_width, &text_height);
        tallest = std::max(tallest, text_height);
    }
    grid.SetColLabelSize(std::max(grid.GetDefaultColLabelSize(), static_cast<int>(tallest) + k_label_room));
}

void store_width_list(const wxGrid& grid, int32_t* widths, int32_t count, const t_fitted_widths& fitted)
{
    if (count > 0 && !(fitted.row_labels > 0 && grid.GetRowLabelSize() == fitted.row_labels))
        widths[0] = grid.GetRowLabelSize();
    for (int col = 0; col < grid.GetNumberCols() && col + 1 < count; ++col)
    {
        const size_t c = static_cast<size_t>(col);
        // The size test covers columns added since the last fit. With 80 listed and 98 fitted, a
        // column still at 98 leaves the list at 80, so the next fit sees the default; one dragged
        // to 120 stores 120, and a hidden one stores 0.
        const bool still_fitted = c < fitted.columns.size() && fitted.columns[c] > 0 &&
                                  grid.IsColShown(col) && grid.GetColSize(col) == fitted.columns[c];
        if (!still_fitted)
            widths[col + 1] = grid.GetColSize(col);
    }
}
