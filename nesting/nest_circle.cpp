/*
 * Keeps a circle together with a second, inflated box. Copying one TNestCircle to another carries
 * both, while a bare t_circle supplies only the circle. The two radius helpers at the end do not
 * use the type; they change a value in place and clamp it at zero.
 */
#include "nesting/nest_circle.h"

TNestCircle::TNestCircle()
    : t_circle(), inflated_min_x(0.0), inflated_max_x(0.0), inflated_min_y(0.0), inflated_max_y(0.0)
{
}

TNestCircle::TNestCircle(const TNestCircle& other)
    : t_circle(other), inflated_min_x(other.inflated_min_x), inflated_max_x(other.inflated_max_x),
      inflated_min_y(other.inflated_min_y), inflated_max_y(other.inflated_max_y)
{
}

TNestCircle::TNestCircle(const t_circle& circle)
    : t_circle(circle), inflated_min_x(0.0), inflated_max_x(0.0), inflated_min_y(0.0), inflated_max_y(0.0)
{
}

TNestCircle& TNestCircle::operator=(const TNestCircle& other)
{
    if (this == &other)
        return *this;
    t_circle::operator=(other);
    inflated_min_x = other.inflated_min_x;
    inflated_max_x = other.inflated_max_x;
    inflated_min_y = other.inflated_min_y;
    inflated_max_y = other.inflated_max_y;
    return *this;
}

// The test compares the base part, so assigning an object its own t_circle does nothing.
void TNestCircle::assign(const t_circle& circle)
{
    if (static_cast<const t_circle*>(this) == &circle)
        return;
    t_circle::operator=(circle);
}

TNestCircle::~TNestCircle()
{
    inflated_min_x = 0.0;
    inflated_max_x = 0.0;
    inflated_min_y = 0.0;
    inflated_max_y = 0.0;
}

void TNestCircle::dump(FILE* out) const
{
    t_circle::dump(out);
    std::fprintf(out, "inflated_min_x=%lf\ninflated_max_x=%lf\ninflated_min_y=%lf\ninflated_max_y=%lf\n",
                 inflated_min_x, inflated_max_x, inflated_min_y, inflated_max_y);
}

// A negative distance shrinks the value: 5 with -7 gives -2, which is stored as 0.
void OffsetRadiusOutward(double& value, double distance)
{
    value += distance;
    if (value < 0.0)
        value = 0.0;
}

void OffsetRadiusInward(double& value, double distance)
{
    value -= distance;
    if (value <= 0.0)
        value = 0.0;
}
