/*
 * Reads a nesting result out of the optimizer and checks it geometrically, returning each
 * violation as a line of text. ReadLayout copies counts, stocks, sheets, pieces and holes into
 * plain structs, flattening circles and arc edges into closed polylines on the way; CheckLayout
 * then works on those structs alone. Pieces are tested against their sheet and then pairwise, with
 * box tests ahead of the costly geometry, and the reported totals are compared last.
 * CheckSheetPieces runs just the geometric part on one sheet, wherever it came from.
 */
#include "tests/support/nesting/layout_checks.h"

#include "nesting/true_shape_optimizer.h"
#include "tests/support/nesting/outline_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

const double k_pi_value = 3.141592653589793;

// Points of an arc edge from start to end about centre in the given direction
// (end excluded), in steps of at most 0.5 degrees.
void AppendArc(t_ring& ring, const t_point& start, const t_point& end, const t_point& centre,
               uint8_t direction)
{
    // The radius comes from the start point alone; the end point only supplies an angle. If the
    // two lie at slightly different distances from the centre, the arc stays on the start's circle
    // and the last chord takes up the difference.
    const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
    const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
    const double a1 = std::atan2(end.y - centre.y, end.x - centre.x);
    // Direction 1 runs towards smaller angles. From 90 to 0 degrees it sweeps 90; any other
    // direction gives -90 here, which the loop below lifts to 270.
    double sweep = direction == 1 ? a0 - a1 : a1 - a0;
    // A sweep of zero becomes a full turn, so an arc that ends where it starts is a whole circle
    // and not an empty edge. The small margin treats rounding noise just above zero the same way.
    while (sweep <= 1e-12)
        sweep += 2.0 * k_pi_value;
    // The margin matches the one above: a sweep just lifted by a full turn must not be brought
    // back down to nearly zero.
    while (sweep > 2.0 * k_pi_value + 1e-12)
        sweep -= 2.0 * k_pi_value;
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / (k_pi_value / 360.0))));
    const double sign = direction == 1 ? -1.0 : 1.0;
    for (int k = 0; k < steps; k++)
    {
        const double a = a0 + sign * sweep * k / steps;
        ring.push_back(t_point(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
    }
}

// Inscribed polygon with a point every quarter degree; the closing edge is implied, so the first
// point is not repeated. The chords run inside the true circle by at most about 2.4e-6 of the
// radius, or 0.0024 for a radius of 1000.
t_ring CircleRing(const t_point& centre, double radius)
{
    t_ring ring;
    const int steps = 1440;
    for (int k = 0; k < steps; k++)
    {
        const double a = 2.0 * k_pi_value * k / steps;
        ring.push_back(t_point(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
    }
    return ring;
}

// One vertex and the edge that leaves it; the edge ends at the next entry's vertex. The centre and
// direction are used only when is_arc is set.
struct TEdgeRead
{
    double x, y, cx, cy;
    uint8_t is_arc, direction;
};

// Each edge adds its start point, and an arc also the points along it; the end is left to the next
// edge, so no vertex appears twice. The index wraps to close the ring. A single arc edge is its
// own successor and therefore becomes a full circle.
t_ring RingFromEdges(const std::vector<TEdgeRead>& edges)
{
    t_ring ring;
    const size_t n = edges.size();
    for (size_t i = 0; i < n; i++)
    {
        const TEdgeRead& e = edges[i];
        const TEdgeRead& next = edges[(i + 1) % n];
        if (e.is_arc)
            AppendArc(ring, t_point(e.x, e.y), t_point(next.x, next.y), t_point(e.cx, e.cy), e.direction);
        else
            ring.push_back(t_point(e.x, e.y));
    }
    return ring;
}

// The absolute value makes the result independent of winding, so PieceArea alone decides whether a
// ring adds or subtracts.
double RingArea(const t_ring& ring)
{
    return std::fabs(polyline_area(ring));
}

// Starts inverted so that the first point sets all four limits. The box of an empty ring stays
// inverted, and SegmentNearBox then finds nothing near it.
struct TBox
{
    double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
};

TBox BoxOf(const t_ring& ring)
{
    TBox b;
    for (const t_point& p : ring)
    {
        b.min_x = std::min(b.min_x, p.x);
        b.min_y = std::min(b.min_y, p.y);
        b.max_x = std::max(b.max_x, p.x);
        b.max_y = std::max(b.max_y, p.y);
    }
    return b;
}

// Projects p onto the line and clamps the foot to the segment; a segment of no length is treated
// as the point a. For a (0,0), b (10,0) and p (13,4), t is 1.3, clamped to 1, and the distance is
// 5.
double SegmentDistance(const t_point& a, const t_point& b, const t_point& p)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Strict crossing: a zero orientation, meaning an end on the other's line, does not count.
// RingDistance can rely on this because touching segments come out as distance zero from its point
// measurements.
bool SegmentsCross(const t_point& a, const t_point& b, const t_point& c, const t_point& d)
{
    auto orient = [](const t_point& p, const t_point& q, const t_point& r)
    { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    const double o1 = orient(a, b, c);
    const double o2 = orient(a, b, d);
    const double o3 = orient(c, d, a);
    const double o4 = orient(c, d, b);
    return ((o1 > 0) != (o2 > 0)) && ((o3 > 0) != (o4 > 0)) && o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0;
}

// Signed distance of p from the line through a and b (positive on the left).
double Side(const t_point& a, const t_point& b, const t_point& p)
{
    // Dividing the cross product by the length gives a real distance, which SegmentsCrossBeyond
    // can compare with tol. An edge of no length returns 0, so with a tol of zero or more it never
    // counts as crossing.
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length <= 0.0)
        return 0.0;
    return ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / length;
}

// The segments cross with both ends of each farther than tol from the other's
// line, on opposite sides: touching and collinear edges do not count.
bool SegmentsCrossBeyond(const t_point& a1, const t_point& a2, const t_point& b1, const t_point& b2,
                         double tol)
{
    const double d1 = Side(b1, b2, a1);
    const double d2 = Side(b1, b2, a2);
    if (!((d1 > tol && d2 < -tol) || (d1 < -tol && d2 > tol)))
        return false;
    const double d3 = Side(a1, a2, b1);
    const double d4 = Side(a1, a2, b2);
    return (d3 > tol && d4 < -tol) || (d3 < -tol && d4 > tol);
}

// Whether the boxes of segments p0-p1 and q0-q1 come within margin of each other.
bool SegmentBoxesMeet(const t_point& p0, const t_point& p1, const t_point& q0, const t_point& q1,
                      double margin)
{
    // The intervals must meet on both axes, and touching ones do. This cheap test only rules pairs
    // out; a pair that passes still needs the exact test.
    return std::min(p0.x, p1.x) <= std::max(q0.x, q1.x) + margin &&
           std::min(q0.x, q1.x) <= std::max(p0.x, p1.x) + margin &&
           std::min(p0.y, p1.y) <= std::max(q0.y, q1.y) + margin &&
           std::min(q0.y, q1.y) <= std::max(p0.y, p1.y) + margin;
}

// Whether a segment's box comes within margin of a box.
bool SegmentNearBox(const t_point& p0, const t_point& p1, const TBox& box, double margin)
{
    return std::min(p0.x, p1.x) <= box.max_x + margin && box.min_x <= std::max(p0.x, p1.x) + margin &&
           std::min(p0.y, p1.y) <= box.max_y + margin && box.min_y <= std::max(p0.y, p1.y) + margin;
}

// The two box tests keep the pairwise loop affordable: two circles of 1440 points each would
// otherwise need about two million exact segment tests.
bool RingsCross(const t_ring& a, const t_ring& b, double tol)
{
    const TBox box_b = BoxOf(b);
    for (size_t i = 0; i < a.size(); i++)
    {
        const t_point& a0 = a[i];
        const t_point& a1 = a[(i + 1) % a.size()];
        if (!SegmentNearBox(a0, a1, box_b, tol))
            continue;
        for (size_t j = 0; j < b.size(); j++)
        {
            const t_point& b0 = b[j];
            const t_point& b1 = b[(j + 1) % b.size()];
            if (SegmentBoxesMeet(a0, a1, b0, b1, tol) && SegmentsCrossBeyond(a0, a1, b0, b1, tol))
                return true;
        }
    }
    return false;
}

// Smallest distance between two closed polylines, 0 when they cross; exact
// below limit, otherwise some value of at least limit (segments whose boxes
// lie farther apart than limit are not measured).
double RingDistance(const t_ring& a, const t_ring& b, double limit)
{
    // Stays at this value when no segments come within limit, which callers read as far enough
    // apart.
    double best = 1e300;
    const TBox box_b = BoxOf(b);
    for (size_t i = 0; i < a.size(); i++)
    {
        const t_point& a0 = a[i];
        const t_point& a1 = a[(i + 1) % a.size()];
        if (!SegmentNearBox(a0, a1, box_b, limit))
            continue;
        for (size_t j = 0; j < b.size(); j++)
        {
            const t_point& b0 = b[j];
            const t_point& b1 = b[(j + 1) % b.size()];
            // The margin shrinks as best improves, since segments whose boxes lie farther apart
            // than the best distance so far cannot lower it.
            if (!SegmentBoxesMeet(a0, a1, b0, b1, std::min(best, limit)))
                continue;
            if (SegmentsCross(a0, a1, b0, b1))
                return 0.0;
            // Measuring only the start points is enough: the rings are closed, so every vertex
            // starts some segment, and two segments that do not cross are nearest at an end of one
            // of them.
            best = std::min(best, SegmentDistance(b0, b1, a0));
            best = std::min(best, SegmentDistance(a0, a1, b0));
        }
    }
    return best;
}

// Whether p lies in the material of a piece deeper than tol: every outline
// taken the even-odd way, so inside its outline and inside an even number of
// its holes (a hole inside a hole is material again), and near none of them.
bool InMaterial(const TCheckPiece& piece, const t_point& p, double tol)
{
    // The band of width tol along the outline does not count as material, so pieces that merely
    // touch are not reported as overlapping. The same holds for the edge of each hole below.
    if (!polyline_contains(piece.outline, p) || polyline_distance(piece.outline, p) <= tol)
        return false;
    bool material = true;
    for (const t_ring& hole : piece.holes)
    {
        if (polyline_distance(hole, p) <= tol)
            return false;
        if (polyline_contains(hole, p))
            material = !material;
    }
    return material;
}

// Whether ring inner lies inside ring outer: decided by the first point of
// inner (a vertex or an edge's middle) farther than tol from outer; two rings
// on one place lie in neither.
bool RingInside(const t_ring& inner, const t_ring& outer, double tol)
{
    for (size_t i = 0; i < inner.size(); i++)
    {
        // One clear point settles the answer for the whole ring, which holds as long as the two
        // rings do not cross. Points within tol of outer are passed over because rounding could
        // put them on either side.
        const t_point& p = inner[i];
        const t_point& q = inner[(i + 1) % inner.size()];
        for (const t_point& point : {p, t_point((p.x + q.x) / 2, (p.y + q.y) / 2)})
            if (polyline_distance(outer, point) > tol)
                return polyline_contains(outer, point);
    }
    return false;
}

// The piece's area, every outline taken the even-odd way: a hole inside an
// odd number of other holes (an island) counts in, any other hole out.
double PieceArea(const TCheckPiece& piece, double tol)
{
    double area = RingArea(piece.outline);
    for (size_t j = 0; j < piece.holes.size(); j++)
    {
        // Counts the other holes around this one. With an outline of 100, a hole of 40 and an
        // island of 10 inside that hole, the counts are 0 and 1, and the area is 100 - 40 + 10 =
        // 70.
        int32_t around = 0;
        for (size_t i = 0; i < piece.holes.size(); i++)
            if (i != j && RingInside(piece.holes[j], piece.holes[i], tol))
                around++;
        area += (around % 2 == 1 ? 1.0 : -1.0) * RingArea(piece.holes[j]);
    }
    return area;
}

// Samples the ring at its vertices and edge middles; the middles catch a long edge whose ends both
// lie outside the piece. An edge can still pass through between samples, which is why
// PiecesOverlap also calls RingsCross.
bool AnyPointInMaterial(const t_ring& ring, const TCheckPiece& piece, double tol)
{
    // Points outside the piece's box are in none of its material.
    const TBox box = BoxOf(piece.outline);
    for (size_t i = 0; i < ring.size(); i++)
    {
        const t_point& p = ring[i];
        const t_point& q = ring[(i + 1) % ring.size()];
        // If the edge's box misses the piece's box, neither its start nor its middle can be
        // inside, so the slower polygon tests are skipped.
        if (!SegmentNearBox(p, q, box, 0.0))
            continue;
        if (InMaterial(piece, p, tol) || InMaterial(piece, t_point((p.x + q.x) / 2, (p.y + q.y) / 2), tol))
            return true;
    }
    return false;
}

// A point of the piece's material: the middle of the first span of the
// horizontal line through the middle of its box, between its outline and holes.
t_point InnerPoint(const TCheckPiece& piece)
{
    const TBox box = BoxOf(piece.outline);
    const double y = 0.5 * (box.min_y + box.max_y);
    std::vector<double> xs;
    auto add_crossings = [&](const t_ring& ring)
    {
        // j trails i and starts at the last point, so the closing edge is included.
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        {
            const t_point& a = ring[i];
            const t_point& c = ring[j];
            // Counting a vertex on the line as below it gives each closed ring an even number of
            // crossings, and it keeps c.y - a.y from being zero in the division.
            if ((a.y > y) != (c.y > y))
                xs.push_back(a.x + (y - a.y) * (c.x - a.x) / (c.y - a.y));
        }
    };
    add_crossings(piece.outline);
    for (const t_ring& hole : piece.holes)
        add_crossings(hole);
    // Once sorted, the first crossing enters the outline and the second leaves it or enters a
    // hole. A square from 0 to 10 with a hole from 4 to 6 gives 0, 4, 6, 10, so the point lies at
    // x = 2.
    std::sort(xs.begin(), xs.end());
    // A flat outline has no crossings and falls back to its first vertex, so the outline must not
    // be empty; CheckPair ensures that before calling PiecesOverlap.
    if (xs.size() < 2)
        return piece.outline[0];
    return t_point(0.5 * (xs[0] + xs[1]), y);
}

// The pieces share material: a vertex, an edge middle or the inner point of one
// lies in the other's material, or an outline crosses the other's outline or
// holes. The inner points catch two copies on one place, the crossings two
// bars laid across each other.
bool PiecesOverlap(const TCheckPiece& a, const TCheckPiece& b, double tol)
{
    // Both directions are needed: when a small piece lies wholly within a large one, only the
    // small one's points are in the other's material.
    if (AnyPointInMaterial(b.outline, a, tol) || AnyPointInMaterial(a.outline, b, tol) ||
        InMaterial(b, InnerPoint(a), tol) || InMaterial(a, InnerPoint(b), tol))
        return true;
    if (RingsCross(a.outline, b.outline, tol))
        return true;
    for (const t_ring& hole : b.holes)
    {
        if (RingsCross(a.outline, hole, tol))
            return true;
    }
    for (const t_ring& hole : a.holes)
    {
        if (RingsCross(b.outline, hole, tol))
            return true;
    }
    // A piece laid in a cut-out around an island of it: only the island's
    // edge lies in the piece's material.
    for (const t_ring& hole : a.holes)
    {
        if (AnyPointInMaterial(hole, b, tol))
            return true;
    }
    for (const t_ring& hole : b.holes)
    {
        if (AnyPointInMaterial(hole, a, tol))
            return true;
    }
    return false;
}

// The comparisons are strict, so boxes exactly margin apart still go on to the exact tests.
bool BoxesApart(const TBox& a, const TBox& b, double margin)
{
    return a.max_x + margin < b.min_x || b.max_x + margin < a.min_x || a.max_y + margin < b.min_y ||
           b.max_y + margin < a.min_y;
}

// The first number is a piece index. The second is a piece index for pair checks but a part index
// for the part checks in CheckLayout; -1 stands for none. What value means depends on the message.
std::string Describe(const char* what, int32_t sheet, int32_t a, int32_t b, double value)
{
    char text[200];
    std::snprintf(text, sizeof(text), "sheet %d: %s (pieces %d and %d, value %.6g)", sheet, what, a, b,
                  value);
    return text;
}

// Adds at most one failure per pair. Overlap is tested first, because a piece lying deep inside
// another's material can have edges well over gap apart and would pass the distance test.
void CheckPair(const TCheckSheet& sheet, int32_t s, int32_t i, int32_t j, double gap, double tol,
               std::vector<std::string>& failures)
{
    const TCheckPiece& a = sheet.pieces[i];
    const TCheckPiece& b = sheet.pieces[j];
    // A piece without an outline is reported on its own.
    if (a.outline.size() < 3 || b.outline.size() < 3)
        return;
    // Pieces whose boxes are farther apart than gap + tol can neither overlap nor break the gap,
    // so most of the work on a well-filled sheet ends here.
    if (BoxesApart(BoxOf(a.outline), BoxOf(b.outline), gap + tol))
        return;
    if (PiecesOverlap(a, b, tol))
    {
        failures.push_back(Describe("pieces overlap", s, i, j, 0.0));
        return;
    }
    // Without a gap, touching is allowed and the distance needs no measuring.
    if (gap <= tol)
        return;
    // Every loop of one piece is measured against every loop of the other, since a piece lying in
    // a cut-out must keep its distance from the hole's edge too. The pointers refer into the
    // sheet's pieces and are used only during this call.
    std::vector<const t_ring*> loops_a{&a.outline};
    std::vector<const t_ring*> loops_b{&b.outline};
    for (const t_ring& h : a.holes)
        loops_a.push_back(&h);
    for (const t_ring& h : b.holes)
        loops_b.push_back(&h);
    double distance = 1e300;
    for (const t_ring* la : loops_a)
    {
        // RingDistance is exact below the limit it is given, and gap + tol lies above the
        // threshold tested next, so the skipped segments cannot change the verdict.
        for (const t_ring* lb : loops_b)
            distance = std::min(distance, RingDistance(*la, *lb, gap + tol));
    }
    // With a gap of 5 and a tol of 0.1, a distance of 4.95 passes and 4.85 fails.
    if (distance < gap - tol)
        failures.push_back(Describe("pieces closer than the cutter gap", s, i, j, distance));
}

// Stops at the first failure, so a badly placed piece adds one line and not one per vertex.
void CheckInsideSheet(const TCheckSheet& sheet, int32_t s, int32_t i, double tol,
                      std::vector<std::string>& failures)
{
    const TCheckPiece& piece = sheet.pieces[i];
    for (const t_point& p : piece.outline)
    {
        // A circle stock is tested by its radius, not by its polyline, so the chord error of
        // CircleRing does not enter. On other sheets a vertex on the edge or within tol of it
        // counts as inside.
        bool inside;
        if (sheet.circle)
            inside = std::hypot(p.x - sheet.centre.x, p.y - sheet.centre.y) <= sheet.usable_radius + tol;
        else
            inside = polyline_contains(sheet.outline, p) || polyline_distance(sheet.outline, p) <= tol;
        if (!inside)
        {
            failures.push_back(Describe("piece outside its sheet", s, i, -1, p.x));
            return;
        }
    }
    // All vertices can lie inside a concave sheet while a notch of it cuts into the piece; then
    // points of the sheet's edge lie in the piece's material. A disc is convex and needs no such
    // test.
    if (!sheet.circle && AnyPointInMaterial(sheet.outline, piece, tol))
    {
        failures.push_back(Describe("sheet edge runs through a piece", s, i, -1, 0.0));
        return;
    }
    for (const t_ring& hole : sheet.holes)
    {
        // The hole is wrapped as a piece without holes so that the same test works both ways: the
        // first call finds a small hole under the piece, the second a small piece within the hole.
        // A sheet hole that falls into a cut-out of the piece is accepted, as no material covers
        // it.
        TCheckPiece defect;
        defect.outline = hole;
        if (AnyPointInMaterial(hole, piece, tol) || AnyPointInMaterial(piece.outline, defect, tol))
        {
            failures.push_back(Describe("piece covers a hole of its sheet", s, i, -1, 0.0));
            return;
        }
    }
}

// The count must be the vertex count GetPiece reported for this piece. The stock, part and user
// values are needed only to complete the call and are dropped.
std::vector<TEdgeRead> ReadPieceEdges(TTrueShapeOptimizer& o, int32_t sheet, int32_t piece, int32_t count)
{
    std::vector<TEdgeRead> edges(count);
    for (int32_t v = 0; v < count; v++)
    {
        TEdgeRead& e = edges[v];
        int32_t stock = 0, part = 0;
        uint64_t su = 0, pu = 0, vu = 0;
        o.GetPieceVertex(sheet, piece, v, e.is_arc, e.x, e.y, e.cx, e.cy, e.direction, stock, part, su, pu,
                         vu);
    }
    return edges;
}

std::vector<TEdgeRead> ReadHoleEdges(TTrueShapeOptimizer& o, int32_t sheet, int32_t piece, int32_t hole,
                                     int32_t count)
{
    std::vector<TEdgeRead> edges(count);
    for (int32_t v = 0; v < count; v++)
    {
        TEdgeRead& e = edges[v];
        int32_t stock = 0, part = 0;
        uint64_t su = 0, pu = 0, hu = 0, vu = 0;
        o.GetPieceHoleVertex(sheet, piece, hole, v, e.is_arc, e.x, e.y, e.cx, e.cy, e.direction, stock, part,
                             su, pu, hu, vu);
    }
    return edges;
}

std::vector<TEdgeRead> ReadStockEdges(TTrueShapeOptimizer& o, int32_t stock, int32_t hole, int32_t count)
{
    std::vector<TEdgeRead> edges(count);
    for (int32_t v = 0; v < count; v++)
    {
        TEdgeRead& e = edges[v];
        uint64_t user = 0;
        // A negative hole index selects the stock's own outline. Coordinates and arc data come
        // from separate calls, and both must be made to complete an edge.
        if (hole < 0)
        {
            o.GetStockVertex(stock, v, e.x, e.y, user);
            o.GetStockArc(stock, v, e.is_arc, e.cx, e.cy, e.direction, user);
        }
        else
        {
            o.GetStockHoleVertex(stock, hole, v, e.x, e.y, user);
            o.GetStockHoleArc(stock, hole, v, e.is_arc, e.cx, e.cy, e.direction, user);
        }
    }
    return edges;
}

// Needs sheet.stock to be set already; ReadLayout fills it from GetSheetStock before calling.
void ReadStock(TTrueShapeOptimizer& o, TCheckSheet& sheet)
{
    int32_t kind = -1, vertices = 0, holes = 0, priority = 0;
    double cx = 0, cy = 0, r = 0, trim = 0;
    uint64_t user = 0;
    o.GetStock(sheet.stock, kind, vertices, cx, cy, r, holes, trim, priority, user);
    if (kind == 1)
    {
        sheet.circle = true;
        sheet.centre = t_point(cx, cy);
        // A radius of 500 with a trim of 10 leaves a usable radius of 490. Both the exact disc
        // test and the polyline below use the reduced value.
        sheet.usable_radius = r - trim;
        sheet.outline = CircleRing(sheet.centre, sheet.usable_radius);
    }
    else
    {
        sheet.outline = RingFromEdges(ReadStockEdges(o, sheet.stock, -1, vertices));
    }
    for (int32_t h = 0; h < holes; h++)
    {
        int32_t hole_kind = -1, hole_vertices = 0;
        double hx = 0, hy = 0, hr = 0, hole_trim = 0;
        o.GetStockHole(sheet.stock, h, hole_kind, hole_vertices, hx, hy, hr, hole_trim, user);
        // A hole whose definition the setter refused reads as a circle of no
        // radius: it has no area and keeps no piece off its place.
        if (hole_kind == 1 && hr > 0.0)
            sheet.holes.push_back(CircleRing(t_point(hx, hy), hr));
        else if (hole_kind == 1)
            continue;
        else
            sheet.holes.push_back(RingFromEdges(ReadStockEdges(o, sheet.stock, h, hole_vertices)));
    }
}

// Kind 1 is a circle; any other kind is read edge by edge. A piece reported with no vertices gets
// an empty outline, which the checks turn into a failure of its own.
TCheckPiece ReadPiece(TTrueShapeOptimizer& o, int32_t s, int32_t k)
{
    TCheckPiece piece;
    int32_t kind = -1, vertices = 0, holes = 0, stock = 0;
    double cx = 0, cy = 0, r = 0, x = 0, y = 0;
    uint64_t su = 0, pu = 0;
    o.GetPiece(s, k, kind, vertices, cx, cy, r, piece.angle, piece.mirrored, holes, x, y, stock, piece.part,
               su, pu);
    if (kind == 1)
        piece.outline = CircleRing(t_point(cx, cy), r);
    else
        piece.outline = RingFromEdges(ReadPieceEdges(o, s, k, vertices));
    for (int32_t h = 0; h < holes; h++)
    {
        int32_t hole_kind = -1, hole_vertices = 0, part = 0;
        double hx = 0, hy = 0, hr = 0;
        uint64_t hu = 0;
        o.GetPieceHole(s, k, h, hole_kind, hole_vertices, hx, hy, hr, stock, part, su, pu, hu);
        if (hole_kind == 1)
            piece.holes.push_back(CircleRing(t_point(hx, hy), hr));
        else
            piece.holes.push_back(RingFromEdges(ReadHoleEdges(o, s, k, h, hole_vertices)));
    }
    return piece;
}

} // namespace

TCheckLayout ReadLayout(TTrueShapeOptimizer& o)
{
    TCheckLayout layout;
    o.get_NumberOfParts(layout.part_count);
    o.get_NumberOfStocks(layout.stock_count);
    o.get_NumberOfPlacedParts(layout.placed_parts);
    o.get_PlacedArea(layout.placed_area);
    // Each list gains one entry per index, which keeps them as long as the counts; CheckLayout
    // indexes them by part and stock number and depends on that.
    for (int32_t p = 0; p < layout.part_count; p++)
    {
        double area = 0.0;
        int32_t kind = -1, sheet = -1, stock = -1;
        uint64_t pu = 0, su = 0;
        uint8_t left_out = 255;
        o.GetPartArea(p, area);
        o.GetPartSheet(p, kind, sheet, stock, pu, su);
        o.GetPartLeftOutReason(p, left_out);
        layout.part_left_out.push_back(left_out);
        layout.part_area.push_back(area);
        layout.part_sheet.push_back(sheet);
        layout.part_stock.push_back(stock);
    }
    for (int32_t s = 0; s < layout.stock_count; s++)
    {
        double area = 0.0;
        o.GetStockArea(s, area);
        layout.stock_area.push_back(area);
    }
    int32_t sheets = 0;
    o.get_NumberOfSheets(sheets);
    for (int32_t s = 0; s < sheets; s++)
    {
        TCheckSheet sheet;
        void* handle = nullptr;
        o.GetSheetHandle(s, handle);
        int32_t kind = -1, stock = -1;
        uint64_t user = 0;
        o.GetSheetStock(s, kind, sheet.stock, user);
        o.GetSheetPieceCount(s, sheet.piece_count, stock, user);
        o.GetSheetUtilization(s, sheet.utilization, stock, user);
        ReadStock(o, sheet);
        // The reported count drives the loop, so sheet.pieces always ends up with exactly
        // piece_count entries here.
        for (int32_t k = 0; k < sheet.piece_count; k++)
            sheet.pieces.push_back(ReadPiece(o, s, k));
        layout.sheets.push_back(sheet);
    }
    return layout;
}

// The per-part and per-stock lists must hold part_count and stock_count entries, since they are
// indexed without a further check. A caller that builds or edits a layout by hand must keep this
// up.
std::vector<std::string> CheckLayout(const TCheckLayout& layout, double gap, double tol)
{
    std::vector<std::string> failures;
    char text[200];
    std::vector<int32_t> seen(layout.part_count, 0);
    int32_t pieces = 0;
    double area_sum = 0.0;
    for (size_t s = 0; s < layout.sheets.size(); s++)
    {
        const TCheckSheet& sheet = layout.sheets[s];
        const int32_t si = static_cast<int32_t>(s);
        double sheet_area = 0.0;
        for (size_t k = 0; k < sheet.pieces.size(); k++)
        {
            const TCheckPiece& piece = sheet.pieces[k];
            const int32_t ki = static_cast<int32_t>(k);
            // This test must come before the part number is used as an index. The piece's own area
            // and sheet checks are skipped, but it still counts in the total and is still paired
            // with the pieces before it.
            if (piece.part < 0 || piece.part >= layout.part_count)
            {
                failures.push_back(Describe("piece names no part", si, ki, -1, piece.part));
                continue;
            }
            seen[piece.part]++;
            if (layout.part_sheet[piece.part] != si || layout.part_stock[piece.part] != sheet.stock)
                failures.push_back(Describe("part reports another sheet", si, ki, piece.part,
                                            layout.part_sheet[piece.part]));
            const double area = PieceArea(piece, tol);
            const double expected = layout.part_area[piece.part];
            // The margin is a thousandth of the area and never less than 0.001, because flattened
            // arcs change the measured area a little. A part of area 5000 may differ by 5.
            if (std::fabs(area - expected) > 1e-3 * std::max(1.0, expected))
                failures.push_back(Describe("piece area differs from its part's", si, ki, piece.part, area));
            // Sums the parts' stated areas, not the measured ones, so the flattening error stays
            // out and the totals can be held to a much tighter margin.
            sheet_area += expected;
            if (piece.outline.size() < 3)
            {
                failures.push_back(Describe("piece outline has fewer than three points", si, ki, -1,
                                            static_cast<double>(piece.outline.size())));
                continue;
            }
            CheckInsideSheet(sheet, si, ki, tol, failures);
            // Starting after k tests each pair once and never a piece against itself.
            for (size_t j = k + 1; j < sheet.pieces.size(); j++)
                CheckPair(sheet, si, ki, static_cast<int32_t>(j), gap, tol, failures);
        }
        pieces += static_cast<int32_t>(sheet.pieces.size());
        area_sum += sheet_area;
        // Guards both the index and the division: a stock without area has no utilisation to
        // compare.
        if (sheet.stock >= 0 && sheet.stock < layout.stock_count && layout.stock_area[sheet.stock] > 0.0)
        {
            const double utilization = sheet_area / layout.stock_area[sheet.stock];
            if (std::fabs(utilization - sheet.utilization) > 1e-6)
                failures.push_back(Describe("utilisation does not add up", si, -1, -1, sheet.utilization));
        }
        else
        {
            failures.push_back(Describe("sheet names no stock", si, -1, -1, sheet.stock));
        }
    }
    if (pieces != layout.placed_parts)
    {
        std::snprintf(text, sizeof(text), "%d pieces on the sheets, %d placed parts reported", pieces,
                      layout.placed_parts);
        failures.push_back(text);
    }
    if (std::fabs(area_sum - layout.placed_area) > 1e-6 * std::max(1.0, area_sum))
    {
        std::snprintf(text, sizeof(text), "placed area %.6f, sum of pieces %.6f", layout.placed_area,
                      area_sum);
        failures.push_back(text);
    }
    for (int32_t p = 0; p < layout.part_count; p++)
    {
        if (seen[p] > 1)
        {
            std::snprintf(text, sizeof(text), "part %d placed %d times", p, seen[p]);
            failures.push_back(text);
        }
        // An unplaced part must report the stock count in both fields: with 3 stocks, sheet 3 and
        // stock 3. Anything else claims a place that no piece confirms.
        if (seen[p] == 0 &&
            (layout.part_sheet[p] != layout.stock_count || layout.part_stock[p] != layout.stock_count))
        {
            std::snprintf(text, sizeof(text), "unplaced part %d reports sheet %d, stock %d", p,
                          layout.part_sheet[p], layout.part_stock[p]);
            failures.push_back(text);
        }
    }
    return failures;
}

// Applies the same outline, sheet and pair tests as CheckLayout but ignores part numbers. The
// messages give the sheet as 0, whichever one was passed in.
std::vector<std::string> CheckSheetPieces(const TCheckSheet& sheet, double gap, double tol)
{
    std::vector<std::string> failures;
    for (size_t k = 0; k < sheet.pieces.size(); k++)
    {
        const int32_t ki = static_cast<int32_t>(k);
        if (sheet.pieces[k].outline.size() < 3)
        {
            failures.push_back(Describe("piece outline has fewer than three points", 0, ki, -1,
                                        static_cast<double>(sheet.pieces[k].outline.size())));
            continue;
        }
        CheckInsideSheet(sheet, 0, ki, tol, failures);
        for (size_t j = k + 1; j < sheet.pieces.size(); j++)
            CheckPair(sheet, 0, ki, static_cast<int32_t>(j), gap, tol, failures);
    }
    return failures;
}

std::string JoinFailures(const std::vector<std::string>& failures)
{
    std::string text;
    for (const std::string& f : failures)
        text += f + "\n";
    return text;
}
