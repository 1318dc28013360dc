/*
 * Works out, from end angles and lengths, how much bar a mitred piece takes and what is left
 * behind the last piece. Both kinds of slant are folded to at most 90 degrees. MitreSums then
 * collects the shortening per long edge for MitreAllowance and ShorterLongEdge, and PieceCanExist
 * judges the latter. EndWaste gets the last far end through EndAngleOf, which turns a copy. No
 * state is kept between calls, but TransformedStartAngle and TransformedEndAngle change the piece
 * they are given.
 */
#include "bar/mitre_geometry.h"

#include "bar/bar_piece.h"
#include "bar/demand_piece.h"
#include "bar/piece_sequence.h"
#include "geometry/tolerance.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{

constexpr double k_square_tolerance = 1e-5;

double cos_degrees(double a)
{
    return std::cos(a * k_pi / 180.0);
}

// width / tan(fold) summed over the ends below 90 (into acute) and over the
// ends above 90 (into obtuse); an end within tolerance of square adds nothing.
void MitreSums(const TDemandPiece& piece, int32_t width, double tolerance, double& acute, double& obtuse)
{
    // With width 100, ends 45/135 give 100 in each sum, while 45/45 gives 200 in acute and 0 in
    // obtuse.
    acute = 0.0;
    obtuse = 0.0;
    for (double angle : {piece.angle1, piece.angle2})
    {
        const double fold = FoldAngle(angle);
        if (is_equal(fold, 90.0, tolerance))
            continue;
        const double shortening = width / std::tan(fold * k_pi / 180.0);
        // The raw angle decides the side, because after folding 45 and 135 are both 45.
        if (angle < 90.0)
            acute += shortening;
        else
            obtuse += shortening;
    }
}

} // namespace

double FoldAngle(double a)
{
    return a <= 90.0 ? a : 180.0 - a;
}

double TransformedEndAngle(int32_t ox, int32_t oy, int32_t oz, TDemandPiece& piece)
{
    // The turns come first because they can exchange the ends, so the angle read afterwards may
    // have been the other one.
    piece.ApplyTurns(ox != 0, oy != 0, oz != 0);
    return piece.angle2;
}

double TransformedStartAngle(int32_t ox, int32_t oy, int32_t oz, TDemandPiece& piece)
{
    piece.ApplyTurns(ox != 0, oy != 0, oz != 0);
    return piece.angle1;
}

double StartAngleOf(const TDemandPiece& piece, const TBarPiece& placed)
{
    // ApplyTurns changes its piece, so a copy is turned and the caller's record keeps its unturned
    // angles.
    TDemandPiece turned = piece;
    return TransformedStartAngle(placed.Ox, placed.Oy, placed.Oz, turned);
}

double EndAngleOf(const TDemandPiece& piece, const TBarPiece& placed)
{
    TDemandPiece turned = piece;
    return TransformedEndAngle(placed.Ox, placed.Oy, placed.Oz, turned);
}

double EndWaste(int32_t cut_not_matched, int32_t bar_length, int32_t blade_width,
                const TPieceSequence& sequence, const TBarPiece* pieces, int32_t count,
                const TDemandPiece& last, double& waste_without_blade)
{
    // Set before the early return, so the output is also written when no piece is placed.
    waste_without_blade = bar_length - sequence.net_length;
    if (pieces == nullptr || count < 1)
        return bar_length;
    double end_kerf = blade_width;
    // A slanted cut takes more bar than the blade is thick: blade 4 at a fold of 30 takes 4 / cos
    // 60 = 8, at a square end 4 / cos 0 = 4.
    if (cut_not_matched != 0)
        end_kerf = blade_width / cos_degrees(90.0 - FoldAngle(EndAngleOf(last, pieces[count - 1])));
    const double waste = bar_length - sequence.occupied_length - end_kerf;
    return waste < 0.0 ? 0.0 : waste;
}

double MitreAllowance(const TDemandPiece& piece, int32_t width, double tolerance)
{
    double acute = 0.0, obtuse = 0.0;
    MitreSums(piece, width, tolerance, acute, obtuse);
    return acute + obtuse;
}

double ShorterLongEdge(const TDemandPiece& piece, int32_t width, double tolerance)
{
    double acute = 0.0, obtuse = 0.0;
    MitreSums(piece, width, tolerance, acute, obtuse);
    return piece.length - std::max(acute, obtuse);
}

bool PieceCanExist(const TDemandPiece& piece, int32_t width, double tolerance)
{
    // The length needs its own test: a square piece of length 0 has a shorter edge of 0, which the
    // comparison alone would accept.
    return piece.length > 0 &&
           compare_with_tolerance(ShorterLongEdge(piece, width, tolerance), 0.0, tolerance) >= 0;
}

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
    // Each candidate replaces m only when smaller beyond tolerance. Angles 135 and 60 go from 135
    // to 45, then 60 and 120 both lose, giving 45.
    if (compare_with_tolerance(m, 180.0 - m, tolerance) > 0)
        m = 180.0 - piece.angle1;
    if (compare_with_tolerance(m, piece.angle2, tolerance) > 0)
        m = piece.angle2;
    if (compare_with_tolerance(m, 180.0 - piece.angle2, tolerance) > 0)
        m = 180.0 - piece.angle2;
    return m;
}
