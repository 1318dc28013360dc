/*
 * Turns the engines' marks for single pieces into outcome entries for part rows. Both functions
 * ask their engine how many demand pieces it holds, hand it one zeroed byte for each, and let
 * name_marked_rows match the marks to the parts.
 */
#include "controller/parts_too_large.h"

#include "bar/morvek.h"
#include "controller/run_outcome.h"
#include "project/job/parts_list.h"
#include "rectangular/rectangular_optimizer.h"

#include <cstdint>
#include <vector>

namespace
{

// Names the row of every part whose records the engine marked (all copies of
// a part are one record repeated, so its first record speaks for it).
void name_marked_rows(const t_parts_list& parts, const std::vector<uint8_t>& marks, t_run_outcome& outcome)
{
    size_t index = 0;
    for (int32_t i = 0; i < parts.count; ++i)
    {
        const t_part& part = parts.items[i];
        if (part.quantity <= 0)
            continue;
        if (index < marks.size() && marks[index] != 0)
            add_part_left_out(outcome, part.row_index, k_left_out_too_large);
        // Steps over all copies of the part: with quantities 3, 0 and 2 the first records lie at 0
        // and 3, and the row in between has none. This must follow the feeding order, or marks
        // would go to the wrong rows.
        index += static_cast<size_t>(part.quantity);
    }
}

} // namespace

void note_rect_parts_too_large(const TRectangularOptimizer& engine, const t_parts_list& parts,
                               t_run_outcome& outcome)
{
    int32_t pieces = 0;
    engine.get_NumberOfDemandPieces(pieces);
    if (pieces <= 0)
        return;
    std::vector<uint8_t> marks(static_cast<size_t>(pieces), 0);
    engine.FindPiecesFittingNoSheet(marks.data());
    name_marked_rows(parts, marks, outcome);
}

void note_bar_parts_too_large(const TMorvek& engine, const t_parts_list& parts, t_run_outcome& outcome)
{
    int32_t pieces = 0;
    engine.get_NumberOfDemandPieces(pieces);
    if (pieces <= 0)
        return;
    std::vector<uint8_t> marks(static_cast<size_t>(pieces), 0);
    engine.FindPiecesLongerThanEveryBar(marks.data());
    name_marked_rows(parts, marks, outcome);
}
