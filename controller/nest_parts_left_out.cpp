#include "controller/nest_parts_left_out.h"

#include "controller/run_outcome.h"
#include "nesting/true_shape_optimizer.h"

void note_nest_parts_left_out(TTrueShapeOptimizer& engine, t_run_outcome& outcome)
{
    int32_t parts = 0;
    engine.get_NumberOfParts(parts);
    for (int32_t k = 0; k < parts; ++k)
    {
        uint8_t why = 0;
        engine.GetPartLeftOutReason(k, why);
        if (why == 0)
            continue;
        int32_t kind = 0, sheet = 0, stock = 0;
        uint64_t part_user = 0, stock_user = 0;
        engine.GetPartSheet(k, kind, sheet, stock, part_user, stock_user);
        const int32_t reason = why == k_part_outline_refused ? k_left_out_outline : k_left_out_too_large;
        add_part_left_out(outcome, static_cast<int32_t>(static_cast<int64_t>(part_user)), reason);
    }
}
