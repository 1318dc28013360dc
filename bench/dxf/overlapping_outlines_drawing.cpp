#include "bench/dxf/overlapping_outlines_drawing.h"

#include "bench/dxf/dxf_bench_drawing.h"
#include "geometry/xml_text.h"

#include <string>

namespace
{

// The drawing's text with the blocks and outlines of these cases.
class t_drawing_text : public t_dxf_text
{
  public:
    void begin_section(const char* name)
    {
        pair(0, "SECTION");
        pair(2, name);
    }
    void end_section() { pair(0, "ENDSEC"); }
    // The closed square of side 2 half about (x, y).
    void square(double x, double y, double half)
    {
        pair(0, "LWPOLYLINE");
        pair(8, "0");
        integer(90, 4);
        integer(70, 1);
        const double corners[4][2] = {
            {x - half, y - half}, {x + half, y - half}, {x + half, y + half}, {x - half, y + half}};
        for (const auto& corner : corners)
        {
            real(10, corner[0]);
            real(20, corner[1]);
        }
    }
    // A circle of that radius about the origin as a closed polyline of two
    // vertices, each with a bulge of 1 (a half circle).
    void two_vertex_ring(double radius)
    {
        pair(0, "LWPOLYLINE");
        pair(8, "0");
        integer(90, 2);
        integer(70, 1);
        real(10, -radius);
        real(20, 0.0);
        real(42, 1.0);
        real(10, radius);
        real(20, 0.0);
        real(42, 1.0);
    }
    // An insert of the named block at (x, y), at scale when it is not 1.
    void insert(const std::string& name, double x, double y, double scale)
    {
        pair(0, "INSERT");
        pair(8, "0");
        pair(2, name.c_str());
        real(10, x);
        real(20, y);
        real(30, 0.0);
        if (scale != 1.0)
        {
            real(41, scale);
            real(42, scale);
        }
    }
    void end_of_file() { pair(0, "EOF"); }
};

std::string level_name(int32_t level)
{
    char number[k_int_text_size];
    format_int(number, sizeof number, level);
    return std::string("O") + number;
}

} // namespace

// Block O0 holds a circle of radius 10 (or a square of side 20) about the
// origin; block Ok places O(k-1) four times, at (0, 0), (0.3, 0), (0, 0.3)
// and (0.3, 0.3), at scales 1, 1.00267, 1.00533 and 1.008. The drawing places
// the last block once: 4^(levels-1) outlines of radius (or half side) 10 up
// to 10.66 for nine levels, all overlapping and none inside another.
std::string write_overlapping_blocks(int32_t levels, bool squares)
{
    t_drawing_text dxf;
    dxf.begin_section("BLOCKS");
    for (int32_t level = 0; level < levels; ++level)
    {
        dxf.begin_block(level_name(level));
        if (level == 0 && squares)
            dxf.square(0.0, 0.0, 10.0);
        else if (level == 0)
            dxf.circle(0.0, 0.0, 10.0);
        for (int32_t k = 0; level > 0 && k < 4; ++k)
            dxf.insert(level_name(level - 1), 0.3 * (k % 2), 0.3 * (k / 2), 1.0 + 0.008 * k / 3.0);
        dxf.end_block();
    }
    dxf.end_section();
    dxf.begin_section("ENTITIES");
    dxf.insert(level_name(levels - 1), 0.0, 0.0, 1.0);
    dxf.end_section();
    dxf.end_of_file();
    const std::string path = dxf_bench_path(squares ? "overlapping_squares.dxf" : "overlapping_circles.dxf");
    return dxf.save(path) ? path : std::string();
}

// count rings about the origin of radius 1, 2, 3 and so on, innermost first,
// each a closed polyline of two bulged vertices.
std::string write_two_vertex_rings(int32_t count)
{
    t_drawing_text dxf;
    dxf.begin_section("ENTITIES");
    for (int32_t i = 1; i <= count; ++i)
        dxf.two_vertex_ring(i);
    dxf.end_section();
    dxf.end_of_file();
    const std::string path = dxf_bench_path("two_vertex_rings.dxf");
    return dxf.save(path) ? path : std::string();
}
