// The recursive compaction of a staged layout, band by band.
#include "rectangular/search/layout_postprocess.h"
#include "rectangular/search/rect_search_layout.h"

namespace
{

// A record's span across the bands (along_y: its y span) and along them.
template <typename Rect> int32_t& Low(Rect& r, bool along_y)
{
    return along_y ? r.y1 : r.x1;
}
template <typename Rect> int32_t& High(Rect& r, bool along_y)
{
    return along_y ? r.y2 : r.x2;
}
template <typename Rect> int32_t LowOf(const Rect& r, bool along_y)
{
    return along_y ? r.y1 : r.x1;
}
template <typename Rect> int32_t HighOf(const Rect& r, bool along_y)
{
    return along_y ? r.y2 : r.x2;
}

// A region in band terms: across the bands from lo to hi, along them from
// side_lo to side_hi; along_y: the bands are stacked along y.
struct TBandRegion
{
    int32_t lo, hi;
    int32_t side_lo, side_hi;
    bool along_y;

    // The region of the band from lo to hi, whose own bands run the other way.
    TBandRegion Band(int32_t band_lo, int32_t band_hi) const
    {
        return TBandRegion{side_lo, side_hi, band_lo, band_hi, !along_y};
    }
    template <typename Rect> bool Beside(const Rect& r) const
    {
        return LowOf(r, !along_y) >= side_lo && HighOf(r, !along_y) <= side_hi;
    }
    template <typename Rect> bool Within(const Rect& r, int32_t from, int32_t to) const
    {
        return Beside(r) && LowOf(r, along_y) >= from && HighOf(r, along_y) <= to;
    }
};

bool RunsAcrossBands(const TCutLine& c, bool along_y)
{
    return along_y ? c.y1 == c.y2 : c.x1 == c.x2;
}

// The band cut of the stage nearest after `from`: a cut across the whole region
// that lies inside it; -1 when none.
int32_t NextBandCut(const TSheetLayout& layout, const TBandRegion& g, int32_t stage, int32_t from)
{
    int32_t found = -1;
    for (int32_t i = 0; i < layout.num_cuts; ++i)
    {
        const TCutLine& c = layout.cuts[i];
        const int32_t at = LowOf(c, g.along_y);
        if (c.stage != stage || !RunsAcrossBands(c, g.along_y) || LowOf(c, !g.along_y) != g.side_lo ||
            HighOf(c, !g.along_y) != g.side_hi || at < from || at <= g.lo || at >= g.hi)
            continue;
        if (found < 0 || at < LowOf(layout.cuts[found], g.along_y))
            found = i;
    }
    return found;
}

// The farthest piece edge across the band from..to of the region; from when
// the band holds no piece.
int32_t FarthestPieceEdge(const TSheetLayout& layout, const TBandRegion& g, int32_t from, int32_t to)
{
    int32_t farthest = from;
    for (int32_t i = 0; i < layout.num_pieces; ++i)
    {
        const TPlacedPiece& p = layout.pieces[i];
        if (g.Within(p, from, to) && HighOf(p, g.along_y) > farthest)
            farthest = HighOf(p, g.along_y);
    }
    return farthest;
}

template <typename Rect> void MoveBack(Rect& r, int32_t delta, bool along_y)
{
    Low(r, along_y) -= delta;
    High(r, along_y) -= delta;
}

// Moves band cut k from its place back to end, the farthest piece edge of the
// band from `from` that it closes. In that band, what reaches beyond end is cut
// back to it (and dropped when nothing is left); everything of the region
// behind the cut moves back with it.
void MoveBandCut(TSheetLayout& layout, int32_t k, const TBandRegion& g, int32_t from, int32_t end)
{
    const bool y = g.along_y;
    const int32_t at = LowOf(layout.cuts[k], y);
    const int32_t behind = at + layout.cuts[k].thickness;
    const int32_t delta = at - end;
    for (int32_t i = 0; i < layout.num_wastes; ++i)
    {
        TWasteRect& w = layout.wastes[i];
        if (g.Within(w, from, at) && HighOf(w, y) > end)
        {
            High(w, y) = LowOf(w, y) < end ? end : LowOf(w, y);
            w.length = w.x2 - w.x1;
            w.width = w.y2 - w.y1;
        }
        else if (g.Within(w, behind, g.hi))
        {
            MoveBack(w, delta, y);
        }
    }
    RemoveEmptyWastes(layout.wastes, layout.num_wastes);
    for (int32_t i = 0; i < layout.num_pieces; ++i)
    {
        if (g.Within(layout.pieces[i], behind, g.hi))
            MoveBack(layout.pieces[i], delta, y);
    }
    int32_t kept = 0;
    for (int32_t i = 0; i < layout.num_cuts; ++i)
    {
        TCutLine c = layout.cuts[i];
        if (i == k)
        {
            Low(c, y) = end;
            High(c, y) = end;
        }
        else if (g.Within(c, from, at) && HighOf(c, y) > end)
        {
            // A cut in the band's empty end divides nothing any more.
            if (LowOf(c, y) >= end)
                continue;
            High(c, y) = end;
        }
        else if (g.Within(c, behind, g.hi))
        {
            MoveBack(c, delta, y);
        }
        layout.cuts[kept++] = c;
    }
    layout.num_cuts = kept;
}

void AppendFreeRect(TSheetLayout& layout, const TBandRegion& g, int32_t from, int32_t to)
{
    GrowWasteArray(layout, 1);
    TWasteRect& w = layout.wastes[layout.num_wastes++];
    Low(w, g.along_y) = from;
    High(w, g.along_y) = to;
    Low(w, !g.along_y) = g.side_lo;
    High(w, !g.along_y) = g.side_hi;
    w.length = w.x2 - w.x1;
    w.width = w.y2 - w.y1;
}

void CompactRegion(TSheetLayout& layout, const TBandRegion& g, int32_t stage, int32_t last_stage)
{
    if (stage > last_stage)
        return;
    int32_t from = g.lo;
    int32_t gained = 0;
    for (;;)
    {
        const int32_t k = NextBandCut(layout, g, stage, from);
        if (k < 0)
            break;
        const int32_t at = LowOf(layout.cuts[k], g.along_y);
        const int32_t thickness = layout.cuts[k].thickness;
        int32_t end = FarthestPieceEdge(layout, g, from, at);
        if (end > from && end < at)
        {
            MoveBandCut(layout, k, g, from, end);
            gained += at - end;
        }
        else
        {
            end = at;
        }
        CompactRegion(layout, g.Band(from, end), stage + 1, last_stage);
        from = end + thickness;
    }
    CompactRegion(layout, g.Band(from, g.hi - gained), stage + 1, last_stage);
    if (gained > 0)
        AppendFreeRect(layout, g, g.hi - gained, g.hi);
}

} // namespace

void CompactStageBands(TSheetLayout& layout, int32_t xa, int32_t ya, int32_t xb, int32_t yb, int32_t stage,
                       bool along_y)
{
    int32_t last_stage = stage;
    for (int32_t i = 0; i < layout.num_cuts; ++i)
    {
        if (layout.cuts[i].stage > last_stage)
            last_stage = layout.cuts[i].stage;
    }
    const TBandRegion region =
        along_y ? TBandRegion{ya, yb, xa, xb, true} : TBandRegion{xa, xb, ya, yb, false};
    CompactRegion(layout, region, stage, last_stage);
}
