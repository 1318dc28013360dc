#ifndef ZARN_GEOMETRY_VERTEX_H
#define ZARN_GEOMETRY_VERTEX_H

#include "geometry/point.h"

#include <cstdint>

// A polygon vertex. user_data belongs to the caller: geometry code never
// interprets it and carries it along with every copy.
struct t_vertex
{
    double x;
    double y;
    uint64_t user_data;

    t_vertex() : x(0.0), y(0.0), user_data(0) {}
    t_vertex(double px, double py, uint64_t data) : x(px), y(py), user_data(data) {}
    t_vertex(const t_vertex& other) = default;
    t_vertex& operator=(const t_vertex& other) = default;

    void set(const t_vertex& other) { *this = other; }

    // x and y from the point; user_data becomes 0.
    void assign_point(const t_point& p)
    {
        x = p.x;
        y = p.y;
        user_data = 0;
    }

    t_point to_point() const { return t_point(x, y); }
};

// A vertex at the point with user_data 0.
t_vertex make_vertex(const t_point& p);

#endif
