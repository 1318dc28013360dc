/*
 * Tests nested layouts with plane geometry of its own and returns the first fault as text, or an
 * empty string when there is none. Each public check can be called alone, but check_no_overlap
 * reads the first point of each ring, so empty rings must be ruled out before it, as
 * check_pieces_inside does. Overlap is decided in stages: boxes first, then points of one piece
 * deep in the other, then crossing edges.
 */
#include "bench/zarn/nest_layout_checks.h"

#include "nesting/outline_checks.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

struct t_box
{
    double x1, y1, x2, y2;
};

// Needs at least one point, as the box starts from ring[0] and grows from there.
t_box box_of(const std::vector<t_point>& ring)
{
    t_box b{ring[0].x, ring[0].y, ring[0].x, ring[0].y};
    for (const t_point& p : ring)
    {
        b.x1 = std::min(b.x1, p.x);
        b.y1 = std::min(b.y1, p.y);
        b.x2 = std::max(b.x2, p.x);
        b.y2 = std::max(b.y2, p.y);
    }
    return b;
}

// Signed distance of p from the line through a and b (positive on the left).
double side(const t_point& a, const t_point& b, const t_point& p)
{
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // An edge of no length has no direction; returning 0 puts each point on the line, so such an
    // edge never counts as crossing.
    if (len <= 0.0)
        return 0.0;
    // The cross product divided by the edge length is a distance: for a = (0, 0), b = (4, 0), p =
    // (1, 3) it is 12 / 4 = 3.
    return ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len;
}

// The segments cross with both pairs of ends strictly apart from the other line.
bool segments_cross(const t_point& a1, const t_point& a2, const t_point& b1, const t_point& b2, double tol)
{
    const double d1 = side(b1, b2, a1), d2 = side(b1, b2, a2);
    // Ends within tol of the other line count as touching, so shared edges and corners resting on
    // an edge are no crossing.
    if (!((d1 > tol && d2 < -tol) || (d1 < -tol && d2 > tol)))
        return false;
    const double d3 = side(a1, a2, b1), d4 = side(a1, a2, b2);
    return (d3 > tol && d4 < -tol) || (d3 < -tol && d4 > tol);
}

double distance_to_segment(const t_point& a, const t_point& b, const t_point& p)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    // Clamping keeps the nearest point on the segment: from (0, 0) to (10, 0) with p = (13, 4), t
    // falls from 1.3 to 1 and the distance is 5.
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// p lies inside the ring and farther than tol from its boundary.
bool deep_inside(const std::vector<t_point>& ring, const t_point& p, double tol)
{
    if (!polyline_contains(ring, p))
        return false;
    // Containment alone would also accept points just within the edge; this drops those within
    // tol. The modulo adds the edge from the last vertex back to the first.
    for (size_t i = 0; i < ring.size(); ++i)
        if (distance_to_segment(ring[i], ring[(i + 1) % ring.size()], p) <= tol)
            return false;
    return true;
}

// A point inside the ring: the middle of the first span of the horizontal line
// through the middle of its box.
t_point inner_point(const std::vector<t_point>& ring)
{
    const t_box b = box_of(ring);
    const double y = 0.5 * (b.y1 + b.y2);
    std::vector<double> xs;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
    {
        const t_point& a = ring[i];
        const t_point& c = ring[j];
        // One strict comparison on both ends counts a line through a vertex correctly and skips
        // horizontal edges, so the division below never meets a zero height.
        if ((a.y > y) != (c.y > y))
            xs.push_back(a.x + (y - a.y) * (c.x - a.x) / (c.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // A flat ring has no crossings and falls back to its first vertex.
    if (xs.size() < 2)
        return ring[0];
    // In the rectangle from (0, 0) to (4, 2) the line y = 1 is cut at 0 and 4, giving (2, 1).
    return t_point(0.5 * (xs[0] + xs[1]), y);
}

std::string where(size_t sheet, size_t piece)
{
    return "sheet " + std::to_string(sheet) + " piece " + std::to_string(piece);
}

} // namespace

std::string check_pieces_inside(const std::vector<t_checked_sheet>& sheets, double tol)
{
    for (size_t s = 0; s < sheets.size(); ++s)
        for (size_t i = 0; i < sheets[s].pieces.size(); ++i)
        {
            const std::vector<t_point>& ring = sheets[s].pieces[i].ring;
            if (ring.size() < 3)
                return where(s, i) + " has fewer than three points";
            const t_box b = box_of(ring);
            // The sheet is an axis-parallel rectangle, so testing the box covers each point of the
            // ring.
            if (b.x1 < -tol || b.y1 < -tol || b.x2 > sheets[s].length + tol || b.y2 > sheets[s].width + tol)
                return where(s, i) + " leaves the sheet";
        }
    return std::string();
}

std::string check_no_overlap(const std::vector<t_checked_sheet>& sheets, double tol)
{
    for (size_t s = 0; s < sheets.size(); ++s)
    {
        const std::vector<t_checked_piece>& pieces = sheets[s].pieces;
        // Worked out once per piece, because the loop below visits each pair.
        std::vector<t_box> boxes;
        std::vector<t_point> inner;
        for (const t_checked_piece& p : pieces)
        {
            boxes.push_back(box_of(p.ring));
            inner.push_back(inner_point(p.ring));
        }
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = i + 1; j < pieces.size(); ++j)
            {
                const t_box& a = boxes[i];
                const t_box& b = boxes[j];
                // Boxes apart, or sharing at most tol in x or y, cannot hold a deeper overlap;
                // this skips the costly tests for most distant pairs.
                if (a.x2 <= b.x1 + tol || b.x2 <= a.x1 + tol || a.y2 <= b.y1 + tol || b.y2 <= a.y1 + tol)
                    continue;
                const std::vector<t_point>& ra = pieces[i].ring;
                const std::vector<t_point>& rb = pieces[j].ring;
                const std::string pair = where(s, i) + " and piece " + std::to_string(j);
                // Catches identical pieces lying exactly on each other, whose vertices sit on the
                // other's boundary and whose edges do not cross.
                if (deep_inside(rb, inner[i], tol) || deep_inside(ra, inner[j], tol))
                    return pair + " overlap";
                for (const t_point& p : ra)
                    if (deep_inside(rb, p, tol))
                        return pair + " overlap";
                for (const t_point& p : rb)
                    if (deep_inside(ra, p, tol))
                        return pair + " overlap";
                // Two long bars crossing away from their middles have no vertex or inner point in
                // each other; only their edges show it.
                for (size_t k = 0; k < ra.size(); ++k)
                    for (size_t m = 0; m < rb.size(); ++m)
                        if (segments_cross(ra[k], ra[(k + 1) % ra.size()], rb[m], rb[(m + 1) % rb.size()],
                                           tol))
                            return pair + " cross";
            }
    }
    return std::string();
}

std::string check_piece_counts(const std::vector<t_checked_sheet>& sheets, int32_t placed_reported,
                               const std::vector<double>& part_areas, double rel_tol)
{
    std::vector<int> seen(part_areas.size(), 0);
    int32_t placed = 0;
    for (size_t s = 0; s < sheets.size(); ++s)
        for (size_t i = 0; i < sheets[s].pieces.size(); ++i)
        {
            const t_checked_piece& p = sheets[s].pieces[i];
            ++placed;
            if (p.part < 0 || static_cast<size_t>(p.part) >= part_areas.size())
                return where(s, i) + " names no part";
            // The old count is tested and then raised, so the second piece of a record fails.
            if (seen[p.part]++)
                return "part " + std::to_string(p.part) + " placed twice";
            const double area = std::fabs(polyline_area(p.ring));
            const double want = part_areas[p.part];
            // The margin scales with the part: an area of 200 at rel_tol 0.001 may be off by 0.2.
            if (std::fabs(area - want) > rel_tol * want)
                return where(s, i) + " has area " + std::to_string(area) + " instead of " +
                       std::to_string(want);
        }
    // A part left unplaced is no fault here; only a difference from the reported number is.
    if (placed != placed_reported)
        return std::to_string(placed) + " pieces read but " + std::to_string(placed_reported) + " reported";
    return std::string();
}
