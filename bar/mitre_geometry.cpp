#include "bar/mitre_geometry.h"

#include "bar/demand_piece.h"
#include "geometry/tolerance.h"

namespace
{

constexpr double k_square_tolerance = 1e-5;

} // namespace

uint8_t AllDemandPiecesSquare(const TDemandTable& table)
{
    for (int32_t i = 0; i < table.count; ++i)
    {
        const TDemandPiece& piece = table.records[i];
        if (!is_equal(piece.angle1, 90.0, k_square_tolerance) ||
            !is_equal(piece.angle2, 90.0, k_square_tolerance))
            return 0;
    }
    return 1;
}

double SharpestEndAngle(const TDemandPiece& piece, double tolerance)
{
    double m = piece.angle1;
    if (compare_with_tolerance(m, 180.0 - m, tolerance) > 0)
        m = 180.0 - piece.angle1;
    if (compare_with_tolerance(m, piece.angle2, tolerance) > 0)
        m = piece.angle2;
    if (compare_with_tolerance(m, 180.0 - piece.angle2, tolerance) > 0)
        m = 180.0 - piece.angle2;
    return m;
}
