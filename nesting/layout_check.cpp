#include "nesting/layout_check.h"

#include "geometry/circle.h"
#include "geometry/hole_nesting.h"
#include "geometry/item_shape.h"
#include "geometry/point.h"
#include "geometry/point_ring.h"
#include "geometry/polygon.h"
#include "nesting/nest_sheet_result.h"
#include "nesting/nest_stock.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double k_two_pi = 6.283185307179586;
// Chords per arc at most; beyond it the chords' own error joins the tolerance.
constexpr int32_t k_max_chords = 1024;

struct TRing
{
    std::vector<t_point> points;
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

// An outline with its holes, as polylines. A disc (a circle without holes)
// is also kept exact: two discs are measured against each other without the
// chords, which lie inside the circles and would hide a shallow overlap.
struct TShape
{
    TRing outline;
    std::vector<TRing> holes;
    // When some hole lies inside another (an island, material again): the
    // piece's hole of each ring and how the piece's holes lie in each other
    // (find_hole_parents); empty otherwise. Outlines are then taken the
    // even-odd way.
    std::vector<int32_t> ring_hole;
    std::vector<int32_t> parents;
    bool empty = true;
    bool disc = false;
    t_point centre;
    double radius = 0.0;
    double reach_max_x = 0.0; // the largest x of the outline itself, not of its chords
    double chord_error = 0.0; // how far the polylines may leave the outlines
    // A point of its material (MaterialPoint), worked out once: a plate of
    // thousands of cut-outs is held against every piece laid near it.
    bool has_inner = false;
    t_point inner;
};

void UpdateBox(TRing& ring)
{
    ring_box(ring.points, ring.min_x, ring.min_y, ring.max_x, ring.max_y);
}

// Chords for a sweep of `sweep` radians on radius r so that a chord leaves
// the arc by at most `error`; the error actually left is added to `worst`.
int32_t ChordCount(double r, double sweep, double error, double& worst)
{
    int32_t n = k_max_chords;
    if (r > error)
    {
        const double step = 2.0 * std::acos(1.0 - error / r);
        if (step > 0.0 && sweep / step < k_max_chords)
            n = std::max(1, static_cast<int32_t>(std::ceil(sweep / step)));
    }
    worst = std::max(worst, r * (1.0 - std::cos(sweep / (2.0 * n))));
    return n;
}

// The polygon as a polyline. Arcs are taken from their centre, direction and
// end vertices only: the derived angles of a placed outline may be stale.
TRing PolygonRing(const t_polygon& polygon, double error, double& worst)
{
    TRing ring;
    for (int32_t i = 0; i < polygon.count; i++)
    {
        ring.points.push_back(t_point(polygon.vertices[i].x, polygon.vertices[i].y));
        if (!polygon.arcs[i].is_arc)
            continue;
        const t_arc_from_ends arc = arc_from_ends(polygon, i);
        append_arc_chords(polygon.arcs[i].centre, arc, ChordCount(arc.radius, arc.sweep, error, worst),
                          ring.points);
    }
    UpdateBox(ring);
    return ring;
}

TRing CircleRing(const t_point& centre, double r, double error, double& worst)
{
    TRing ring;
    const int32_t n = ChordCount(r, k_two_pi, error, worst);
    for (int32_t k = 0; k < n; k++)
    {
        const double angle = k_two_pi * k / n;
        ring.points.push_back(t_point(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)));
    }
    UpdateBox(ring);
    return ring;
}

TRing ShapeRing(const t_shape& shape, double error, double& worst)
{
    if (shape.polygon)
        return PolygonRing(*shape.polygon, error, worst);
    if (shape.circle)
        return CircleRing(shape.circle->centre, shape.circle->radius, error, worst);
    return TRing();
}

TShape PieceShape(const TNestPlacedPiece& piece, double error, double tol, double& worst)
{
    TShape shape;
    if (piece.polygon)
        shape.outline = PolygonRing(*piece.polygon, error, worst);
    else if (piece.circle)
        shape.outline = CircleRing(piece.circle->centre, piece.circle->radius, error, worst);
    shape.empty = shape.outline.points.size() < 3;
    shape.reach_max_x = shape.outline.max_x;
    std::vector<int32_t> parents(
        static_cast<size_t>(piece.holes && piece.num_holes > 1 ? piece.num_holes : 0));
    const bool nested =
        !parents.empty() && find_hole_parents(piece.holes, piece.num_holes, tol, parents.data());
    for (int32_t h = 0; piece.holes && h < piece.num_holes; h++)
    {
        TRing ring = ShapeRing(piece.holes[h].shape, error, worst);
        if (ring.points.size() >= 3)
        {
            shape.holes.push_back(ring);
            if (nested)
                shape.ring_hole.push_back(h);
        }
    }
    if (nested)
        shape.parents = parents;
    if (!piece.polygon && piece.circle && shape.holes.empty())
    {
        shape.disc = true;
        shape.centre = piece.circle->centre;
        shape.radius = piece.circle->radius;
        shape.reach_max_x = std::max(shape.reach_max_x, shape.centre.x + shape.radius);
    }
    return shape;
}

double SegmentDistance(const t_point& p, const t_point& a, const t_point& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double RingDistance(const TRing& ring, const t_point& p)
{
    double best = 1.7976931348623157e308;
    const size_t n = ring.points.size();
    for (size_t i = 0; i < n; i++)
        best = std::min(best, SegmentDistance(p, ring.points[i], ring.points[(i + 1) % n]));
    return best;
}

bool RingContains(const TRing& ring, const t_point& p)
{
    if (p.x < ring.min_x || p.x > ring.max_x || p.y < ring.min_y || p.y > ring.max_y)
        return false;
    return ring_contains(ring.points, p);
}

// Nearer the ring than tol. A point farther than two tolerances outside the
// ring's box is farther than tol from every chord, however the distance
// rounds, and is answered without them: a plate of thousands of cut-outs is
// asked about every point of every piece laid near it.
bool NearRing(const TRing& ring, const t_point& p, double tol)
{
    const double margin = 2.0 * tol;
    if (p.x < ring.min_x - margin || p.x > ring.max_x + margin || p.y < ring.min_y - margin ||
        p.y > ring.max_y + margin)
        return false;
    return RingDistance(ring, p) <= tol;
}

// Inside the ring by more than tol.
bool DeepInside(const TRing& ring, const t_point& p, double tol)
{
    return RingContains(ring, p) && RingDistance(ring, p) > tol;
}

// In the shape's material by more than tol: deep inside the outline and
// neither inside nor near a hole; with islands, near no hole and inside an
// even number of them.
bool InMaterial(const TShape& shape, const t_point& p, double tol)
{
    if (!DeepInside(shape.outline, p, tol))
        return false;
    if (!shape.parents.empty())
    {
        bool material = true;
        for (const TRing& hole : shape.holes)
        {
            if (NearRing(hole, p, tol))
                return false;
            if (RingContains(hole, p))
                material = !material;
        }
        return material;
    }
    for (const TRing& hole : shape.holes)
        if (RingContains(hole, p) || NearRing(hole, p, tol))
            return false;
    return true;
}

double Cross(const t_point& o, const t_point& a, const t_point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Two segments cross, each separating the other's ends by more than tol.
bool SegmentsCross(const t_point& p1, const t_point& p2, const t_point& q1, const t_point& q2, double tol)
{
    const double lp = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double lq = std::hypot(q2.x - q1.x, q2.y - q1.y);
    if (lp <= tol || lq <= tol)
        return false;
    const double d1 = Cross(p1, p2, q1) / lp;
    const double d2 = Cross(p1, p2, q2) / lp;
    const double d3 = Cross(q1, q2, p1) / lq;
    const double d4 = Cross(q1, q2, p2) / lq;
    return ((d1 > tol && d2 < -tol) || (d1 < -tol && d2 > tol)) &&
           ((d3 > tol && d4 < -tol) || (d3 < -tol && d4 > tol));
}

bool BoxesOverlap(const TRing& a, const TRing& b, double tol)
{
    return a.min_x < b.max_x - tol && b.min_x < a.max_x - tol && a.min_y < b.max_y - tol &&
           b.min_y < a.max_y - tol;
}

// Whether some edge of a and some edge of b, each within margin of the
// other's box, answer near (p1, p2, q1, q2); edges farther apart are not asked.
template <typename Near> bool AnyEdgePair(const TRing& a, const TRing& b, double margin, Near near)
{
    const size_t n = a.points.size();
    const size_t m = b.points.size();
    for (size_t i = 0; i < n; i++)
    {
        const t_point& p1 = a.points[i];
        const t_point& p2 = a.points[(i + 1) % n];
        const double lo_x = std::min(p1.x, p2.x) - margin, hi_x = std::max(p1.x, p2.x) + margin;
        const double lo_y = std::min(p1.y, p2.y) - margin, hi_y = std::max(p1.y, p2.y) + margin;
        if (hi_x < b.min_x || lo_x > b.max_x || hi_y < b.min_y || lo_y > b.max_y)
            continue;
        for (size_t j = 0; j < m; j++)
        {
            const t_point& q1 = b.points[j];
            const t_point& q2 = b.points[(j + 1) % m];
            if (std::max(q1.x, q2.x) < lo_x || std::min(q1.x, q2.x) > hi_x || std::max(q1.y, q2.y) < lo_y ||
                std::min(q1.y, q2.y) > hi_y)
                continue;
            if (near(p1, p2, q1, q2))
                return true;
        }
    }
    return false;
}

bool RingsCross(const TRing& a, const TRing& b, double tol)
{
    if (!BoxesOverlap(a, b, tol))
        return false;
    return AnyEdgePair(a, b, tol,
                       [tol](const t_point& p1, const t_point& p2, const t_point& q1, const t_point& q2)
                       { return SegmentsCross(p1, p2, q1, q2, tol); });
}

// A point of the shape's material: on a horizontal line through the outline,
// the middle of the widest stretch the even-odd rule over all rings calls
// material. Catches two copies laid on one place, whose outlines neither
// cross nor hold each other's points.
bool MaterialPoint(const TShape& shape, t_point& point)
{
    const TRing& outline = shape.outline;
    const double y = outline.min_y + (outline.max_y - outline.min_y) * 0.4871;
    std::vector<double> xs;
    auto add = [&](const TRing& ring)
    {
        const size_t n = ring.points.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++)
        {
            const t_point& a = ring.points[i];
            const t_point& b = ring.points[j];
            if ((a.y > y) != (b.y > y))
                xs.push_back((b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x);
        }
    };
    add(outline);
    for (const TRing& hole : shape.holes)
        add(hole);
    std::sort(xs.begin(), xs.end());
    double widest = 0.0;
    for (size_t k = 0; k + 1 < xs.size(); k += 2)
        if (xs[k + 1] - xs[k] > widest)
        {
            widest = xs[k + 1] - xs[k];
            point = t_point((xs[k] + xs[k + 1]) / 2.0, y);
        }
    return widest > 0.0;
}

// Whether piece b takes material of piece a (or a of b).
bool PiecesOverlap(const TShape& a, const TShape& b, double tol)
{
    if (a.disc && b.disc)
        return std::hypot(a.centre.x - b.centre.x, a.centre.y - b.centre.y) < a.radius + b.radius - tol;
    if (!BoxesOverlap(a.outline, b.outline, tol))
        return false;
    if (RingsCross(a.outline, b.outline, tol))
        return true;
    for (const TRing& hole : a.holes)
        if (RingsCross(hole, b.outline, tol))
            return true;
    for (const TRing& hole : b.holes)
        if (RingsCross(hole, a.outline, tol))
            return true;
    for (const t_point& p : b.outline.points)
        if (InMaterial(a, p, tol))
            return true;
    for (const t_point& p : a.outline.points)
        if (InMaterial(b, p, tol))
            return true;
    // A piece laid in a cut-out may wrap an island of it without touching
    // the cut-out's edge: the island's own edge then lies in its material.
    for (const TShape* holder : {&a, &b})
    {
        const TShape& other = holder == &a ? b : a;
        if (holder->parents.empty())
            continue;
        for (const TRing& hole : holder->holes)
            if (BoxesOverlap(hole, other.outline, tol))
                for (const t_point& p : hole.points)
                    if (InMaterial(other, p, tol))
                        return true;
    }
    if (b.has_inner && InMaterial(a, b.inner, tol))
        return true;
    return a.has_inner && InMaterial(b, a.inner, tol);
}

bool SegmentsMeet(const t_point& p1, const t_point& p2, const t_point& q1, const t_point& q2)
{
    const double d1 = Cross(p1, p2, q1);
    const double d2 = Cross(p1, p2, q2);
    const double d3 = Cross(q1, q2, p1);
    const double d4 = Cross(q1, q2, p2);
    return ((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) &&
           ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0));
}

double SegmentsDistance(const t_point& p1, const t_point& p2, const t_point& q1, const t_point& q2)
{
    if (SegmentsMeet(p1, p2, q1, q2))
        return 0.0;
    return std::min(std::min(SegmentDistance(p1, q1, q2), SegmentDistance(p2, q1, q2)),
                    std::min(SegmentDistance(q1, p1, p2), SegmentDistance(q2, p1, p2)));
}

// Whether two polylines come closer than limit anywhere.
bool RingsCloser(const TRing& a, const TRing& b, double limit)
{
    if (a.min_x >= b.max_x + limit || b.min_x >= a.max_x + limit || a.min_y >= b.max_y + limit ||
        b.min_y >= a.max_y + limit)
        return false;
    return AnyEdgePair(a, b, limit,
                       [limit](const t_point& p1, const t_point& p2, const t_point& q1, const t_point& q2)
                       { return SegmentsDistance(p1, p2, q1, q2) < limit; });
}

// The hole of holder that piece lies in, or null. Asked of pieces that share
// no material, which lie either wholly in a hole or wholly outside it. With
// islands, the innermost hole that holds the piece's first point.
const TRing* HoleHolding(const TShape& holder, const TShape& piece)
{
    if (piece.outline.points.empty())
        return nullptr;
    const TRing* found = nullptr;
    int32_t found_depth = 0;
    for (size_t r = 0; r < holder.holes.size(); r++)
    {
        const TRing& hole = holder.holes[r];
        if (!RingContains(hole, piece.outline.points[0]))
            continue;
        if (holder.parents.empty())
            return &hole;
        const int32_t depth = hole_depth(holder.parents.data(), static_cast<int32_t>(holder.parents.size()),
                                         holder.ring_hole[r]);
        if (depth > found_depth)
        {
            found = &hole;
            found_depth = depth;
        }
    }
    return found;
}

// Whether piece comes nearer than limit to the edge of holder's hole that
// holds it. With islands, to any outline inside that hole too (its islands;
// what lies inside an island lies farther), from its outline or from the
// edge of a hole of its own that an island may stand in.
bool CloserInHole(const TShape& holder, const TRing& hole, const TShape& piece, double limit)
{
    if (RingsCloser(hole, piece.outline, limit))
        return true;
    if (holder.parents.empty())
        return false;
    const int32_t count = static_cast<int32_t>(holder.parents.size());
    const int32_t held = holder.ring_hole[static_cast<size_t>(&hole - holder.holes.data())];
    for (size_t r = 0; r < holder.holes.size(); r++)
    {
        if (!lies_inside_hole(holder.parents.data(), count, holder.ring_hole[r], held))
            continue;
        if (RingsCloser(holder.holes[r], piece.outline, limit))
            return true;
        for (const TRing& own : piece.holes)
            if (RingsCloser(holder.holes[r], own, limit))
                return true;
    }
    return false;
}

// Whether two pieces that share no material come closer than they must:
// gap between their outlines, or hole_gap between one and the edge of the
// other's hole it lies in (the holder's outline beyond that edge may be
// nearer than gap), either by more than slack. The polylines may stand
// nearer each other than the outlines by their chord errors, which are not
// held against the pieces.
bool PiecesCloser(const TShape& a, const TShape& b, double gap, double hole_gap, double slack)
{
    if (a.disc && b.disc)
        return std::hypot(a.centre.x - b.centre.x, a.centre.y - b.centre.y) <
               a.radius + b.radius + gap - slack;
    const double chords = a.chord_error + b.chord_error;
    if (const TRing* hole = HoleHolding(a, b))
        return hole_gap - slack - chords > 0.0 && CloserInHole(a, *hole, b, hole_gap - slack - chords);
    if (const TRing* hole = HoleHolding(b, a))
        return hole_gap - slack - chords > 0.0 && CloserInHole(b, *hole, a, hole_gap - slack - chords);
    return gap - slack - chords > 0.0 && RingsCloser(a.outline, b.outline, gap - slack - chords);
}

// The usable area of the stock as the check sees it.
struct TSheetArea
{
    bool circle = false;
    t_point centre;
    double radius = 0.0;
    TRing outline;
    std::vector<TRing> holes;
};

bool InsideSheet(const TShape& piece, const TSheetArea& sheet, double tol)
{
    if (sheet.circle)
    {
        for (const t_point& p : piece.outline.points)
            if (std::hypot(p.x - sheet.centre.x, p.y - sheet.centre.y) > sheet.radius + tol)
                return false;
    }
    else
    {
        if (sheet.outline.points.size() < 3 || RingsCross(sheet.outline, piece.outline, tol))
            return false;
        for (const t_point& p : piece.outline.points)
            if (!RingContains(sheet.outline, p) && RingDistance(sheet.outline, p) > tol)
                return false;
    }
    for (const TRing& hole : sheet.holes)
    {
        if (!BoxesOverlap(hole, piece.outline, tol))
            continue;
        if (RingsCross(hole, piece.outline, tol))
            return false;
        for (const t_point& p : piece.outline.points)
            if (DeepInside(hole, p, tol))
                return false;
        for (const t_point& p : hole.points)
            if (InMaterial(piece, p, tol))
                return false;
        t_point inner;
        TShape defect;
        defect.outline = hole;
        if (MaterialPoint(defect, inner) && InMaterial(piece, inner, tol))
            return false;
    }
    return true;
}

} // namespace

std::vector<int32_t> FindInvalidPieces(const TNestSheetResult& sheet, const TNestStock& stock,
                                       double precision, double resolution, double x_unit, double gap,
                                       double hole_gap)
{
    // Chords may leave the arcs by a hundredth of a raster row; the raster
    // rounds placements far more coarsely than that. The precision does not
    // coarsen them: it must not widen what a piece may stick out.
    const double error = 0.01 * resolution;
    double worst = 0.0;
    TSheetArea area;
    if (stock.type == k_outline_circle && stock.initial_circle)
    {
        area.circle = true;
        area.centre = stock.initial_circle->centre;
        area.radius = stock.initial_circle->radius - std::max(stock.TrimMargin, 0.0);
    }
    else if (stock.initial_polygon)
    {
        area.outline = PolygonRing(*stock.initial_polygon, error, worst);
    }
    for (int32_t h = 0; stock.holes && h < stock.num_holes; h++)
    {
        TRing ring = ShapeRing(stock.holes[h].shape, error, worst);
        if (ring.points.size() >= 3)
            area.holes.push_back(ring);
    }
    std::vector<TShape> shapes;
    shapes.reserve(static_cast<size_t>(sheet.count > 0 ? sheet.count : 0));
    for (int32_t i = 0; i < sheet.count; i++)
    {
        double own = 0.0;
        shapes.push_back(PieceShape(sheet.pieces[i], error, precision, own));
        shapes.back().chord_error = own;
        shapes.back().has_inner = MaterialPoint(shapes.back(), shapes.back().inner);
        worst = std::max(worst, own);
    }
    // Placements are rounded to whole x units along the rows: a piece may
    // leave its sheet, or reach into a defect of it, by that much (and by what
    // the chords cannot tell), whatever the precision says. Two pieces may
    // also share the precision without sharing material a cutter could tell apart.
    const double sheet_tol = std::max(worst, std::isfinite(x_unit) ? x_unit : 0.0);
    const double tol = std::max(precision, sheet_tol);

    std::vector<int32_t> invalid;
    std::vector<int32_t> kept;
    // Pieces are swept by their left edge, so only neighbours are compared.
    std::vector<int32_t> order;
    for (int32_t i = 0; i < sheet.count; i++)
    {
        const TShape& s = shapes[static_cast<size_t>(i)];
        bool finite = !s.empty;
        for (const t_point& p : s.outline.points)
            finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
        if (!finite || !InsideSheet(s, area, sheet_tol))
            invalid.push_back(i);
        else
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) {
                         return shapes[static_cast<size_t>(a)].outline.min_x <
                                shapes[static_cast<size_t>(b)].outline.min_x;
                     });
    // Placements keep the gaps but for the precision by which equal parts
    // share one raster and their rounding to x units: the ends of two
    // rasters' intervals half a unit each, and with cutter type 1 the grown
    // outline a placed part stamps is shifted back by whole units, up to one
    // short. The chords are reckoned by pair (PiecesCloser). A disc's chords
    // end short of the circle by up to worst, so with discs a neighbour stays
    // in view that much longer.
    const double gap_slack = precision + 2.0 * (std::isfinite(x_unit) ? x_unit : 0.0);
    const bool gaps = std::max(gap, hole_gap) > gap_slack;
    const bool discs = std::any_of(shapes.begin(), shapes.end(), [](const TShape& s) { return s.disc; });
    const double reach = (gaps ? std::max(gap, hole_gap) : 0.0) + (discs ? worst : 0.0);
    std::vector<int32_t> open;
    for (int32_t i : order)
    {
        const TShape& s = shapes[static_cast<size_t>(i)];
        open.erase(std::remove_if(open.begin(), open.end(),
                                  [&](int32_t k) {
                                      return shapes[static_cast<size_t>(k)].reach_max_x + reach <=
                                             s.outline.min_x + tol;
                                  }),
                   open.end());
        bool clash = false;
        for (int32_t k : open)
            if (PiecesOverlap(shapes[static_cast<size_t>(k)], s, tol) ||
                (gaps && PiecesCloser(shapes[static_cast<size_t>(k)], s, gap, hole_gap, gap_slack)))
            {
                clash = true;
                break;
            }
        if (clash)
            invalid.push_back(i);
        else
            open.push_back(i);
    }
    std::sort(invalid.begin(), invalid.end());
    return invalid;
}
