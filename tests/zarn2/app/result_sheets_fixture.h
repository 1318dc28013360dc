#ifndef ZARN_TESTS_ZARN2_APP_RESULT_SHEETS_FIXTURE_H
#define ZARN_TESTS_ZARN2_APP_RESULT_SHEETS_FIXTURE_H

#include "controller/optimizer.h"
#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/job/part.h"
#include "project/job/parts_list.h"
#include "project/job/stock_item.h"
#include "project/job/stock_list.h"

#include "drawing/result_sheets.h"

// Result records put straight into the controller's lists, which own them
// from then on.

// A true-shape layout of quantity copies: a 400 x 250 sheet whose corner is
// at (50, 30), with two parts.
inline void add_nest_result(int32_t quantity)
{
    t_nest_sheet* sheet = new t_nest_sheet();
    set_nest_layout(*sheet, rectangle_shape(50, 30, 400, 250),
                    {nest_part_of(rectangle_shape(60, 40, 150, 100), {}, 0, 0x0000ff),
                     nest_part_of(circle_shape(300, 150, 60), {}, 0, 0x00ff00)},
                    {});
    sheet->quantity = quantity;
    g_optimizer->results_nest->append(sheet);
}

// A rectangular layout of quantity copies: a 1000 x 600 sheet with two
// pieces, a cut and a waste.
inline void add_rectangular_result(int32_t quantity)
{
    t_sheet_result* sheet = new t_sheet_result();
    set_board(*sheet, 1000, 600);
    set_layout(*sheet, {piece_at(0, 0, 500, 300), piece_at(0, 300, 500, 300)}, {cut_of(500, 0, 500, 600)},
               {waste_at(500, 0, 500, 600)});
    sheet->quantity = quantity;
    g_optimizer->results_2d->append(sheet);
}

inline void add_bar_result()
{
    g_optimizer->results_1d->append(new t_bar_result());
}

// Parts and stock rows for the grids, and a rectangular result with its
// summaries for the statistics window: every table has a row.
inline void add_rows_and_a_result()
{
    for (const char* label : {"door", "shelf", "side"})
    {
        t_part part;
        part.length = t_measure(500);
        part.width = t_measure(300);
        part.quantity = 4;
        part.material = "oak";
        part.label = label;
        g_optimizer->parts->append(part);
    }
    t_stock_item board;
    board.length = t_measure(2000);
    board.width = t_measure(1000);
    board.quantity = 2;
    board.material = "oak";
    board.label = "board";
    g_optimizer->stock->append(board);
    add_rectangular_result(2);
    g_optimizer->summarize_rectangular_results();
}

#endif
