/*
 * Finds the grid cell a click hit, flips switch cells, writes a drawn shape's sizes into its row
 * and recolours pieces in finished results. The functions keep no state of their own and work on
 * the grid or lists they are given. The last three fit together: sized_row_index turns a grid row
 * into a part index, record_colour packs a colour, and recolour_placed_pieces takes both to find
 * and repaint the pieces.
 */
#include "zarn2/app/grid_edits.h"

#include "geometry/list.h"
#include "geometry/shape.h"
#include "geometry/xml_text.h"
#include "project/results/nest_sheet.h"
#include "project/job/shape_list.h"
#include "project/job/shape_ref.h"
#include "project/job/shape_with_holes.h"
#include "project/results/sheet_result.h"
#include "zarn2/entry/grid_cells.h"
#include "zarn2/entry/shape_cell_renderer.h"

#include <wx/colour.h>

namespace
{

wxString short_number_text(double value)
{
    char text[k_real_text_size];
    format_real_short(text, sizeof(text), value);
    return wxString(text);
}

} // namespace

wxGridCellCoords cell_under_pointer(wxGrid& grid, const wxPoint& position)
{
    int unit_x = 0;
    int unit_y = 0;
    // GetViewStart counts in scroll units, not pixels, so it needs this factor. With an 80 pixel
    // label, a view starting at unit 3 and 15 pixels per unit, a pointer at x = 150 gives 150 - 80
    // + 45 = 115.
    grid.GetScrollPixelsPerUnit(&unit_x, &unit_y);
    int start_x = 0;
    int start_y = 0;
    grid.GetViewStart(&start_x, &start_y);
    const int x = position.x - grid.GetRowLabelSize() + start_x * unit_x;
    const int y = position.y - grid.GetColLabelSize() + start_y * unit_y;
    return wxGridCellCoords(grid.YToRow(y), grid.XToCol(x));
}

bool toggle_switch_cell(wxGrid& grid, int row, int column)
{
    const bool on = !is_switch_on(stripped_cell_text(grid, row, column));
    set_cell_text(grid, row, column, on ? "1" : "");
    return on;
}

void take_edited_shapes(wxGrid& grid, int row, const t_shape_cell_columns& columns,
                        const t_shape_list& shapes)
{
    t_shape_ref reference;
    // With no entries nothing is built, so the size cells keep their text, yet the Shape cell
    // below still gets a new renderer.
    if (shapes.entries.count > 0)
        make_shape_with_holes(shapes.entries, &reference.shape);
    if (reference.shape != nullptr && reference.shape->main_shape != nullptr)
    {
        const t_bounding_box& box = reference.shape->main_shape->box;
        set_cell_text(grid, row, columns.length, short_number_text(box.L));
        set_cell_text(grid, row, columns.width, short_number_text(box.W));
        // A quantity already typed is kept; Length and Width are overwritten.
        if (stripped_cell_text(grid, row, columns.quantity).empty())
            set_cell_text(grid, row, columns.quantity, "1");
    }
    if (columns.shape >= 0)
        put_shape_renderer(grid, row, columns.shape, &reference);
}

int32_t sized_row_index(wxGrid& grid, int row, int length_column, int width_column)
{
    const auto sized = [&](int r)
    {
        return !stripped_cell_text(grid, r, length_column).empty() &&
               !stripped_cell_text(grid, r, width_column).empty();
    };
    // The range test comes first, so sized never reads a row the grid lacks.
    if (row < 0 || row >= grid.GetNumberRows() || !sized(row))
        return -1;
    int32_t index = 0;
    // Rows lacking a size are skipped: if rows 0, 1 and 3 are sized and row 2 has no width, row 3
    // gets index 2.
    for (int r = 0; r < row; ++r)
        if (sized(r))
            ++index;
    return index;
}

int32_t record_colour(const wxColour& colour)
{
    // Red takes the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x00563412.
    return static_cast<int32_t>(colour.Red()) | (static_cast<int32_t>(colour.Green()) << 8) |
           (static_cast<int32_t>(colour.Blue()) << 16);
}

int32_t recolour_placed_pieces(t_list& sheets, t_list& nests, int32_t part_index, int32_t colour)
{
    int32_t recoloured = 0;
    for (t_list_node* node = sheets.head; node != nullptr; node = node->next)
    {
        t_sheet_result* sheet = static_cast<t_sheet_result*>(node->item);
        for (int32_t i = 0; i < sheet->num_pieces; ++i)
            if (sheet->pieces[i].row_index == part_index)
            {
                sheet->pieces[i].color = colour;
                ++recoloured;
            }
    }
    // Same search as above, but these records keep the part's index in index rather than
    // row_index.
    for (t_list_node* node = nests.head; node != nullptr; node = node->next)
    {
        t_nest_sheet* sheet = static_cast<t_nest_sheet*>(node->item);
        for (int32_t i = 0; i < sheet->num_pieces; ++i)
            if (sheet->pieces[i].index == part_index)
            {
                sheet->pieces[i].color = colour;
                ++recoloured;
            }
    }
    return recoloured;
}
