// The geometry's text readers (the "%lf" list forms of polygons, circles and
// shapes) on any text. What they accept must hold finite numbers only.
#include "fuzz/fuzz_input.h"

#include "geometry/circle.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace
{

const char* const k_target = "geometry_text";

void expect_finite_polygon(const t_polygon& polygon)
{
    for (int32_t i = 0; i < polygon.count; ++i)
    {
        const t_arc& a = polygon.arcs[i];
        if (!std::isfinite(polygon.vertices[i].x) || !std::isfinite(polygon.vertices[i].y) ||
            !std::isfinite(a.centre.x) || !std::isfinite(a.centre.y) || !std::isfinite(a.radius))
            fuzz_fault(k_target, "a polygon was read with a non-finite number");
    }
}

void expect_finite_circle(const t_circle& circle)
{
    if (!std::isfinite(circle.centre.x) || !std::isfinite(circle.centre.y) || !std::isfinite(circle.radius))
        fuzz_fault(k_target, "a circle was read with a non-finite number");
}

// A stream over the input; null when none can be made (an empty input).
FILE* open_input(const uint8_t* data, size_t size)
{
    if (size == 0)
        return nullptr;
    return fmemopen(const_cast<uint8_t*>(data), size, "r");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (FILE* in = open_input(data, size))
    {
        t_polygon polygon;
        if (polygon.read_text(in) != 0)
            expect_finite_polygon(polygon);
        std::fclose(in);
    }
    if (FILE* in = open_input(data, size))
    {
        t_circle circle;
        if (circle.read_text(in) != 0)
            expect_finite_circle(circle);
        std::fclose(in);
    }
    if (FILE* in = open_input(data, size))
    {
        // A shape with a polygon reads a polygon; without one, a circle.
        t_shape shape(new t_polygon());
        shape.read_text(in);
        if (shape.polygon != nullptr)
            expect_finite_polygon(*shape.polygon);
        std::fclose(in);
    }
    return 0;
}
