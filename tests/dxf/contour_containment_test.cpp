/*
 * Tests which points, circles, contours and boxes lie inside others, from single predicates up to
 * searches over lists of contours and circles. Most tests walk a table of shapes with the expected
 * answer worked out by hand; one instead compares a reused split contour with a fresh one, and one
 * reads its outlines from a drawing file. Small owning structs build the chains and free them, so
 * the tables can hold plain pointers and references into them. A split contour is built from a
 * finished chain and then passed along with it or in its place.
 */
#include "dxf/contour_containment.h"

#include "geometry/circle.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_vertex.h"
#include "dxf/dxf_file_reading.h"
#include "dxf/dxf_parser.h"

#include "dxf_test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace
{

// Owns a contour built vertex by vertex.
struct Contour
{
    // Allocated with the object and freed once in the destructor, which is why copying is deleted:
    // two copies would free the same chain.
    t_dxf_chain* chain = new t_dxf_chain();

    Contour() = default;
    Contour(const Contour&) = delete;
    Contour& operator=(const Contour&) = delete;
    ~Contour() { delete_dxf_chain_with_vertices(chain); }

    // Appends a vertex that the chain takes over; deleting the chain with its vertices frees it.
    // The edge it starts runs to whichever vertex is appended next, or back to the first one.
    void straight(double x, double y)
    {
        t_dxf_vertex* v = new t_dxf_vertex();
        v->x = x;
        v->y = y;
        chain->vertices.append(v);
    }
    // A vertex whose edge to the next one is a counter-clockwise arc about c.
    void arc(double x, double y, double cx, double cy, double r)
    {
        // The vertex must be appended first, as the next line reaches it through the list's tail.
        // Angles and sweep keep their initial values, so contours built this way suit only code
        // that works from centre and radius.
        straight(x, y);
        t_dxf_vertex& v = *static_cast<t_dxf_vertex*>(chain->vertices.tail->item);
        v.is_arc = 1;
        v.centre_x = cx;
        v.centre_y = cy;
        v.radius = r;
    }
};

// The expected values show a half-open rule for heights: an edge counts at its lower end but not
// at its upper one. Two edges meeting at a vertex are then not both counted when a contour passes
// upward through it.
TEST(ContourContainment, PointTestFollowsArcEdgesAndCountsLowerEdgesOnly)
{
    // The square 0..2 whose right side bulges out as a half circle about
    // (2, 1) reaching x = 3.
    Contour square;
    square.straight(0, 0);
    // The arc runs from (2, 0) to the next vertex, (2, 2), so the vertex after it fixes where the
    // arc ends.
    square.arc(2, 0, 2, 1, 1);
    square.straight(2, 2);
    square.straight(0, 2);
    const t_split_contour split(*square.chain);

    struct PointCase
    {
        const char* why;
        t_point p;
        bool inside;
    };
    // The two points near the bulge's top differ in their distance from (2, 1): (2.5, 1.8) is 0.94
    // away, within the radius of 1, while (2.9, 1.9) is 1.27 away.
    const std::vector<PointCase> cases = {
        {"inside the square part", {1, 1}, true},
        {"inside the bulge, beyond the square's vertices", {2.5, 1}, true},
        {"in the bulge near its top", {2.5, 1.8}, true},
        {"right of the bulge", {3.5, 1}, false},
        {"beside the bulge but outside its circle", {2.9, 1.9}, false},
        {"left of the square", {-0.5, 1}, false},
        {"on the lower edge: its height belongs to the edges above", {1, 0}, true},
        {"on the upper edge: its height belongs to no edge", {1, 2}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split.contains(c.p), c.inside) << c.why;
}

// A contour of many pieces that is tested again and again sorts its pieces
// by height after a while; every point then still tests as it does on a
// contour tested once: a star with arc tips, edges run back and forth over
// one line (pairs that cancel, and a third that does not), a horizontal edge,
// points on vertices, on their heights, on edges and between.
TEST(ContourContainment, AContourTestedOftenAnswersAsOneTestedOnce)
{
    Contour star;
    const double pi = 3.14159265358979323846;
    // 40 tips at radius 10 alternate with 40 inner corners at radius 4. Every third tip, 14 in
    // all, starts an arc edge.
    const int32_t tips = 40;
    // Holds each distinct corner once, without the repeats made below, as the source of the
    // delicate test points.
    std::vector<t_point> corners;
    for (int32_t i = 0; i < tips; ++i)
    {
        const double outer = 2.0 * pi * i / tips;
        const double inner = 2.0 * pi * (i + 0.5) / tips;
        const t_point tip(10.0 * std::cos(outer), 10.0 * std::sin(outer));
        if (i % 3 == 0)
            star.arc(tip.x, tip.y, 9.0 * std::cos(outer), 9.0 * std::sin(outer), 1.0);
        else
            star.straight(tip.x, tip.y);
        star.straight(4.0 * std::cos(inner), 4.0 * std::sin(inner));
        corners.push_back(tip);
        corners.emplace_back(4.0 * std::cos(inner), 4.0 * std::sin(inner));
    }
    // back and forth to a point near the middle: three times there, twice
    // back; a horizontal edge there and back; then the closing edge
    const t_point last = corners.back();
    const t_point middle(0.5, -0.25);
    // The two passes give there, back, there, back, and the vertex after the loop adds the third
    // way there. Two pairs cancel and one edge remains, so dropping all edges on that line would
    // change the answers.
    for (int32_t i = 0; i < 2; ++i)
    {
        star.straight(middle.x, middle.y);
        star.straight(last.x, last.y);
    }
    star.straight(middle.x, middle.y);
    star.straight(middle.x + 3.0, middle.y);
    star.straight(middle.x, middle.y);
    corners.push_back(middle);

    std::vector<t_point> points;
    for (const t_point& c : corners)
    {
        // Four points at the height of each corner: on it, just left of it, on the middle axis and
        // a quarter of the way out. At these heights one edge ends and another begins, so a piece
        // sorted into the wrong range of heights would show here.
        points.push_back(c);
        points.emplace_back(c.x - 0.01, c.y);
        points.emplace_back(0.0, c.y);
        points.emplace_back(0.25 * c.x, c.y);
    }
    // Reaches one unit beyond the tips on each side, so points clearly outside are tested too.
    for (double x = -11.0; x <= 11.0; x += 0.37)
        for (double y = -11.0; y <= 11.0; y += 0.53)
            points.emplace_back(x, y);
    // Midpoints of successive corners lie on the straight edges, where rounding alone could tip
    // the answer if the two ways of testing computed differently.
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        points.emplace_back(0.5 * (corners[i].x + corners[i + 1].x), 0.5 * (corners[i].y + corners[i + 1].y));

    // Lives through the whole loop and gathers uses, while once is built anew for each point and
    // answers a single time. Moving it into the loop would leave the sorted pieces untested.
    const t_split_contour often(*star.chain);
    size_t inside = 0;
    for (const t_point& p : points)
    {
        const t_split_contour once(*star.chain);
        const bool expected = once.contains(p);
        ASSERT_EQ(often.contains(p), expected) << "(" << p.x << ", " << p.y << ")";
        inside += expected ? 1 : 0;
    }
    // Agreement would prove little if every point gave the same answer, so both answers must
    // occur.
    EXPECT_GT(inside, 0u);
    EXPECT_LT(inside, points.size());
}

TEST(ContourContainment, CirclesAndContoursAgainstEachOther)
{
    Contour square;
    square.straight(0, 0);
    square.straight(10, 0);
    square.straight(10, 10);
    square.straight(0, 10);
    const t_split_contour split(*square.chain);

    struct CircleCase
    {
        const char* why;
        t_circle circle;
        bool in_contour;
        bool holds_contour;
    };
    // The square's corners lie 7.0711 from its centre (5, 5), so radius 7.1 holds them outright,
    // while the last radius equals that distance and depends on the slack for rounding. The circle
    // about (1, 1) reaches past (0, 0), which is 1.414 away and within its radius of 1.5.
    const std::vector<CircleCase> cases = {
        {"a small circle in the middle", t_circle(5, 5, 1), true, false},
        {"a circle reaching a vertex is not a hole", t_circle(1, 1, 1.5), false, false},
        {"a circle around the whole square holds it", t_circle(5, 5, 7.1), false, true},
        {"a circle touching the corners holds it within the slack", t_circle(5, 5, 5 * 1.4142135623730951),
         false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The chain and the split contour passed here must describe the same outline.
        EXPECT_EQ(circle_inside_contour(c.circle, *square.chain, split), c.in_contour);
        EXPECT_EQ(contour_inside_circle(*square.chain, c.circle), c.holds_contour);
    }
    // Equal circles must not hold each other, or neither could ever be outermost. In the next
    // check the centre distance of 0.5 plus radius 1 gives 1.5, less than 2.
    EXPECT_FALSE(circle_inside_circle(t_circle(0, 0, 2), t_circle(0, 0, 2)))
        << "an equal circle is not inside";
    EXPECT_TRUE(circle_inside_circle(t_circle(0.5, 0, 1), t_circle(0, 0, 2)));
}

TEST(ContourContainment, OutlinesOfMajorArcsHoldEachOthersVertices)
{
    // The premise of the import case whose passes would never end: both
    // linked outlines test as inside the other.
    t_dxf_parser parser;
    ASSERT_TRUE(read_dxf_file(fixture_path("mutual_inside.dxf").c_str(), parser));
    // The steps build on each other: the file is read and finished, bulges become arcs, and only
    // then are the pieces linked into contours.
    parser.end_of_file();
    parser.explode_bulges(1e-5);
    t_list contours;
    double gap = 0.0;
    ASSERT_EQ(parser.link_contours(contours, 0, 0, gap, 0.01), 0);
    // Exactly two outlines are needed, as the next lines take items 0 and 1 without further
    // checks.
    ASSERT_EQ(contours.count, 2);
    const t_dxf_chain& a = *static_cast<const t_dxf_chain*>(contours.item_at(0));
    const t_dxf_chain& b = *static_cast<const t_dxf_chain*>(contours.item_at(1));
    EXPECT_TRUE(contour_inside_contour(a, t_split_contour(b)));
    EXPECT_TRUE(contour_inside_contour(b, t_split_contour(a)));
    // The list includes the contour itself, but the answer is borne out by the other one. With
    // both true, a pass that waits for a contour inside no other would find none here.
    EXPECT_TRUE(contour_inside_contour_list(a, contours));
    EXPECT_TRUE(contour_inside_contour_list(b, contours));
    // Only the chain is deleted and not the list node, so reading next afterwards is still valid.
    for (t_list_node* node = contours.head; node != nullptr; node = node->next)
        delete_dxf_chain_with_vertices(static_cast<t_dxf_chain*>(node->item));
}

} // namespace

namespace
{

// The text must not be null. The extra byte holds the terminator, and the array comes from new[].
char* copy_text(const char* text)
{
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

// Owns the contours and circles of two lists, each on a named layer.
struct Items
{
    // The lists hold untyped pointers, and the destructor casts each back by the list it is in. A
    // circle put in contours, or the reverse, would be deleted as the wrong type.
    t_list contours;
    t_list circles;

    Items() = default;
    Items(const Items&) = delete;
    Items& operator=(const Items&) = delete;
    ~Items()
    {
        for (t_list_node* node = contours.head; node != nullptr; node = node->next)
            delete_dxf_chain_with_vertices(static_cast<t_dxf_chain*>(node->item));
        for (t_list_node* node = circles.head; node != nullptr; node = node->next)
            delete static_cast<t_dxf_circle*>(node->item);
    }

    // Corners run from (x1, y1) along the lower edge, so vertex 1 starts the right edge when x1 <
    // x2 and y1 < y2. The returned reference lets a caller reshape the contour while this object
    // still owns it.
    t_dxf_chain& rectangle(const char* layer, double x1, double y1, double x2, double y2)
    {
        t_dxf_chain* chain = new t_dxf_chain();
        chain->layer = copy_text(layer);
        const double corners[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
        for (const auto& c : corners)
        {
            t_dxf_vertex* v = new t_dxf_vertex();
            v->x = c[0];
            v->y = c[1];
            chain->vertices.append(v);
        }
        contours.append(chain);
        return *chain;
    }
    t_dxf_circle& circle(const char* layer, double cx, double cy, double r)
    {
        t_dxf_circle* item = new t_dxf_circle();
        item->layer = copy_text(layer);
        item->circle = t_circle(cx, cy, r);
        circles.append(item);
        return *item;
    }
};

// Indices run through the contours first and then the circles, so with one square and one circle
// the circle is item 1. The answer is -1 both for empty lists and when every box lies in another.
TEST(ContourContainment, OutermostItemIsTheFirstWhoseBoxNoOtherBoxHolds)
{
    struct OutermostCase
    {
        const char* why;
        std::function<void(Items&)> fill;
        int32_t expected;
    };
    const std::vector<OutermostCase> cases = {
        {"nothing to choose from", [](Items&) {}, -1},
        {"a small square listed before the big one that holds it",
         [](Items& items)
         {
             items.rectangle("0", 2, 2, 4, 4);
             items.rectangle("0", 0, 0, 10, 10);
         },
         1},
        {"circles count after all contours: the circle around the square",
         [](Items& items)
         {
             items.rectangle("0", 2, 2, 4, 4);
             items.circle("0", 3, 3, 10);
         },
         1},
        {"layers do not matter to the box test",
         [](Items& items)
         {
             items.circle("A", 0, 0, 1);
             items.circle("B", 0, 0, 5);
         },
         1},
        {"two equal boxes lie in each other: none is outermost",
         [](Items& items)
         {
             items.rectangle("0", 0, 0, 10, 10);
             items.circle("0", 5, 5, 5);
         },
         -1},
        {"an arc edge widens its contour's box",
         [](Items& items)
         {
             // This square ends at x = 2.9. By its vertices alone the second contour would end at
             // 2, neither box would hold the other and the answer would be 0; the arc's reach to 3
             // makes it 1.
             items.rectangle("0", 2.3, 0.7, 2.9, 1.3);
             t_dxf_chain& bulged = items.rectangle("0", 0, 0, 2, 2);
             // The right edge, from (2, 0) to (2, 2), a half circle out to x = 3.
             t_dxf_vertex& v = *static_cast<t_dxf_vertex*>(bulged.vertices.item_at(1));
             v.is_arc = 1;
             v.centre_x = 2;
             v.centre_y = 1;
             v.radius = 1;
             // The half circle runs from 270 degrees through 0 to 90. At 0 it touches x = 3, a
             // point that is no vertex.
             v.start_angle = 270;
             v.end_angle = 90;
             v.sweep = 180;
         },
         1},
    };
    for (const auto& c : cases)
    {
        Items items;
        c.fill(items);
        EXPECT_EQ(outermost_item_index(items.contours, items.circles), c.expected) << c.why;
    }
}

TEST(ContourContainment, NestedBoxesMayTouchButNotStickOut)
{
    // The arguments are width, height, low x, low y, high x and high y, so the outer box spans 0
    // to 10 both ways.
    const t_bounding_box outer(10, 10, 0, 0, 10, 10);
    struct BoxCase
    {
        const char* why;
        t_bounding_box inner;
        bool nested;
    };
    // The slack lies between the two cases that stick out on the left: 1e-6 passes and 1e-3 does
    // not. Equal boxes nest, unlike equal circles in the circle test.
    const std::vector<BoxCase> cases = {
        {"well inside", t_bounding_box(2, 2, 4, 4, 6, 6), true},
        {"the same box", outer, true},
        {"touching two sides", t_bounding_box(5, 5, 5, 5, 10, 10), true},
        {"out by less than the slack", t_bounding_box(5, 5, -1e-6, 0, 5 - 1e-6, 5), true},
        {"out by a thousandth", t_bounding_box(5, 5, -1e-3, 0, 5 - 1e-3, 5), false},
        {"larger than the outer box", t_bounding_box(12, 2, -1, 4, 11, 6), false},
        {"beside it", t_bounding_box(2, 2, 20, 4, 22, 6), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boxes_nested(c.inner, outer), c.nested) << c.why;
}

// Unlike the split contour, this test sees only the vertices: (2.5, 1) lies in the bulge but
// beyond the straight line from (2, 0) to (2, 2), so it is outside. The rule for heights on edges
// is the same for both.
TEST(ContourContainment, PointInChainTakesArcEdgesAsChords)
{
    // The square of the first case: its right side bulges out to x = 3.
    Contour square;
    square.straight(0, 0);
    square.arc(2, 0, 2, 1, 1);
    square.straight(2, 2);
    square.straight(0, 2);
    Contour empty;
    struct ChainCase
    {
        const char* why;
        // Refers to a chain owned by square or empty, both of which outlive the table.
        const t_dxf_chain& chain;
        t_point p;
        bool inside;
    };
    const std::vector<ChainCase> cases = {
        {"inside the square", *square.chain, {1, 1}, true},
        {"in the bulge, beyond the chord", *square.chain, {2.5, 1}, false},
        {"left of the square", *square.chain, {-0.5, 1}, false},
        {"on the lower edge: its height belongs to the edges above", *square.chain, {1, 0}, true},
        {"on the upper edge", *square.chain, {1, 2}, false},
        {"an empty chain holds nothing", *empty.chain, {0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(point_in_chain(c.p, c.chain), c.inside) << c.why;
}

TEST(ContourContainment, InsideAnythingLooksAtSameLayerContoursAndCircles)
{
    Items items;
    items.rectangle("A", 0, 0, 10, 10);
    items.circle("B", 5, 5, 20);
    // Kept apart from items, so a probe is never in the lists it is tested against.
    Items probes;
    struct AnythingCase
    {
        const char* why;
        const t_dxf_chain* contour;
        const t_dxf_circle* circle;
        bool inside;
    };
    // Each case sets exactly one of the two pointers. In the big circle, the probe at (5, 20)
    // reaches 15 + 1 = 16 from the centre, within 20, while the one at (30, 5) is already 25 away.
    const std::vector<AnythingCase> cases = {
        {"a contour in the square on its layer", &probes.rectangle("A", 2, 2, 4, 4), nullptr, true},
        {"a contour in the circle on its layer", &probes.rectangle("B", 2, 2, 4, 4), nullptr, true},
        {"a contour on a third layer is inside nothing", &probes.rectangle("C", 2, 2, 4, 4), nullptr, false},
        {"a contour outside the square on its layer", &probes.rectangle("A", 12, 2, 14, 4), nullptr, false},
        {"a circle in the square", nullptr, &probes.circle("A", 5, 5, 1), true},
        {"a circle beyond the big circle", nullptr, &probes.circle("B", 30, 5, 1), false},
        {"a circle in the big circle, away from the square", nullptr, &probes.circle("B", 5, 20, 1), true},
        {"a circle on a third layer", nullptr, &probes.circle("C", 5, 5, 1), false},
    };
    for (const auto& c : cases)
    {
        const bool inside = c.contour != nullptr
                                ? contour_inside_anything(*c.contour, items.contours, items.circles)
                                : circle_inside_anything(*c.circle, items.contours, items.circles);
        EXPECT_EQ(inside, c.inside) << c.why;
    }
    // The item's own entry does not hold it.
    const t_dxf_chain& square = *static_cast<const t_dxf_chain*>(items.contours.head->item);
    const t_dxf_circle& circle = *static_cast<const t_dxf_circle*>(items.circles.head->item);
    // The square and the circle are on different layers, so the only entry on each one's layer is
    // its own, and a true result could come only from matching an item with itself.
    EXPECT_FALSE(contour_inside_anything(square, items.contours, items.circles));
    EXPECT_FALSE(circle_inside_anything(circle, items.contours, items.circles));
}

} // namespace
