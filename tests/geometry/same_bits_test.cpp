/*
 * Checks that same_bits compares two outlines by the bit patterns of their stored numbers, not by
 * tolerance or by ==. Each table row builds the same shape twice, changes one of the two and
 * states whether they still match. The untouched rows must match, and the others alter a vertex,
 * an arc, a stored derived value, a box or the outline itself. Every row is compared in both
 * argument orders.
 */
#include "geometry/same_bits.h"

#include "geometry/shape.h"

#include "geometry/polygon_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{

// A half disc beside a square: one arc edge, every derived value computed.
t_shape make_outline()
{
    t_polygon* p = new t_polygon(make_straight_polygon({{0, 0}, {4, 0}, {4, 3}, {0, 3}}));
    // Replaces the top edge with a half circle of radius 2 that bulges up to y = 5; 7 is the
    // edge's user value.
    p->arcs[2] = t_arc::from_points(0, t_point(2, 3), t_point(4, 3), t_point(0, 3), 7, 1e-6);
    p->vertices[1].user_data = 5;
    p->update_area();
    p->update_perimeter();
    // The shape takes over the pointer, so nothing here deletes the polygon.
    t_shape shape(p);
    shape.update_bounding_box();
    return shape;
}

t_shape make_circle()
{
    t_shape shape(new t_circle(1, 2, 3));
    shape.update_bounding_box();
    return shape;
}

} // namespace

// Outlines match only when every number they hold has the same bits: a
// difference far within any tolerance, a sign of zero, a user value, a
// derived value left stale tell them apart; a copy matches, NaN included.
TEST(SameBits, OnlyACopyToTheBitMatches)
{
    struct Case
    {
        const char* why;
        std::function<t_shape()> make;
        std::function<void(t_shape&)> change;
        bool same;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal to itself under ==, yet identical bits match; 0 and -0 are equal under == but
    // differ in the sign bit. The step from 3.0 towards 4.0 is the smallest a double can make,
    // about 4.4e-16.
    const std::vector<Case> cases = {
        {"a copy", make_outline, [](t_shape&) {}, true},
        {"a copy of a circle", make_circle, [](t_shape&) {}, true},
        {"a copy holding NaN",
         [nan]()
         {
             t_shape s = make_outline();
             s.polygon->vertices[0].x = nan;
             return s;
         },
         [](t_shape&) {}, true},
        {"a vertex a hair away", make_outline,
         [](t_shape& s) { s.polygon->vertices[3].y = std::nextafter(3.0, 4.0); }, false},
        {"0 against -0", make_outline, [](t_shape& s) { s.polygon->vertices[0].x = -0.0; }, false},
        {"a vertex's user value", make_outline, [](t_shape& s) { s.polygon->vertices[1].user_data = 6; },
         false},
        {"an arc's direction", make_outline, [](t_shape& s) { s.polygon->arcs[2].direction = 1; }, false},
        {"an arc's centre", make_outline, [](t_shape& s) { s.polygon->arcs[2].centre.y = 3.5; }, false},
        {"an arc's sweep", make_outline, [](t_shape& s) { s.polygon->arcs[2].sweep_angle = 90; }, false},
        {"an edge made an arc", make_outline, [](t_shape& s) { s.polygon->arcs[0].is_arc = 1; }, false},
        {"the stored area", make_outline, [](t_shape& s) { s.polygon->area = 0; }, false},
        {"the stored perimeter", make_outline, [](t_shape& s) { s.polygon->perimeter = 0; }, false},
        {"the polygon's box", make_outline, [](t_shape& s) { s.polygon->box.max.x = 9; }, false},
        {"the shape's box", make_outline, [](t_shape& s) { s.box.min.y = -1; }, false},
        {"one vertex less", make_outline,
         [](t_shape& s)
         {
             // The shape owns its polygon, so the old one is deleted before the pointer is
             // replaced.
             t_polygon* fewer = new t_polygon(make_straight_polygon({{0, 0}, {4, 0}, {4, 3}}));
             delete s.polygon;
             s.polygon = fewer;
         },
         false},
        {"a circle's radius", make_circle, [](t_shape& s) { s.circle->radius = 3.0000000001; }, false},
        {"a circle's stored area", make_circle, [](t_shape& s) { s.circle->area = 0; }, false},
        {"a circle beside the polygon", make_outline, [](t_shape& s) { s.circle = new t_circle(1, 1, 1); },
         false},
        {"no outline", make_outline,
         [](t_shape& s)
         {
             delete s.polygon;
             // Nulling the pointer keeps the shape's destructor from deleting the polygon a second
             // time.
             s.polygon = nullptr;
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The two shapes are built separately and hold different addresses, so a match can only
        // come from the contents.
        const t_shape a = c.make();
        t_shape b = c.make();
        c.change(b);
        EXPECT_EQ(c.same, same_bits(a, b));
        EXPECT_EQ(c.same, same_bits(b, a)) << "either way round";
    }
    // The cast gives the call its outline type; two bare null pointers would not say whether a
    // polygon or a circle is meant.
    EXPECT_TRUE(same_bits(static_cast<const t_polygon*>(nullptr), nullptr)) << "both absent";
    const t_shape circle = make_circle();
    EXPECT_FALSE(same_bits(circle.circle, nullptr)) << "one absent";
}
