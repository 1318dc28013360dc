#ifndef ZARN_CONTROLLER_NEST_PARTS_LEFT_OUT_H
#define ZARN_CONTROLLER_NEST_PARTS_LEFT_OUT_H

class TTrueShapeOptimizer;
struct t_run_outcome;

// Names in outcome (add_part_left_out) the rows of the parts that the
// nesting engine could not take at all in the run it has just finished, with
// why (k_left_out_...): the parts whose outlines cannot be cut as drawn,
// those larger than every sheet, those that the raster cannot hold at the
// resolution, and those that fit only sheets that cannot be cut as drawn. A
// part's row is its user value. Call inside the engine's finish slot, on the
// thread that runs.
void note_nest_parts_left_out(TTrueShapeOptimizer& engine, t_run_outcome& outcome);

#endif
