#ifndef ZARN_DXF_DXF_FAR_ENDS_H
#define ZARN_DXF_DXF_FAR_ENDS_H

#include "dxf/dxf_piece_run.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The ends of loose pieces that lie beyond the end grid's cells along one
// axis: a coordinate so large that the numbers next to it are about the
// linking distance apart or more. The ends within reach of a point there are
// then found by their coordinates themselves: the few distinct numbers along
// the far axis within reach of the point's, and for each the ends across it
// within reach. Ends at one place form one run of rising piece numbers.
// Finite coordinates only. Filled, finished once, then searched; one import
// on one thread.
class t_dxf_far_ends
{
  public:
    t_dxf_far_ends();
    t_dxf_far_ends(const t_dxf_far_ends&) = delete;
    t_dxf_far_ends& operator=(const t_dxf_far_ends&) = delete;

    // Adds an end of piece (numbers rising from call to call) at along on
    // the far axis and across on the other; only before finish.
    void add(int32_t piece, double along, double across);
    // Sorts the ends into places.
    void finish();
    bool empty() const { return places.empty(); }

    // Lowers best to the lowest present piece below best with an end within
    // reach of (along, across) on both axes for which accept(piece) holds.
    template <typename Accept>
    void search(double along, double across, double reach, const std::vector<uint8_t>& present, int32_t& best,
                Accept& accept);

  private:
    struct t_end
    {
        double along;
        double across;
        int32_t piece;
    };
    struct t_place
    {
        double along;
        double across;
        t_dxf_piece_run run;
    };

    std::vector<t_end> ends; // until finish
    std::vector<int32_t> pieces;
    std::vector<t_place> places; // by along, then across
};

template <typename Accept>
void t_dxf_far_ends::search(double along, double across, double reach, const std::vector<uint8_t>& present,
                            int32_t& best, Accept& accept)
{
    if (places.empty())
        return;
    const double low_along = along - reach;
    const double high_along = along + reach;
    const double low_across = across - reach;
    const double high_across = across + reach;
    std::vector<t_place>::iterator place =
        std::lower_bound(places.begin(), places.end(), low_along,
                         [](const t_place& p, double value) { return p.along < value; });
    while (place != places.end() && place->along <= high_along)
    {
        const double value = place->along;
        place = std::lower_bound(place, places.end(), low_across,
                                 [value](const t_place& p, double low)
                                 { return p.along < value || (p.along == value && p.across < low); });
        for (; place != places.end() && place->along == value && place->across <= high_across; ++place)
            search_piece_run(pieces, place->run, present, best, accept);
        place = std::upper_bound(place, places.end(), value,
                                 [](double v, const t_place& p) { return v < p.along; });
    }
}

#endif
