#ifndef ZARN_DXF_RECORDS_DXF_LEFT_OUT_H
#define ZARN_DXF_RECORDS_DXF_LEFT_OUT_H

#include <cstdint>
#include <limits>

// The entities of a DXF file that draw outlines but that the import does not
// read, counted by kind: ELLIPSE, and SPLINE with flags below the ones whose
// points the import keeps. Texts, dimensions, hatches and the like bound no
// part and are not counted. Counts stop at the largest int64 (blocks nested
// in blocks can place an entity more often than that). Plain values.
struct t_dxf_left_out
{
    int64_t ellipses = 0;
    int64_t splines = 0;

    bool any() const { return ellipses > 0 || splines > 0; }
    void add(const t_dxf_left_out& other)
    {
        ellipses = capped_sum(ellipses, other.ellipses);
        splines = capped_sum(splines, other.splines);
    }

  private:
    // a + b for counts of 0 or more, held at the largest int64.
    static int64_t capped_sum(int64_t a, int64_t b)
    {
        return a > std::numeric_limits<int64_t>::max() - b ? std::numeric_limits<int64_t>::max() : a + b;
    }
};

#endif
