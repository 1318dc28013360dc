#ifndef ZARN_GEOMETRY_POINT_H
#define ZARN_GEOMETRY_POINT_H

// A point of the plane in drawing units (the caller's length unit). Plain value.
struct t_point
{
    double x;
    double y;

    t_point() : x(0.0), y(0.0) {}
    t_point(double px, double py) : x(px), y(py) {}
    t_point(const t_point& other) = default;
    t_point& operator=(const t_point& other) = default;

    void set(double px, double py)
    {
        x = px;
        y = py;
    }

    // Rotates counter-clockwise about centre by degrees.
    void rotate(const t_point& centre, double degrees);

    // x and y each within tol.
    bool equals(const t_point& other, double tol) const;
    bool equals(double ox, double oy, double tol) const;
};

#endif
