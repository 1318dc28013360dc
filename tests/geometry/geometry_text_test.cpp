/*
 * Pins the text that polygons, circles, boxes and shapes write to a C stream, and what their
 * readers accept from one. Writers run on a temporary file whose content is then compared in full
 * or by its beginning, while readers get a temporary file filled beforehand. A reader returns 1 on
 * success and 0 on failure, and a polygon whose read fails must keep its old vertices.
 */
#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"

#include "geometry/polygon_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

// Runs write on a temporary stream and returns what it wrote.
template <typename Write> std::string written(Write write)
{
    FILE* f = std::tmpfile();
    write(f);
    // Besides going back to the start, this is the positioning call C requires between writing to
    // a stream and reading from it.
    std::rewind(f);
    std::string text;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

// A stream holding text, positioned at its start; the caller closes it.
FILE* stream_of(const char* text)
{
    FILE* f = std::tmpfile();
    std::fputs(text, f);
    // Without this a reader would start at the end of the text and find nothing.
    std::rewind(f);
    return f;
}

TEST(GeometryText, PolygonWriteTextAndDumps)
{
    const t_polygon p = make_half_disc(0);
    EXPECT_EQ(written([&](FILE* f) { p.write_text(f); }),
              "2\n0   1.000000   0.000000 1 0   0.000000   0.000000 1.000000 0.000000 180.000000 180.000000\n"
              "1  -1.000000   0.000000 0\n");
    EXPECT_EQ(
        written([&](FILE* f) { p.dump(f); }),
        "num vertices = 2\nx =   1.000000 y =   0.000000 isarc = 1 dir = 0 cx =   0.000000 cy =   0.000000 "
        "radius =   1.000000\nx =  -1.000000 y =   0.000000 isarc = 0\n");
    // The dump starts at vertex 1 and wraps round to vertex 0. The printed index counts from that
    // start, so index 0 shows the point (-1, 0).
    EXPECT_EQ(
        written([&](FILE* f) { p.dump_from(f, 1); }),
        "num vertices = 2\nindex = 0 x = -1.000000 y = 0.000000 isarc = 0\n"
        "index = 1 x = 1.000000 y = 0.000000 isarc = 1 dir = 0 cx = 0.000000 cy = 0.000000 radius = 1.000000 "
        "start_angle = 0.000000 stop_angle = 180.000000 sweep_angle = 180.000000\n");
}

TEST(GeometryText, PolygonReadText)
{
    // After the count, a vertex is x, y and an arc flag; flag 1 is followed by direction, centre
    // x, centre y and radius. The first vertex is thus (1, 0) with a clockwise arc of radius 1
    // about the origin.
    FILE* in = stream_of("2\n1 0 1 1 0 0 1\n-1 0 0\n");
    t_polygon p;
    EXPECT_EQ(p.read_text(in), 1);
    std::fclose(in);
    ASSERT_EQ(p.count, 2);
    EXPECT_EQ(p.arcs[0].is_arc, 1);
    EXPECT_EQ(p.arcs[0].direction, 1);
    EXPECT_EQ(p.arcs[0].radius, 1.0);
    EXPECT_TRUE(p.arcs[0].end.equals(-1, 0, 0.0)) << "arc points from the vertices";
    EXPECT_EQ(p.arcs[0].sweep_angle, 0.0) << "angles are not read";

    struct Case
    {
        const char* why;
        const char* text;
    };
    const Case failures[] = {
        {"negative count", "-2\n"},
        {"huge count with little data is not allocated up front", "2000000000\n1 2 0\n"},
        {"missing arc values", "1\n0 0 1 0 5\n"},
        {"no count", "x\n"},
        {"a nan coordinate", "1\nnan 0 0\n"},
        {"an infinite arc radius", "1\n0 0 1 0 5 5 inf\n"},
        {"a coordinate beyond the double range", "1\n1e999 0 0\n"},
    };
    for (const auto& c : failures)
    {
        FILE* f = stream_of(c.text);
        // Three vertices, a count that none of the failing texts announces, so a partial overwrite
        // would show.
        t_polygon kept = make_straight_polygon({{1, 1}, {2, 1}, {2, 2}});
        EXPECT_EQ(kept.read_text(f), 0) << c.why;
        EXPECT_EQ(kept.count, 3) << c.why << ": polygon unchanged";
        std::fclose(f);
    }
}

TEST(GeometryText, CircleBoxShapeAndItemForms)
{
    t_circle c(1, 2, 3);
    EXPECT_EQ(written([&](FILE* f) { c.write_text(f); }), "1.000000 2.000000 3.000000\n");
    EXPECT_EQ(written([&](FILE* f) { c.dump(f); }), "center_x=1.000000center_y=2.000000radius=3.000000\n");
    FILE* in = stream_of("4 5 6");
    t_circle read;
    EXPECT_EQ(read.read_text(in), 1);
    std::fclose(in);
    EXPECT_TRUE(read.equals(t_circle(4, 5, 6), 0.0));

    const t_bounding_box box(2, 3);
    EXPECT_EQ(written([&](FILE* f) { box.dump(f); }),
              "min_x=0.000000\nmin_y=0.000000\nmax_x=2.000000\nmax_y=3.000000\nL=2.000000\nW=3.000000\n");

    const t_shape empty;
    const std::string empty_dump = written([&](FILE* f) { empty.dump(f); });
    // rfind with position 0 can match only at the very beginning, so this is a starts-with test.
    // It stops at min_x= and leaves the limits of an empty box open.
    EXPECT_EQ(empty_dump.rfind("CIRCLE=\nBOUNDING BOX=\nmin_x=", 0), 0u) << empty_dump;
    EXPECT_EQ(written([&](FILE* f) { empty.dump_geometry(f); }), "");

    t_item_shape_array holes;
    holes.items = new t_item_shape[1];
    holes.count = 1;
    holes.items[0].shape.circle = new t_circle(0, 0, 1);
    holes.items[0].AllowFillHole = 1;
    const std::string dump = written([&](FILE* f) { holes.dump(f); });
    EXPECT_EQ(dump.rfind("HOLE COUNT = 1\nHOLE #0\nAllowFillHole=1\n_AllowFillHole=0\n,UserDefinedData=-1\n"
                         "trim=0.000000\nSHAPE=\nCIRCLE=\n0.000000 0.000000 1.000000\nBOUNDING BOX=\n",
                         0),
              0u)
        << dump;
}

TEST(GeometryText, ShapeReadText)
{
    t_shape s;
    // The shape's present outline decides the format: without a polygon, three numbers are read as
    // centre and radius.
    FILE* in = stream_of("1 2 3\n");
    EXPECT_EQ(s.read_text(in), 1) << "no polygon: a circle is read";
    std::fclose(in);
    ASSERT_NE(s.circle, nullptr);
    EXPECT_EQ(s.circle->radius, 3.0);

    t_shape with_polygon(new t_polygon(make_straight_polygon({{0, 0}, {1, 0}, {1, 1}})));
    in = stream_of("-1\n");
    // With a polygon in place the text is read as a vertex count, and -1 is refused.
    EXPECT_EQ(with_polygon.read_text(in), 0);
    std::fclose(in);
    ASSERT_NE(with_polygon.polygon, nullptr);
    EXPECT_EQ(with_polygon.polygon->count, 3) << "a failed read keeps the old outline";
    in = stream_of("1\n5 6 0\n");
    EXPECT_EQ(with_polygon.read_text(in), 1);
    std::fclose(in);
    // The reader accepts a single vertex, so callers cannot take a successful read to mean an
    // outline with area.
    EXPECT_EQ(with_polygon.polygon->count, 1);
}

} // namespace
