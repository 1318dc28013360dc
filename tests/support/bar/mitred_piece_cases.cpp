#include "tests/support/bar/mitred_piece_cases.h"

#include <cmath>

namespace
{

constexpr double k_pi = 3.141592653589793;

// A parallelogram piece (ends a and 180 - a) that shares its far cut with the
// next one: the next starts where this one's shorter long edge ends.
double parallelogram_edge(int32_t length, double a)
{
    return length - k_mitre_case_width / std::tan(a * k_pi / 180.0);
}

} // namespace

std::vector<t_mitred_piece_case> mitred_piece_cases()
{
    return {
        {"parallel ends 30/150 at 100, below the sum of their mitres: three share their cuts",
         {{100, 30.0, 150.0, 3, true}},
         parallelogram_edge(100, 30.0)},
        {"parallel ends 45/135 at 60, one alone", {{60, 45.0, 135.0, 1, true}}, 0.0},
        {"30/120 at 80: a shorter edge of 10.7 where the sum of the mitres asks 92.4",
         {{80, 30.0, 120.0, 1, true}},
         0.0},
        {"30/120 at 60: the cuts would cross, the square piece beside it is cut",
         {{60, 30.0, 120.0, 1, false}, {300, 90.0, 90.0, 1, true}},
         0.0},
        {"45/45 at twice the width: the cuts meet on a face", {{80, 45.0, 45.0, 1, true}}, 0.0},
        {"45/45 and 135/135 at 60 are left out, the square pieces beside them cut",
         {{60, 45.0, 45.0, 1, false}, {60, 135.0, 135.0, 1, false}, {300, 90.0, 90.0, 2, true}},
         0.0},
        {"a square piece of 1", {{1, 90.0, 90.0, 1, true}}, 0.0},
    };
}
