#ifndef ZARN_DXF_DXF_PIECE_RUN_H
#define ZARN_DXF_DXF_PIECE_RUN_H

#include <cstddef>
#include <cstdint>
#include <vector>

// A run of piece numbers in a list shared by many runs: list[begin, end),
// rising, with no present piece before first. Linking takes pieces away
// from the front of the list order mostly, so first saves walking them again.
struct t_dxf_piece_run
{
    size_t begin;
    size_t end;
    size_t first;
};

// Lowers best to the lowest present piece of run below best for which
// accept(piece) holds; best stays when there is none.
template <typename Accept>
void search_piece_run(const std::vector<int32_t>& list, t_dxf_piece_run& run,
                      const std::vector<uint8_t>& present, int32_t& best, Accept& accept)
{
    while (run.first < run.end && present[static_cast<size_t>(list[run.first])] == 0)
        ++run.first;
    for (size_t i = run.first; i < run.end; ++i)
    {
        const int32_t piece = list[i];
        if (best >= 0 && piece >= best)
            return;
        if (present[static_cast<size_t>(piece)] != 0 && accept(piece))
        {
            best = piece;
            return;
        }
    }
}

#endif
