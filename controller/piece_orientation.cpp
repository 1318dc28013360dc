/*
 * Answers how the parts of a material may turn on a sheet: one function picks the rule for the
 * material, the other applies it to a single piece.
 */
#include "controller/piece_orientation.h"

#include "project/job/part.h"
#include "project/job/parts_list.h"
#include "project/results/placed_piece.h"
#include "rectangular/model/grain_rule.h"

// The rectangular phase hands the parts' grain codes and turn bytes to the
// engine as they are.
static_assert(k_no_grain == k_rect_no_grain, "a part without grain is a piece without grain");
// As a uint8_t the code -1 is 255, which the engine side must use for the same meaning.
static_assert(static_cast<uint8_t>(k_rotation_by_grain) == k_rect_rotation_not_given,
              "a part whose grain decides is a piece whose turning is not given");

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
    // Just one of the piece's two properties reaches the rule: by grain its turn flag is withheld,
    // otherwise its grain is.
    const TGrainWays ways = by_grain ? GrainWays(piece.grain, k_rect_rotation_not_given, sheet_grain)
                                     : GrainWays(k_rect_no_grain, piece.allow_rotation, sheet_grain);
    return rotated != 0 ? ways.turned : ways.straight;
}
