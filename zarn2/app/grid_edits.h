#ifndef ZARN_ZARN2_APP_GRID_EDITS_H
#define ZARN_ZARN2_APP_GRID_EDITS_H

#include <wx/gdicmn.h>
#include <wx/grid.h>

#include <cstdint>

class wxColour;
struct t_list;
struct t_shape_list;

// The pieces of the grid commands that need no main window: where a click
// landed, the switch cells, the shape a row takes from the shape editor and
// the colour of a part in the results. Columns are positions in the grid;
// a column below 0 is one the grid does not have. Main thread only.

// The cell under a grid event's pointer, whose position counts from the
// grid's corner, labels included, while the cells may be scrolled: the
// labels come off and the scrolled-away pixels are added. Row or column -1
// when the pointer is on a label or beyond the cells.
wxGridCellCoords cell_under_pointer(wxGrid& grid, const wxPoint& position);

// Turns a switch cell over: "1" when it was off (empty or "0"), else "".
// Returns the new state.
bool toggle_switch_cell(wxGrid& grid, int row, int column);

// The cells a row's true shape goes with.
struct t_shape_cell_columns
{
    int shape;
    int length;
    int width;
    int quantity;
};

// Gives the row the editor's outlines: a new shape renderer on its Shape
// cell, and when there is at least one outline, the largest becomes the
// part's outline (the others its holes), Length and Width its box printed
// with six significant digits, and an empty Quantity "1". An empty list takes
// the shape away and leaves the sizes.
void take_edited_shapes(wxGrid& grid, int row, const t_shape_cell_columns& columns,
                        const t_shape_list& shapes);

// The place of row among the rows with both sizes, which is how the result
// records count parts; -1 when row itself lacks a size.
int32_t sized_row_index(wxGrid& grid, int row, int length_column, int width_column);

// The colour as the result records keep it, 0x00BBGGRR.
int32_t record_colour(const wxColour& colour);

// Sets colour on every placed piece of part part_index in the rectangular
// (t_sheet_result) and true-shape (t_nest_sheet) result sheets. Returns the
// number of pieces recoloured.
int32_t recolour_placed_pieces(t_list& sheets, t_list& nests, int32_t part_index, int32_t colour);

#endif
