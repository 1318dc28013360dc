#ifndef ZARN_CONTROLLER_PARTS_TOO_LARGE_H
#define ZARN_CONTROLLER_PARTS_TOO_LARGE_H

class TMorvek;
class TRectangularOptimizer;
struct t_parts_list;
struct t_run_outcome;

// Names in outcome (add_part_left_out, k_left_out_too_large) the rows of the
// parts whose pieces the engine can cut from no sheet or bar of its input at
// all, by the engine's own fit rule: for the rectangular engine the grain
// rule, the turns, the trims, the cutter and the minimal breaks; for the bar
// engine the longest bar it may cut. Call while the engine is idle, after
// both input tables were fed from parts (in list order, each part's
// quantity records one after the other) and before the run consumes them.
// A part's row is its row_index. Asks the engine only; changes nothing it
// is given.
void note_rect_parts_too_large(const TRectangularOptimizer& engine, const t_parts_list& parts,
                               t_run_outcome& outcome);
void note_bar_parts_too_large(const TMorvek& engine, const t_parts_list& parts, t_run_outcome& outcome);

#endif
