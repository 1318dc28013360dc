#include "dxf/dxf_far_ends.h"

t_dxf_far_ends::t_dxf_far_ends() = default;

void t_dxf_far_ends::add(int32_t piece, double along, double across)
{
    ends.push_back(t_end{along, across, piece});
}

void t_dxf_far_ends::finish()
{
    // stable: the pieces at one place stay in rising order
    std::stable_sort(ends.begin(), ends.end(),
                     [](const t_end& a, const t_end& b)
                     { return a.along < b.along || (a.along == b.along && a.across < b.across); });
    pieces.reserve(ends.size());
    for (size_t i = 0; i < ends.size(); ++i)
    {
        const t_end& end = ends[i];
        if (places.empty() || places.back().along != end.along || places.back().across != end.across)
            places.push_back(
                t_place{end.along, end.across, t_dxf_piece_run{pieces.size(), pieces.size(), pieces.size()}});
        // both ends of a piece at one place: listed there once
        t_dxf_piece_run& run = places.back().run;
        if (run.end == run.begin || pieces.back() != end.piece)
        {
            pieces.push_back(end.piece);
            run.end = pieces.size();
        }
    }
    std::vector<t_end>().swap(ends);
}
