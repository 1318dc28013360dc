#include "controller/piece_orientation.h"

#include "project/job/part.h"
#include "project/job/parts_list.h"
#include "project/results/placed_piece.h"
#include "rectangular/model/grain_rule.h"

namespace
{

// allow_rotation of a part whose rotation was never set: the grain decides.
constexpr int8_t k_rotation_by_grain = -1;
// The engine's rotation byte of a piece fed with its grain.
constexpr uint8_t k_engine_rotation_by_grain = 255;
// The grain code of a piece handed to the engine without grain.
constexpr int8_t k_no_grain = -1;

} // namespace

bool material_lets_grain_decide(const t_parts_list& parts, const t_string& material)
{
    for (int32_t i = 0; i < parts.count; ++i)
    {
        const t_part& part = parts.items[i];
        if (part.takes_part() && part.material.equals_nocase(material) && part.is_rectangular())
            return part.allow_rotation == k_rotation_by_grain;
    }
    return false;
}

bool piece_may_lie(const t_placed_piece& piece, int8_t sheet_grain, uint8_t rotated, bool by_grain)
{
    const TGrainWays ways = by_grain ? GrainWays(piece.grain, k_engine_rotation_by_grain, sheet_grain)
                                     : GrainWays(k_no_grain, piece.allow_rotation, sheet_grain);
    return rotated != 0 ? ways.turned : ways.straight;
}
