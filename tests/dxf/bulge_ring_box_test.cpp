#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "geometry/tolerance.h"
#include "project/job/shape_list.h"
#include "project/job/shape_list_entry.h"
#include "dxf/shape_importer.h"

#include "dxf_test_files.h"
#include "import_capture.h"
#include "written_dxf_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{

// A vertex of a polyline and the bulge of the edge that leaves it.
struct t_bulged_vertex
{
    double x;
    double y;
    double bulge;
};
typedef std::vector<t_bulged_vertex> t_ring;

struct t_extent
{
    double min_x = 1e300;
    double min_y = 1e300;
    double max_x = -1e300;
    double max_y = -1e300;

    void widen(double x, double y)
    {
        min_x = std::fmin(min_x, x);
        min_y = std::fmin(min_y, y);
        max_x = std::fmax(max_x, x);
        max_y = std::fmax(max_y, y);
    }
};

std::string full(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string closed_polyline_text(const t_ring& ring)
{
    std::string text = "0\nLWPOLYLINE\n8\n0\n90\n" + std::to_string(ring.size()) + "\n70\n1\n";
    for (const t_bulged_vertex& v : ring)
        text += "10\n" + full(v.x) + "\n20\n" + full(v.y) + "\n42\n" + full(v.bulge) + "\n";
    return text;
}

std::string drawing_text(const std::vector<t_ring>& rings)
{
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (const t_ring& ring : rings)
        text += closed_polyline_text(ring);
    return text + "0\nENDSEC\n0\nEOF\n";
}

// The ring drawn from its last vertex back to its first: the edge from
// vertex i + 1 back to vertex i bends the other way.
t_ring drawn_the_other_way(const t_ring& ring)
{
    t_ring back;
    const size_t n = ring.size();
    for (size_t j = 0; j < n; ++j)
    {
        const size_t from = n - 1 - j;
        back.push_back({ring[from].x, ring[from].y, -ring[(from + n - 1) % n].bulge});
    }
    return back;
}

// Below this a bulge is a straight edge, as the import takes it.
constexpr double k_straight_bulge = 1e-5;
// Points sampled along each arc for its extent.
constexpr int k_arc_samples = 20000;

// The extent of a ring drawn as the file says: its vertices and every arc
// sampled, each arc from its chord and bulge (the included angle is four
// times the bulge's arctangent, positive counter-clockwise). Sampling every
// sweep / 20000 comes within r (1 - cos(pi / 20000)) < 1.3e-8 r of the
// arc's true extremes.
t_extent drawn_extent(const t_ring& ring)
{
    t_extent extent;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i)
    {
        const t_bulged_vertex& p = ring[i];
        const t_bulged_vertex& q = ring[(i + 1) % n];
        extent.widen(p.x, p.y);
        if (std::fabs(p.bulge) <= k_straight_bulge)
            continue;
        const double included = 4.0 * std::atan(p.bulge);
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        // the centre lies off the chord's middle along its left normal
        const double along_normal = 0.5 / std::tan(included / 2.0);
        const double cx = 0.5 * (p.x + q.x) - dy * along_normal;
        const double cy = 0.5 * (p.y + q.y) + dx * along_normal;
        const double radius = std::hypot(p.x - cx, p.y - cy);
        const double from = std::atan2(p.y - cy, p.x - cx);
        for (int k = 1; k < k_arc_samples; ++k)
        {
            const double a = from + included * k / k_arc_samples;
            extent.widen(cx + radius * std::cos(a), cy + radius * std::sin(a));
        }
    }
    return extent;
}

struct t_imported_ring
{
    std::vector<std::pair<double, double>> vertices;
    t_bounding_box box;       // as the import computed it
    t_bounding_box shape_box; // as the shape editor computes it
};

// Every part and hole of the import, with both of its boxes.
std::vector<t_imported_ring> imported_rings(t_shape_importer& importer)
{
    std::vector<t_imported_ring> rings;
    for (int32_t part = 0; part < importer.get_part_count("0"); ++part)
    {
        t_imported_outline outline;
        if (!importer.get_part_info("0", part, outline))
        {
            ADD_FAILURE() << "part " << part << " cannot be read";
            continue;
        }
        t_imported_ring ring;
        importer.get_part_bounds("0", part, ring.box);
        for (int32_t v = 0; v < outline.vertex_count; ++v)
        {
            t_imported_vertex vertex;
            importer.get_part_vertex("0", part, v, vertex);
            ring.vertices.emplace_back(vertex.x, vertex.y);
        }
        rings.push_back(ring);
        for (int32_t h = 0; h < outline.hole_count; ++h)
        {
            t_imported_outline hole;
            importer.get_hole_info("0", part, h, hole);
            t_imported_ring hole_ring;
            importer.get_hole_bounds("0", part, h, hole_ring.box);
            for (int32_t v = 0; v < hole.vertex_count; ++v)
            {
                t_imported_vertex vertex;
                importer.get_hole_vertex("0", part, h, v, vertex);
                hole_ring.vertices.emplace_back(vertex.x, vertex.y);
            }
            rings.push_back(hole_ring);
        }
    }
    // build_items gives the same outlines in the same order, as the shape
    // editor takes them
    t_shape_list list;
    importer.build_items(list);
    size_t k = 0;
    for (t_list_node* node = list.entries.head; node != nullptr && k < rings.size(); node = node->next, ++k)
    {
        t_shape& shape = *static_cast<t_shape_list_entry*>(node->item)->shape;
        shape.update_bounding_box();
        rings[k].shape_box = shape.box;
    }
    EXPECT_EQ(k, rings.size());
    return rings;
}

void expect_box_near(const t_bounding_box& box, const t_extent& expected, double tol)
{
    EXPECT_NEAR(box.min.x, expected.min_x, tol);
    EXPECT_NEAR(box.min.y, expected.min_y, tol);
    EXPECT_NEAR(box.max.x, expected.max_x, tol);
    EXPECT_NEAR(box.max.y, expected.max_y, tol);
    EXPECT_NEAR(box.L, expected.max_x - expected.min_x, 2 * tol);
    EXPECT_NEAR(box.W, expected.max_y - expected.min_y, 2 * tol);
}

// The case: a 30 x 90 slot drawn as a closed polyline, two straight sides and
// two half circles clockwise (bulge -1), the lower end's first vertex 2e-12
// below its axis. The lower half circle then started at a tiny negative
// angle, its bottom was left out of its box, and the part came in 30 x 75:
// the window placed none of it. Its neighbours: the same slot turned a
// quarter at a time, mirrored, drawn the other way round, with its vertex
// on the axis, a hair above it or further below.
TEST(DxfBulgeRingBox, ASlotWhoseEndStartsAHairBelowItsAxisKeepsItsWholeBox)
{
    for (const uint32_t mix : {0u, 1u})
    {
        SCOPED_TRACE(mix == 0 ? "layers kept apart" : "layers mixed");
        const ImportCapture result =
            import_file(seed_path("a_slot_a_hair_below_its_axis.dxf"), k_default_linking, mix,
                        [](t_shape_importer& importer)
                        {
                            const std::vector<t_imported_ring> rings = imported_rings(importer);
                            ASSERT_EQ(rings.size(), 1u);
                            for (const t_bounding_box& box : {rings[0].box, rings[0].shape_box})
                            {
                                EXPECT_NEAR(box.L, 30.0, 1e-9);
                                EXPECT_NEAR(box.W, 90.0, 1e-9);
                                EXPECT_NEAR(box.min.y, -15.0, 1e-9);
                            }
                        });
        EXPECT_EQ(result.status, k_import_done);
    }

    struct t_case
    {
        std::string why;
        t_ring ring;
    };
    std::vector<t_case> cases;
    for (const double hair : {2e-12, -2e-12, 0.0, 1e-9, 3e-7})
        for (int quarter = 0; quarter < 4; ++quarter)
            for (const bool mirrored : {false, true})
                for (const bool reversed : {false, true})
                {
                    t_ring ring = {{0, 0, 0}, {0, 60, -1}, {30, 60, 0}, {30, -hair, -1}};
                    for (t_bulged_vertex& v : ring)
                    {
                        for (int q = 0; q < quarter; ++q)
                            v = {-v.y, v.x, v.bulge};
                        if (mirrored)
                            v = {-v.x, v.y, -v.bulge};
                    }
                    if (reversed)
                        ring = drawn_the_other_way(ring);
                    cases.push_back({"a hair of " + full(hair) + ", turned " + std::to_string(quarter) +
                                         " quarters" + (mirrored ? ", mirrored" : "") +
                                         (reversed ? ", drawn the other way" : ""),
                                     ring});
                }
    const std::string path = written_dxf_folder() + "/slot.dxf";
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::ofstream(path, std::ios::binary) << drawing_text({c.ring});
        const t_extent expected = drawn_extent(c.ring);
        const double length = expected.max_x - expected.min_x;
        const double width = expected.max_y - expected.min_y;
        EXPECT_NEAR(std::fmin(length, width), 30.0, 1e-6) << "the drawing is the slot";
        EXPECT_NEAR(std::fmax(length, width), 90.0, 1e-6);
        const ImportCapture result = import_file(path, k_default_linking, 0,
                                                 [&expected](t_shape_importer& importer)
                                                 {
                                                     const std::vector<t_imported_ring> rings =
                                                         imported_rings(importer);
                                                     ASSERT_EQ(rings.size(), 1u);
                                                     expect_box_near(rings[0].box, expected, 1e-6);
                                                     expect_box_near(rings[0].shape_box, expected, 1e-6);
                                                 });
        EXPECT_EQ(result.status, k_import_done);
    }
}

// Random rings of bulged edges, loose or as holes of a plate: vertices on
// one circle near and on the axes (a hair off them, as drawings from other
// programs have them) joined by arcs of that circle, slots turned every
// way, and polygons of random bulges whose chords run in every direction,
// each drawn either way round. Every ring comes in with the box of its own
// vertices and arcs, both as the import computes it and as the shape
// editor does. Seeded, so a failure repeats.
TEST(DxfBulgeRingBox, EveryRingOfRandomBulgesHasTheBoxOfItsVerticesAndArcs)
{
    std::mt19937 random(131);
    const auto uniform = [&random](double low, double high)
    { return std::uniform_real_distribution<double>(low, high)(random); };
    const auto pick = [&random](int count)
    { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    const double hairs[] = {0.0, 2e-12, -2e-12, 1e-13, -1e-13, 1e-9, -1e-9, 3e-7, -3e-7};
    const auto hair = [&]() { return hairs[pick(9)]; };

    const auto circle_ring = [&](double cx, double cy, double r)
    {
        // distinct places ten degrees apart at least, most on or near an axis
        std::vector<double> degrees;
        const double base = pick(2) == 0 ? 0.0 : uniform(0.0, 360.0);
        const int wanted = 2 + pick(5);
        for (int tries = 0; tries < 40 && static_cast<int>(degrees.size()) < wanted; ++tries)
        {
            const double a =
                pick(3) < 2 ? std::fmod(base + 90.0 * pick(4) + hair() * 1e3, 360.0) : uniform(0.0, 360.0);
            bool apart = true;
            for (const double b : degrees)
                apart = apart && std::fabs(std::remainder(a - b, 360.0)) > 10.0;
            if (apart)
                degrees.push_back(a < 0.0 ? a + 360.0 : a);
        }
        if (degrees.size() < 2)
            degrees.push_back(std::fmod(degrees[0] + 180.0, 360.0));
        std::sort(degrees.begin(), degrees.end());
        t_ring ring;
        for (size_t i = 0; i < degrees.size(); ++i)
        {
            const double next = i + 1 < degrees.size() ? degrees[i + 1] : degrees[0] + 360.0;
            const double a = degrees[i] * k_pi / 180.0;
            ring.push_back({cx + r * std::cos(a) + hair(), cy + r * std::sin(a) + hair(),
                            std::tan((next - degrees[i]) * k_pi / 180.0 / 4.0)});
        }
        return ring;
    };
    const auto slot_ring = [&](double cx, double cy, double r)
    {
        const double w = r * uniform(0.3, 0.8);
        const double h = r * uniform(0.5, 1.5);
        const double x0 = cx - w / 2;
        const double y0 = cy - h / 2;
        t_ring ring = {
            {x0, y0 + hair(), 0}, {x0, y0 + h, -1}, {x0 + w, y0 + h + hair(), 0}, {x0 + w, y0 + hair(), -1}};
        const double turn = pick(2) == 0 ? 90.0 * pick(4) * k_pi / 180.0 : uniform(0.0, 2 * k_pi);
        for (t_bulged_vertex& v : ring)
        {
            const double x = v.x - cx;
            const double y = v.y - cy;
            v.x = cx + x * std::cos(turn) - y * std::sin(turn);
            v.y = cy + x * std::sin(turn) + y * std::cos(turn);
        }
        return ring;
    };
    const auto polygon_ring = [&](double cx, double cy, double r)
    {
        t_ring ring;
        // three vertices at least: two edges of two vertices could draw one
        // arc twice, which the import reads once
        const int n = 3 + pick(4);
        for (int i = 0; i < n; ++i)
        {
            const double a = (360.0 * i / n + uniform(0.0, 300.0 / n)) * k_pi / 180.0;
            const double bulges[] = {0.0, 1.0, -1.0, uniform(-1.2, 1.2), uniform(-0.3, 0.3)};
            const double d = r * uniform(0.4, 1.0);
            ring.push_back({cx + d * std::cos(a), cy + d * std::sin(a), bulges[pick(5)]});
        }
        return ring;
    };

    const std::string path = written_dxf_folder() + "/rings.dxf";
    int checked = 0;
    for (int drawing = 0; drawing < 12; ++drawing)
    {
        const bool in_a_plate = drawing % 2 == 1;
        std::vector<t_ring> rings;
        if (in_a_plate)
            rings.push_back({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}});
        for (int i = 0; i < 16; ++i)
        {
            const double cx = 125 + 250 * (i % 4) + uniform(-20, 20);
            const double cy = 125 + 250 * (i / 4) + uniform(-20, 20);
            const double r = pick(2) == 0 ? uniform(0.5, 40.0) : (pick(2) == 0 ? 1.0 : 10.0);
            const int kind = pick(3);
            t_ring ring = kind == 0   ? circle_ring(cx, cy, r)
                          : kind == 1 ? slot_ring(cx, cy, r)
                                      : polygon_ring(cx, cy, r);
            if (pick(2) == 0)
                ring = drawn_the_other_way(ring);
            rings.push_back(ring);
        }
        SCOPED_TRACE("drawing " + std::to_string(drawing));
        std::ofstream(path, std::ios::binary) << drawing_text(rings);
        const ImportCapture result =
            import_file(path, k_default_linking, 0,
                        [&](t_shape_importer& importer)
                        {
                            const std::vector<t_imported_ring> imported = imported_rings(importer);
                            EXPECT_EQ(imported.size(), rings.size()) << "every ring comes in";
                            for (const t_imported_ring& got : imported)
                            {
                                // the ring drawn with these vertices, which the import takes as they are
                                const t_ring* drawn = nullptr;
                                for (const t_ring& ring : rings)
                                {
                                    bool all = ring.size() == got.vertices.size();
                                    for (const auto& v : got.vertices)
                                    {
                                        bool found = false;
                                        for (const t_bulged_vertex& w : ring)
                                            found = found || (w.x == v.first && w.y == v.second);
                                        all = all && found;
                                    }
                                    if (all)
                                        drawn = &ring;
                                }
                                ASSERT_NE(drawn, nullptr) << "an outline of vertices that were drawn";
                                const t_extent expected = drawn_extent(*drawn);
                                // the sampling's reach short of the extremes (radii stay
                                // below 100) and the rounding of the centres; an extreme
                                // left out misses by a radius, 0.5 at least
                                const double tol = 1e-6;
                                SCOPED_TRACE(closed_polyline_text(*drawn));
                                expect_box_near(got.box, expected, tol);
                                expect_box_near(got.shape_box, expected, tol);
                                ++checked;
                            }
                        });
        EXPECT_EQ(result.status, k_import_done);
    }
    EXPECT_EQ(checked, 12 * 16 + 6);
}

} // namespace
