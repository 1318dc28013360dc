#include "nesting/nest_polygon.h"

TNestPolygon::TNestPolygon()
    : t_polygon(), inflated_min_x(0.0), inflated_min_y(0.0), inflated_max_x(0.0), inflated_max_y(0.0)
{
}

TNestPolygon::TNestPolygon(const TNestPolygon& other)
    : t_polygon(other), inflated_min_x(other.inflated_min_x), inflated_min_y(other.inflated_min_y),
      inflated_max_x(other.inflated_max_x), inflated_max_y(other.inflated_max_y)
{
}

TNestPolygon::TNestPolygon(const t_polygon& other)
    : t_polygon(other), inflated_min_x(0.0), inflated_min_y(0.0), inflated_max_x(0.0), inflated_max_y(0.0)
{
    perimeter = 0.0;
}

TNestPolygon& TNestPolygon::operator=(const TNestPolygon& other)
{
    if (this == &other)
        return *this;
    t_polygon::operator=(other);
    inflated_min_x = other.inflated_min_x;
    inflated_min_y = other.inflated_min_y;
    inflated_max_x = other.inflated_max_x;
    inflated_max_y = other.inflated_max_y;
    return *this;
}

TNestPolygon::~TNestPolygon() = default;

void TNestPolygon::assign(const t_polygon& other)
{
    t_polygon::operator=(other);
    inflated_min_x = 0.0;
    inflated_min_y = 0.0;
    inflated_max_x = 0.0;
    inflated_max_y = 0.0;
}

void TNestPolygon::clear()
{
    t_polygon::clear();
    inflated_min_x = 0.0;
    inflated_min_y = 0.0;
    inflated_max_x = 0.0;
    inflated_max_y = 0.0;
}

void TNestPolygon::Dump(FILE* out) const
{
    write_text(out);
    std::fprintf(out, "inflated_min_x=%lf\ninflated_min_y=%lf\ninflated_max_x=%lf\ninflated_max_y=%lf\n",
                 inflated_min_x, inflated_min_y, inflated_max_x, inflated_max_y);
}
