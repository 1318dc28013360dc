/*
 * Keeps the results in step with the parts list when a row is inserted or removed. Both methods
 * change the list first, renumber the records behind the change, and then run all three result
 * lists through one mapping from old rows to new. Results name their parts by row number, so a
 * change to the list without this mapping would leave them naming the wrong parts.
 */
#include "controller/optimizer.h"

#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"

namespace
{

// Every row a placed piece, bar piece or placed part of the results names
// becomes moved(row); a piece of no row (-1) keeps none.
template <typename Moved> void move_result_rows(t_list& sheets, t_list& bars, t_list& nests, Moved moved)
{
    for (t_list_node* node = sheets.head; node != nullptr; node = node->next)
    {
        t_sheet_result& sheet = *static_cast<t_sheet_result*>(node->item);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
            sheet.pieces[i].row_index = moved(sheet.pieces[i].row_index);
    }
    for (t_list_node* node = bars.head; node != nullptr; node = node->next)
    {
        t_bar_result& bar = *static_cast<t_bar_result*>(node->item);
        for (int32_t i = 0; i < bar.num_pieces; ++i)
            bar.pieces[i].row_index = moved(bar.pieces[i].row_index);
    }
    for (t_list_node* node = nests.head; node != nullptr; node = node->next)
    {
        t_nest_sheet& sheet = *static_cast<t_nest_sheet*>(node->item);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
            sheet.pieces[i].index = moved(sheet.pieces[i].index);
    }
}

// Each record's row_index is its position again, from first on.
void number_from(t_parts_list& parts, int32_t first)
{
    for (int32_t i = first; i < parts.count; ++i)
        parts.items[i].row_index = i;
}

} // namespace

int32_t t_optimizer::insert_part_row(int32_t position, const t_part& part)
{
    // insert_at reports where the record went; the numbering and the mapping go by that, not by
    // the position asked for.
    const int32_t at = parts->insert_at(position, part);
    number_from(*parts, at);
    move_result_rows(*results_2d, *results_1d, *results_nest,
                     [at](int32_t row) { return row >= at ? row + 1 : row; });
    return at;
}

void t_optimizer::remove_part_row(int32_t row)
{
    if (row < 0 || row >= parts->count)
        return;
    parts->remove_at(row);
    number_from(*parts, row);
    // With row 2 removed, 1 stays 1, 2 becomes -1 and 3 becomes 2. Pieces of the removed part stay
    // in their layouts but no longer name a row.
    move_result_rows(*results_2d, *results_1d, *results_nest,
                     [row](int32_t named) { return named == row  ? -1
                                                   : named > row ? named - 1
                                                                 : named; });
}
