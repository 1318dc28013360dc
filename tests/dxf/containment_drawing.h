#ifndef ZARN_TESTS_DXF_CONTAINMENT_DRAWING_H
#define ZARN_TESTS_DXF_CONTAINMENT_DRAWING_H

#include "geometry/text_buffer.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_vertex.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// The circles and closed contours of one drawing, owned, in the order the
// import numbers them.
struct Drawing
{
    std::vector<t_dxf_chain*> contours;
    std::vector<t_dxf_circle*> circles;

    Drawing() = default;
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    ~Drawing()
    {
        for (t_dxf_chain* contour : contours)
            delete_dxf_chain_with_vertices(contour);
        for (t_dxf_circle* circle : circles)
            delete circle;
    }

    void circle(double x, double y, double radius, const char* layer = "0")
    {
        t_dxf_circle* c = new t_dxf_circle();
        c->circle.centre = t_point(x, y);
        c->circle.radius = radius;
        c->layer = text_buffer::new_copy(layer);
        circles.push_back(c);
    }
    // The closed straight-edged contour through corners.
    void polygon(std::initializer_list<std::pair<double, double>> corners, const char* layer)
    {
        t_dxf_chain* chain = new t_dxf_chain();
        chain->layer = text_buffer::new_copy(layer);
        for (const auto& corner : corners)
        {
            t_dxf_vertex* v = new t_dxf_vertex();
            v->x = corner.first;
            v->y = corner.second;
            chain->vertices.append(v);
        }
        chain->flags = 1;
        contours.push_back(chain);
    }
    // The square of side 2 half about (x, y).
    void square(double x, double y, double half, const char* layer = "0")
    {
        polygon({{x - half, y - half}, {x + half, y - half}, {x + half, y + half}, {x - half, y + half}},
                layer);
    }
    // The triangle of base 2 about (x, y) whose apex lies height above it
    // (below it when height is negative).
    void triangle(double x, double y, double height, const char* layer = "0")
    {
        polygon({{x - 1.0, y}, {x + 1.0, y}, {x, y + height}}, layer);
    }
    // The closed contour through corners, the edge leaving corner k an arc
    // of bulge bulges[k] as a polyline draws it (0: straight).
    void bulged(const std::vector<std::pair<double, double>>& corners, const std::vector<double>& bulges,
                const char* layer = "0")
    {
        constexpr double pi = 3.141592653589793;
        t_dxf_chain* chain = new t_dxf_chain();
        chain->layer = text_buffer::new_copy(layer);
        const size_t n = corners.size();
        for (size_t k = 0; k < n; ++k)
        {
            t_dxf_vertex* v = new t_dxf_vertex();
            v->x = corners[k].first;
            v->y = corners[k].second;
            const double b = bulges[k];
            if (b != 0.0)
            {
                const double wx = corners[(k + 1) % n].first;
                const double wy = corners[(k + 1) % n].second;
                const double h = 2.0 * std::atan(b);
                const double r = std::fabs(0.5 * std::hypot(wx - v->x, wy - v->y) / std::sin(h));
                const double chord = std::atan2(wy - v->y, wx - v->x);
                const double a = b > 0.0 ? chord + 0.5 * pi - h : chord - 0.5 * pi - h;
                v->is_arc = 1;
                v->centre_x = v->x + r * std::cos(a);
                v->centre_y = v->y + r * std::sin(a);
                v->radius = r;
                v->direction = b < 0.0 ? 1 : 0;
                const auto angle = [&](double x, double y)
                {
                    const double degrees = std::atan2(y - v->centre_y, x - v->centre_x) * 180.0 / pi;
                    return degrees < 0.0 ? degrees + 360.0 : degrees;
                };
                v->start_angle = angle(v->x, v->y);
                v->end_angle = angle(wx, wy);
                const double sweep =
                    v->direction == 0 ? v->end_angle - v->start_angle : v->start_angle - v->end_angle;
                v->sweep = sweep <= 0.0 ? sweep + 360.0 : sweep;
            }
            chain->vertices.append(v);
        }
        chain->flags = 1;
        contours.push_back(chain);
    }
    // The half disc of radius r over (x, y): an arc edge counter-clockwise
    // from (x + r, y) over the top to (x - r, y), then straight back. Its
    // highest point is the arc's top, above both vertices.
    void half_disc(double x, double y, double r, const char* layer = "0")
    {
        t_dxf_chain* chain = new t_dxf_chain();
        chain->layer = text_buffer::new_copy(layer);
        t_dxf_vertex* right = new t_dxf_vertex();
        right->x = x + r;
        right->y = y;
        right->is_arc = 1;
        right->centre_x = x;
        right->centre_y = y;
        right->radius = r;
        right->start_angle = 0.0;
        right->end_angle = 180.0;
        right->sweep = 180.0;
        chain->vertices.append(right);
        t_dxf_vertex* left = new t_dxf_vertex();
        left->x = x - r;
        left->y = y;
        chain->vertices.append(left);
        chain->flags = 1;
        contours.push_back(chain);
    }
};

#endif
