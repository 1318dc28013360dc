// Rings (closed polylines) as the containment tests of holes, outlines and
// finished layouts read them.
#include "geometry/point_ring.h"

#include "geometry/point.h"
#include "geometry/polygon.h"
#include "geometry/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// An L: the unit square's 2 x 2 frame without its upper right quarter,
// counter-clockwise. Its notch corner (1, 1) is a reflex vertex.
std::vector<t_point> l_shape()
{
    // The first point is not repeated at the end; the edge from (0, 2) back to (0, 0) is implied.
    // The order matters to the area test, which expects a positive sign.
    return {t_point(0, 0), t_point(2, 0), t_point(2, 1), t_point(1, 1), t_point(1, 2), t_point(0, 2)};
}

TEST(PointRing, ContainsAndDistanceReadTheRingEitherWayRound)
{
    // The distance is to the outline and has no sign, so a point inside has a positive distance
    // too.
    struct t_case
    {
        const char* why;
        t_point p;
        bool inside;
        double distance;
    };
    // The point (0.5, 1.0) is level with the corner (1, 1) and with the edge from there to (2, 1),
    // where counting crossings can easily count a vertex twice. The point (3, -1) is nearest to
    // the corner (2, 0), one unit away in x and in y.
    const std::vector<t_case> cases = {
        {"in the foot of the L", t_point(1.5, 0.5), true, 0.5},
        {"in the notch, outside", t_point(1.5, 1.5), false, 0.5},
        {"level with the reflex vertex, inside", t_point(0.5, 1.0), true, 0.5},
        {"beside the ring, nearest a corner", t_point(3, -1), false, std::hypot(1.0, 1.0)},
        {"below the ring, nearest an edge", t_point(1, -0.25), false, 0.25},
    };
    std::vector<t_point> ring = l_shape();
    // The same outline clockwise; containment and distance must not depend on the turn.
    std::vector<t_point> reversed(ring.rbegin(), ring.rend());
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ring_contains(ring, c.p), c.inside);
        EXPECT_EQ(ring_contains(reversed, c.p), c.inside);
        EXPECT_NEAR(ring_distance(ring, c.p), c.distance, 1e-12);
        EXPECT_NEAR(ring_distance(reversed, c.p), c.distance, 1e-12);
    }
    // A ring of one point is that point: distance to it, nothing inside.
    EXPECT_FALSE(ring_contains({t_point(1, 1)}, t_point(1, 1)));
    // Offsets 3 and 4 give 5, even though the ring has no edge with any length.
    EXPECT_DOUBLE_EQ(ring_distance({t_point(1, 1)}, t_point(4, 5)), 5.0);
    EXPECT_FALSE(ring_contains({}, t_point(0, 0)));
    // An infinite distance for an empty ring can never win when the nearest of several rings is
    // sought.
    EXPECT_EQ(ring_distance({}, t_point(0, 0)), INFINITY);
}

TEST(PointRing, AreaIsSignedByTurnAndBoxIsLeftAloneForNoPoints)
{
    std::vector<t_point> ring = l_shape();
    // The 2 x 2 square less its 1 x 1 quarter leaves 3; the reversed ring gives the same size with
    // a minus sign.
    EXPECT_DOUBLE_EQ(ring_area(ring), 3.0);
    std::vector<t_point> reversed(ring.rbegin(), ring.rend());
    EXPECT_DOUBLE_EQ(ring_area(reversed), -3.0);
    EXPECT_DOUBLE_EQ(ring_area({}), 0.0);

    // The value 7 lies above both maxima expected below, so it also exposes a box that grows from
    // the caller's old values instead of starting from the points.
    double min_x = 7, min_y = 7, max_x = 7, max_y = 7;
    EXPECT_FALSE(ring_box({}, min_x, min_y, max_x, max_y));
    EXPECT_EQ(min_x, 7.0);
    EXPECT_EQ(min_y, 7.0);
    EXPECT_EQ(max_x, 7.0);
    EXPECT_EQ(max_y, 7.0);
    // The limits come from different points: the least x from the second, the least y from the
    // first.
    ASSERT_TRUE(ring_box({t_point(3, -1), t_point(-2, 4), t_point(1, 1)}, min_x, min_y, max_x, max_y));
    EXPECT_EQ(min_x, -2.0);
    EXPECT_EQ(min_y, -1.0);
    EXPECT_EQ(max_x, 3.0);
    EXPECT_EQ(max_y, 4.0);
}

// Arc edge 0 of a two-vertex polygon about (1, 1), from `from` to `to`.
t_arc_from_ends read_arc(const t_point& from, const t_point& to, uint8_t direction, t_polygon& polygon)
{
    // The caller's polygon is replaced as a whole. Edge 0 runs from vertex 0 to vertex 1, and
    // direction 0 means counter-clockwise, 1 clockwise.
    polygon = t_polygon(2);
    polygon.vertices[0].x = from.x;
    polygon.vertices[0].y = from.y;
    polygon.vertices[1].x = to.x;
    polygon.vertices[1].y = to.y;
    polygon.arcs[0].is_arc = 1;
    polygon.arcs[0].direction = direction;
    polygon.arcs[0].centre = t_point(1, 1);
    // Stale derived angles, as a placed outline may carry: never read.
    polygon.arcs[0].start_angle = 123.0;
    polygon.arcs[0].sweep_angle = 45.0;
    return arc_from_ends(polygon, 0);
}

TEST(PointRing, AnArcIsReadFromItsEndVerticesOnly)
{
    // The sweep is a size in radians without a sign; turn carries the sign, 1 for
    // counter-clockwise and -1 for clockwise.
    struct t_case
    {
        const char* why;
        t_point from, to;
        uint8_t direction;
        double sweep, turn;
    };
    // About (1, 1), the point (3, 1) is at angle 0 and (1, 3) at pi / 2, so clockwise the sweep is
    // 2 pi - pi / 2 = 1.5 pi. The half starts at pi and ends at 0; the difference of -pi has to be
    // brought up by a full turn. Equal ends give a difference of 0, which must be read as 2 pi and
    // not as an empty arc.
    const std::vector<t_case> cases = {
        {"a quarter counter-clockwise", t_point(3, 1), t_point(1, 3), 0, k_pi / 2.0, 1.0},
        {"the same ends clockwise: the other three quarters", t_point(3, 1), t_point(1, 3), 1, 1.5 * k_pi,
         -1.0},
        {"a half across the angle's wrap", t_point(-1, 1), t_point(3, 1), 0, k_pi, 1.0},
        {"ends on one point: a full turn", t_point(1, 3), t_point(1, 3), 0, 2.0 * k_pi, 1.0},
        {"ends on one point clockwise: a full turn", t_point(1, 3), t_point(1, 3), 1, 2.0 * k_pi, -1.0},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_polygon polygon;
        const t_arc_from_ends arc = read_arc(c.from, c.to, c.direction, polygon);
        EXPECT_DOUBLE_EQ(arc.radius, 2.0);
        EXPECT_DOUBLE_EQ(arc.start, std::atan2(c.from.y - 1.0, c.from.x - 1.0));
        EXPECT_NEAR(arc.sweep, c.sweep, 1e-12);
        EXPECT_EQ(arc.turn, c.turn);

        // Cut into 4 chords: the 3 points between the ends, on the circle,
        // a quarter of the sweep apart in the arc's turn.
        std::vector<t_point> points;
        // The two ends are left out because they are already vertices of the polygon; adding them
        // again would make duplicate points.
        append_arc_chords(t_point(1, 1), arc, 4, points);
        ASSERT_EQ(points.size(), 3u);
        for (size_t k = 0; k < points.size(); k++)
        {
            // The start is not in the list, so index 0 is one step along: for the
            // counter-clockwise quarter that is pi / 8.
            const double angle = arc.start + c.turn * c.sweep * static_cast<double>(k + 1) / 4.0;
            EXPECT_NEAR(points[k].x, 1.0 + 2.0 * std::cos(angle), 1e-12);
            EXPECT_NEAR(points[k].y, 1.0 + 2.0 * std::sin(angle), 1e-12);
        }
        // The function appends to what the vector holds, so the earlier points have to go before
        // the emptiness check means anything.
        points.clear();
        append_arc_chords(t_point(1, 1), arc, 1, points);
        EXPECT_TRUE(points.empty()) << "one chord runs straight from end to end";
    }
}

} // namespace
