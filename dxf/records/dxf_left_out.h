#ifndef ZARN_DXF_RECORDS_DXF_LEFT_OUT_H
#define ZARN_DXF_RECORDS_DXF_LEFT_OUT_H

#include <cstdint>
#include <limits>

// The entities of a DXF file that draw outlines but that the import does not
// read, counted by kind: ELLIPSE, SPLINE with flags below the ones whose
// points the import keeps, the circles, arcs, polylines (POLYLINE and
// LWPOLYLINE) and inserts drawn in a frame tilted to the drawing's plane (an
// insert so drawn places nothing of its block), and the lines, circles, arcs
// and polylines some point of which lies out of the range of numbers as
// placed (dxf_coordinate_range.h): a block inserted at a scale or about a
// base point that carries it past the largest number, an arc of a radius that
// reaches past it. Texts, dimensions, hatches and the like bound no part and
// are not counted. Counts stop at the largest int64 (blocks nested in blocks
// can place an entity more often than that). Plain values.
struct t_dxf_left_out
{
    int64_t ellipses = 0;
    int64_t splines = 0;
    int64_t tilted_circles = 0;
    int64_t tilted_arcs = 0;
    int64_t tilted_polylines = 0;
    int64_t tilted_inserts = 0;
    int64_t lines_out_of_range = 0;
    int64_t circles_out_of_range = 0;
    int64_t arcs_out_of_range = 0;
    int64_t polylines_out_of_range = 0; // a polyline counts once, however many of its edges

    // Every count above, for the rules that treat them alike.
    static constexpr int64_t t_dxf_left_out::*k_counts[] = {
        &t_dxf_left_out::ellipses,           &t_dxf_left_out::splines,
        &t_dxf_left_out::tilted_circles,     &t_dxf_left_out::tilted_arcs,
        &t_dxf_left_out::tilted_polylines,   &t_dxf_left_out::tilted_inserts,
        &t_dxf_left_out::lines_out_of_range, &t_dxf_left_out::circles_out_of_range,
        &t_dxf_left_out::arcs_out_of_range,  &t_dxf_left_out::polylines_out_of_range,
    };

    bool any() const
    {
        for (int64_t t_dxf_left_out::*count : k_counts)
            if (this->*count > 0)
                return true;
        return false;
    }
    void add(const t_dxf_left_out& other)
    {
        for (int64_t t_dxf_left_out::*count : k_counts)
            this->*count = capped_sum(this->*count, other.*count);
    }
    // other's counts copies times over, as an array insert leaves out what
    // each of its copies leaves out; copies 1 or more.
    void add_copies(const t_dxf_left_out& other, int64_t copies)
    {
        for (int64_t t_dxf_left_out::*count : k_counts)
            this->*count = capped_sum(this->*count, capped_product(other.*count, copies));
    }
    // Whether some count is below the same count of other.
    bool any_fewer_than(const t_dxf_left_out& other) const
    {
        for (int64_t t_dxf_left_out::*count : k_counts)
            if (this->*count < other.*count)
                return true;
        return false;
    }

  private:
    // a + b for counts of 0 or more, held at the largest int64.
    static int64_t capped_sum(int64_t a, int64_t b)
    {
        return a > std::numeric_limits<int64_t>::max() - b ? std::numeric_limits<int64_t>::max() : a + b;
    }
    // a * b for a count of 0 or more and b of 1 or more, held at the largest
    // int64.
    static int64_t capped_product(int64_t a, int64_t b)
    {
        return a > std::numeric_limits<int64_t>::max() / b ? std::numeric_limits<int64_t>::max() : a * b;
    }
};

#endif
