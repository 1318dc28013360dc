#include "rectangular/model/grain_rule.h"

TGrainWays GrainWays(int8_t piece_grain, uint8_t allow_rotation, int8_t sheet_grain)
{
    const int8_t g = sheet_grain;
    const int8_t p = piece_grain;
    // A piece without grain on a grained sheet follows the rule of a sheet
    // without grain: otherwise it would only ever lie turned.
    const bool no_grain_rule = g == k_rect_no_grain || (p == k_rect_no_grain && g != 0);
    if (no_grain_rule)
        return {true, allow_rotation != 0, allow_rotation};
    if (p != 0 && g != 0)
        return {p == g, p != g, 0};
    return {true, true, 1};
}
