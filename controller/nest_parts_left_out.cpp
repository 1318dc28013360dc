/*
 * Goes through the engine's parts by index, translates the engine's reason for leaving one out
 * into the outcome's own code and adds the part's row with it. A part whose reason has no
 * translation adds nothing to the outcome.
 */
#include "controller/nest_parts_left_out.h"

#include "controller/run_outcome.h"
#include "nesting/true_shape_optimizer.h"

namespace
{

// The outcome's reason for the engine's; 0 for a part it did not leave out.
int32_t left_out_reason(uint8_t why)
{
    switch (why)
    {
    case k_part_outline_refused:
        return k_left_out_outline;
    case k_part_fits_no_sheet:
        return k_left_out_too_large;
    case k_part_beyond_raster:
        return k_left_out_raster;
    case k_part_fits_unusable_sheets:
        return k_left_out_unusable_sheets;
    default:
        return 0;
    }
}

} // namespace

void note_nest_parts_left_out(TTrueShapeOptimizer& engine, t_run_outcome& outcome)
{
    int32_t parts = 0;
    engine.get_NumberOfParts(parts);
    for (int32_t k = 0; k < parts; ++k)
    {
        uint8_t why = 0;
        engine.GetPartLeftOutReason(k, why);
        const int32_t reason = left_out_reason(why);
        if (reason == 0)
            continue;
        int32_t kind = 0, sheet = 0, stock = 0;
        uint64_t part_user = 0, stock_user = 0;
        // The call fills all five outputs, but only part_user is used here: it carries the row,
        // narrowed back to 32 bits below.
        engine.GetPartSheet(k, kind, sheet, stock, part_user, stock_user);
        add_part_left_out(outcome, static_cast<int32_t>(static_cast<int64_t>(part_user)), reason);
    }
}
