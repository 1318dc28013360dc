#ifndef ZARN_NESTING_CONTOUR_SWEEP_H
#define ZARN_NESTING_CONTOUR_SWEEP_H

#include <cstdint>
#include <vector>

// The contours that the rasteriser's scan lines meet, line by line from the
// bottom: a contour is taken from the first line that may reach it to the
// last, so that a line walks the contours near it, not every contour of the
// shape (a plate of thousands of cut-outs crosses a few dozen on a line).
// The contours taken stand in the order of their key, the group rank given
// first and then the contour's index, so that a line scans them in the order
// in which a scan of every contour would meet them. Owns its arrays, sized
// by Reset; Advance allocates nothing. One thread.
class TContourSweep
{
  public:
    TContourSweep();

    // count contours; contour c reaches the lines first_line[c] ..
    // last_line[c] (none when last < first) and ranks rank[c] (all 0 when
    // rank is null). The arrays are read here only. No line is taken.
    void Reset(int32_t count, const int32_t* first_line, const int32_t* last_line, const int32_t* rank);
    // Moves to line, which rises by one from 0 with each call: drops the
    // contours whose last line lies below it and takes those whose first
    // line it is (or lies below it, for the first call).
    void Advance(int32_t line);

    // The contours taken for the line, in the order of their key.
    const int32_t* Active() const { return active.data(); }
    int32_t ActiveCount() const { return static_cast<int32_t>(active.size()); }
    // The rank of a contour as Reset took it.
    int32_t RankOf(int32_t contour) const { return ranks[contour]; }

  private:
    std::vector<int32_t> by_first_line; // contours in the order of their first line
    std::vector<int32_t> first;
    std::vector<int32_t> last;
    std::vector<int32_t> ranks;
    std::vector<int32_t> active;
    int32_t next_to_take; // position in by_first_line

    bool KeyBefore(int32_t a, int32_t b) const;
};

#endif
