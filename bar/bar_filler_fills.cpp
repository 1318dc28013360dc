// The filler's candidates and its two fills for square pieces: the exact
// subset-sum fill and the greedy first fit.

#include "bar/bar_filler.h"
#include "bar/mitre_geometry.h"

namespace
{

TBarPiece plain_piece(int32_t candidate)
{
    TBarPiece piece;
    piece.demand_index = candidate;
    return piece;
}

// A leftover the caller accepts: small enough to be garbage or large enough
// to be reused. With both limits 0 every leftover is accepted.
bool acceptable_leftover(int64_t leftover, int32_t max_garbage, int32_t min_reused)
{
    return leftover <= max_garbage || leftover >= min_reused;
}

} // namespace

// Of a run of identical neighbours only as many are offered as could fit one
// bar at their least length (ends shared with neighbours); a piece whose least
// length alone exceeds the bar is dropped.
int32_t TBarFiller::BuildCandidates(TDemandPiece* candidates, int32_t* origin) const
{
    int32_t count = 0;
    double run = 0.0;
    for (int32_t i = 0; i < demand_table.count; ++i)
    {
        const TDemandPiece& record = demand_table.records[i];
        const double least = record.length - MitreAllowance(record, Width, Tolerance);
        if (i == 0 || !TDemandPiece::Equals(record, demand_table.records[i - 1]))
            run = least;
        else
            run += least;
        if (run > BarLength)
            continue;
        TDemandPiece candidate;
        candidate.length = record.length;
        candidate.angle1 = record.angle1;
        candidate.angle2 = record.angle2;
        candidate.utility = record.utility;
        candidate.index = count;
        candidates[count] = candidate;
        origin[count] = i;
        ++count;
    }
    return count;
}

// Which occupied lengths the candidates can make, one blade between
// neighbours and none before the first; the longest acceptable one wins. A
// length keeps the first candidate that reached it, so each candidate is used
// once. Without the memory for the work arrays the greedy fill stands in.
void TBarFiller::FillExact(TDemandPiece* candidates, int32_t n, TBarPiece* result)
{
    if (!exact.Prepare(BarLength))
    {
        FillGreedy(candidates, n, result);
        return;
    }
    uint8_t* reached = exact.reached;
    int32_t* reached_by = exact.reached_by;
    int32_t* list = exact.reached_list;
    reached[0] = 1;
    list[0] = 0;
    exact.reached_count = 1;
    int32_t longest = 0;
    for (int32_t c = 0; c < n && !reached[BarLength]; ++c)
    {
        const int64_t length = candidates[c].length;
        const auto extend = [&](int32_t t)
        {
            const int64_t next = t == 0 ? length : t + length + BladeWidth;
            if (next < 0 || next > BarLength || reached[next])
                return;
            reached[next] = 1;
            reached_by[next] = c;
            list[exact.reached_count++] = static_cast<int32_t>(next);
            if (next > longest)
                longest = static_cast<int32_t>(next);
        };
        // Only lengths reached before this candidate's pass are extended;
        // the shorter of the range [0, longest] and the list is walked.
        const int32_t count_before = exact.reached_count;
        const int32_t longest_before = longest;
        if (count_before >= longest_before)
        {
            for (int32_t t = longest_before; t >= 0 && !reached[BarLength]; --t)
                if (reached[t] && reached_by[t] != c)
                    extend(t);
        }
        else
        {
            for (int32_t k = count_before - 1; k >= 0 && !reached[BarLength]; --k)
                extend(list[k]);
        }
    }
    for (int32_t c = 0; c < n; ++c)
        candidates[c].mark = 0;
    int32_t chosen = 0;
    for (int32_t t = longest; t >= 1 && chosen == 0; --t)
        if (reached[t] && acceptable_leftover(static_cast<int64_t>(BarLength) - BladeWidth - t,
                                              MaxGarbageWaste, MinReusedWaste))
            chosen = t;
    int64_t placed = 0;
    int32_t count = 0;
    Utility = 0.0;
    // The pattern lists the last-added piece first.
    for (int64_t t = chosen; t > 0;)
    {
        const int32_t c = reached_by[t];
        if (c < 0)
            break;
        candidates[c].mark = 1;
        result[count++] = plain_piece(c);
        Utility += candidates[c].utility;
        placed += candidates[c].length;
        t -= static_cast<int64_t>(candidates[c].length) + BladeWidth;
    }
    PiecesPerBar = count;
    const int64_t left = static_cast<int64_t>(BarLength) - chosen;
    Waste = left - BladeWidth > 0 ? static_cast<double>(left - BladeWidth) : 0.0;
    LastBladeThick = left < BladeWidth ? static_cast<int32_t>(left) : BladeWidth;
    WasteWithoutBlade = static_cast<double>(BarLength - placed);
}

// First fit in candidate order. A piece that fills the bar exactly takes no
// blade behind it and ends the fill; a blade that does not fit whole takes
// what is left. When the leftover is unacceptable the last piece is dropped
// again (only one).
void TBarFiller::FillGreedy(TDemandPiece* candidates, int32_t n, TBarPiece* result)
{
    for (int32_t c = 0; c < n; ++c)
        candidates[c].mark = 0;
    int32_t count = 0;
    int64_t used = 0;
    int64_t placed = 0;
    int32_t last = -1;
    int64_t last_blade = 0;
    Utility = 0.0;
    LastBladeThick = 0;
    for (int32_t c = 0; c < n && (MaxPiecesPerBar == 0 || count < MaxPiecesPerBar); ++c)
    {
        if (candidates[c].mark)
            continue;
        const int64_t length = candidates[c].length;
        if (used + length > BarLength)
            continue;
        const bool fills = used + length == BarLength;
        const int64_t room = BarLength - used - length;
        LastBladeThick = fills ? 0 : static_cast<int32_t>(room < BladeWidth ? room : BladeWidth);
        candidates[c].mark = 1;
        result[count++] = plain_piece(c);
        Utility += candidates[c].utility;
        placed += length;
        last = c;
        last_blade = LastBladeThick;
        used = fills ? BarLength : used + length + LastBladeThick;
        if (fills)
            break;
    }
    if (count > 0 && !acceptable_leftover(BarLength - used, MaxGarbageWaste, MinReusedWaste))
    {
        --count;
        used -= candidates[last].length + last_blade;
        placed -= candidates[last].length;
        Utility -= candidates[last].utility;
        candidates[last].mark = 0;
        LastBladeThick = BladeWidth;
    }
    PiecesPerBar = count;
    Waste = static_cast<double>(BarLength - used);
    WasteWithoutBlade = static_cast<double>(BarLength - placed);
}
