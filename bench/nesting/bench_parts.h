#ifndef ZARN_BENCH_NESTING_BENCH_PARTS_H
#define ZARN_BENCH_NESTING_BENCH_PARTS_H

// Deterministic part outlines and a plain sheet for the nesting
// micro-benchmarks, so that runs compare.

#include "geometry/polygon.h"

#include <cmath>
#include <random>
#include <vector>

namespace bench_parts
{

const double k_tol = 1e-6;
const double k_sheet_length = 2000.0;
const double k_sheet_height = 1000.0;
const double k_scale = 1e8 / k_sheet_length;

// A star-shaped outline of n vertices with radii between 0.5 r and r, every
// third edge an outward arc, moved so that its box starts at the origin.
inline t_polygon MakePart(std::mt19937& random, int32_t n, double r)
{
    std::uniform_real_distribution<double> radius(0.5 * r, r);
    t_polygon p(n);
    for (int32_t i = 0; i < n; i++)
    {
        const double a = 6.283185307179586 * i / n;
        const double d = radius(random);
        p.vertices[i] = t_vertex(d * std::cos(a), d * std::sin(a), 0);
    }
    for (int32_t i = 0; i < n; i += 3)
    {
        const t_vertex& a = p.vertices[i];
        const t_vertex& b = p.vertices[(i + 1) % n];
        t_arc& arc = p.arcs[i];
        arc.is_arc = 1;
        arc.direction = 1; // clockwise: a shallow inward bay between the two vertices
        const double mx = 0.5 * (a.x + b.x), my = 0.5 * (a.y + b.y);
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // Centre on the outer side at the chord's length: a sweep of 60 degrees.
        const double nx = (b.y - a.y) / len, ny = -(b.x - a.x) / len;
        arc.centre = t_point(mx + nx * len * 0.866, my + ny * len * 0.866);
        arc.radius = len;
    }
    p.update_arcs_from_vertices(k_tol);
    p.update_bounding_box();
    p.move_box_to_origin();
    p.update_bounding_box();
    return p;
}

inline std::vector<t_polygon> MakeParts(int32_t count)
{
    std::mt19937 random(2024);
    std::vector<t_polygon> parts;
    for (int32_t i = 0; i < count; i++)
        parts.push_back(MakePart(random, 6 + static_cast<int32_t>(random() % 30), 20.0 + random() % 60));
    return parts;
}

// The rectangle of length by height with its lower left corner at (x, y),
// counter-clockwise, its box up to date.
inline t_polygon MakeRectangle(double x, double y, double length, double height)
{
    t_polygon p(4);
    p.vertices[0] = t_vertex(x, y, 0);
    p.vertices[1] = t_vertex(x + length, y, 0);
    p.vertices[2] = t_vertex(x + length, y + height, 0);
    p.vertices[3] = t_vertex(x, y + height, 0);
    p.update_bounding_box();
    return p;
}

inline t_polygon MakeSheet()
{
    return MakeRectangle(0.0, 0.0, k_sheet_length, k_sheet_height);
}

} // namespace bench_parts

#endif
