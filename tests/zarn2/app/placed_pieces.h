/*
 * Collects the side pairs of one part from the optimizer's rectangular result list into a sorted
 * list, so that two placements compare equal whatever the order of sheets and pieces or the
 * turning of a piece.
 */
#ifndef ZARN_TESTS_ZARN2_APP_PLACED_PIECES_H
#define ZARN_TESTS_ZARN2_APP_PLACED_PIECES_H

#include "controller/optimizer.h"
#include "geometry/list.h"
#include "project/results/sheet_result.h"
#include "zarn2/app/app_globals.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// The pieces the rectangular results place of part k, each as its shorter
// and its longer side, in order.
inline std::vector<std::pair<double, double>> pieces_of_part(int32_t k)
{
    std::vector<std::pair<double, double>> pieces;
    for (const t_list_node* node = g_optimizer->results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result* sheet = static_cast<const t_sheet_result*>(node->item);
        // A sheet with quantity 3 adds its matching pieces three times, and one with quantity 0
        // adds nothing.
        for (int32_t copy = 0; copy < sheet->quantity; ++copy)
            for (int32_t i = 0; i < sheet->num_pieces; ++i)
                if (sheet->pieces[i].row_index == k)
                {
                    const double length = sheet->pieces[i].length.to_double();
                    const double width = sheet->pieces[i].width.to_double();
                    // A piece of 80 by 120 and one of 120 by 80 both become (80, 120).
                    pieces.push_back({std::min(length, width), std::max(length, width)});
                }
    }
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

#endif
