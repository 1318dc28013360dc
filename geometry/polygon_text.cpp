/*
 * Prints a contour as text and rebuilds one from a stream. The writers print stored values and
 * compute none, so radii and angles are only as fresh as their last update. The reader collects
 * everything in temporary vectors and replaces the polygon once the last number is accepted. It
 * computes no angles, so the arc updates must follow before sweeps are used.
 */
#include "geometry/polygon.h"

#include <cmath>
#include <cstdio>
#include <vector>

void t_polygon::dump(FILE* out) const
{
    std::fprintf(out, "num vertices = %d\n", count);
    for (int32_t i = 0; i < count; ++i)
    {
        const t_arc& a = arcs[i];
        std::fprintf(out, "x = %10lf y = %10lf isarc = %d", vertices[i].x, vertices[i].y, a.is_arc);
        // Each branch ends the line itself, so an arc's data stay on the line of its start vertex.
        if (a.is_arc != 0)
            std::fprintf(out, " dir = %d cx = %10lf cy = %10lf radius = %10lf\n", a.direction, a.centre.x,
                         a.centre.y, a.radius);
        else
            std::fprintf(out, "\n");
    }
}

void t_polygon::dump_from(FILE* out, int32_t start) const
{
    std::fprintf(out, "num vertices = %d\n", count);
    for (int32_t k = 0; k < count; ++k)
    {
        // In C++ the remainder of a negative number is not positive, hence the second step: start
        // = -1 with count 4 gives -1, then 3, the last vertex.
        const int32_t i = ((start + k) % count + count) % count;
        const t_arc& a = arcs[i];
        std::fprintf(out, "index = %d x = %lf y = %lf isarc = %d", k, vertices[i].x, vertices[i].y, a.is_arc);
        if (a.is_arc != 0)
            std::fprintf(out,
                         " dir = %d cx = %lf cy = %lf radius = %lf start_angle = %lf stop_angle = %lf "
                         "sweep_angle = %lf\n",
                         a.direction, a.centre.x, a.centre.y, a.radius, a.start_angle, a.end_angle,
                         a.sweep_angle);
        else
            std::fprintf(out, "\n");
    }
}

void t_polygon::write_text(FILE* out) const
{
    std::fprintf(out, "%d\n", count);
    for (int32_t i = 0; i < count; ++i)
    {
        const t_arc& a = arcs[i];
        // The flag tells whether seven more numbers follow on the line: direction, centre x and y,
        // radius and three angles.
        std::fprintf(out, "%d %10lf %10lf %d", i, vertices[i].x, vertices[i].y, a.is_arc);
        if (a.is_arc != 0)
            std::fprintf(out, " %d %10lf %10lf %lf %lf %lf %lf\n", a.direction, a.centre.x, a.centre.y,
                         a.radius, a.start_angle, a.end_angle, a.sweep_angle);
        else
            std::fprintf(out, "\n");
    }
}

int32_t t_polygon::read_text(FILE* in)
{
    int n = 0;
    // The comparison with 1 catches end of input as well as text that is no number. A count of 0
    // is accepted and empties the polygon.
    if (std::fscanf(in, "%d\n", &n) != 1 || n < 0)
        return 0;
    // Read everything before allocating: the stated count alone never sizes an array.
    std::vector<t_vertex> read_vertices;
    std::vector<t_arc> read_arcs;
    for (int k = 0; k < n; ++k)
    {
        t_vertex v;
        t_arc a;
        int flag = 0;
        // A non-finite value is refused as an unreadable one; the outline stays.
        if (std::fscanf(in, "%lf%lf%d", &v.x, &v.y, &flag) != 3 || !std::isfinite(v.x) || !std::isfinite(v.y))
            return 0;
        // Flags of 1 or more are stored as 1; zero and negative ones leave a straight edge.
        if (flag >= 1)
        {
            int direction = 0;
            a.is_arc = 1;
            if (std::fscanf(in, "%d%lf%lf%lf", &direction, &a.centre.x, &a.centre.y, &a.radius) != 4 ||
                !std::isfinite(a.centre.x) || !std::isfinite(a.centre.y) || !std::isfinite(a.radius))
                return 0;
            // Reduced to 0 or 1: an input of 5 becomes 1 and -1 becomes 0, the value signed_area
            // takes as counter-clockwise.
            a.direction = direction > 0 ? 1 : 0;
        }
        read_vertices.push_back(v);
        read_arcs.push_back(a);
    }
    // From here on no input can be refused, so the old arrays may go.
    reallocate(n);
    for (int32_t i = 0; i < count; ++i)
    {
        vertices[i] = read_vertices[i];
        arcs[i] = read_arcs[i];
    }
    // Runs after the copy because arc i ends at vertex i + 1, which is not yet in place while
    // entry i is being copied.
    for (int32_t i = 0; i < count; ++i)
    {
        if (arcs[i].is_arc == 0)
            continue;
        arcs[i].start = vertices[i].to_point();
        arcs[i].end = vertices[(i + 1) % count].to_point();
    }
    return 1;
}

void t_polygon::print() const
{
    std::printf("num_vertices = %d\n", count);
    for (int32_t i = 0; i < count; ++i)
    {
        const t_arc& a = arcs[i];
        std::printf("[%d] %lf, %lf", i, vertices[i].x, vertices[i].y);
        if (a.is_arc != 0)
            std::printf(" cx=%lf, cy=%lf, r=%lf, d=%d, sweep=%lf", a.centre.x, a.centre.y, a.radius,
                        a.direction, a.sweep_angle);
        std::printf("\n");
    }
}
