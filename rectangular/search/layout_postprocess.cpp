/*
 * Rewrites a sheet layout in place: it mirrors or shifts the pieces, wastes and cuts together,
 * drops cuts that lie within others, and reorders cuts. One ordering walks regions recursively,
 * taking a cut that spans the region and then the parts on either side of it. The other alternates
 * between horizontal and vertical passes, taking a cut once both its ends rest on sheet edges or
 * cuts already taken. Both orderings build their result in a separate array and copy it back only
 * when it is complete, so an answer of false leaves the cuts as they were.
 */
#include "rectangular/search/layout_postprocess.h"

#include "rectangular/model/rect_arrays.h"

namespace
{

// Every cut whose y1 and y2 differ counts as vertical, so the helpers below split cuts into
// exactly two kinds.
bool IsHorizontalCut(const TCutLine& c)
{
    return c.y1 == c.y2;
}

// The span of r along x (along_x) or y mirrored about extent.
template <typename Rect> void MirrorSpan(Rect& r, int32_t extent, bool along_x)
{
    int32_t& low = along_x ? r.x1 : r.y1;
    int32_t& high = along_x ? r.x2 : r.y2;
    // The ends trade roles so that low stays below high: in an extent of 100, the span 10 to 30
    // becomes 70 to 90. The new low is held aside because high is still needed here and low is
    // needed for the next line.
    int32_t mirrored_low = extent - high;
    high = extent - low;
    low = mirrored_low;
}

template <typename Rect> void ShiftSpans(Rect* records, int32_t count, int32_t d, bool along_x)
{
    for (int32_t i = 0; i < count; ++i)
    {
        (along_x ? records[i].x1 : records[i].y1) += d;
        (along_x ? records[i].x2 : records[i].y2) += d;
    }
}

void MirrorLayout(TSheetLayout& layout, int32_t extent, bool along_x)
{
    for (int32_t i = 0; i < layout.num_pieces; ++i)
        MirrorSpan(layout.pieces[i], extent, along_x);
    for (int32_t i = 0; i < layout.num_wastes; ++i)
        MirrorSpan(layout.wastes[i], extent, along_x);
    for (int32_t i = 0; i < layout.num_cuts; ++i)
    {
        TCutLine& c = layout.cuts[i];
        // Mirroring moves the kerf to the wrong side of a crossing cut's line, so the line is
        // moved back by the thickness. In an extent of 100, a cut at 30 with thickness 4 covers 30
        // to 34; it mirrors to 70 and then shifts to 66, covering 66 to 70.
        MirrorSpan(c, extent, along_x);
        // A cut across the mirrored axis keeps its material on its high side.
        if (IsHorizontalCut(c) != along_x)
            ShiftSpans(&c, 1, -c.thickness, along_x);
    }
}

void ShiftLayout(TSheetLayout& layout, int32_t d, bool along_x)
{
    // Zero and negative distances leave the layout alone; shifts only go towards higher
    // coordinates.
    if (d < 1)
        return;
    ShiftSpans(layout.wastes, layout.num_wastes, d, along_x);
    ShiftSpans(layout.pieces, layout.num_pieces, d, along_x);
    ShiftSpans(layout.cuts, layout.num_cuts, d, along_x);
}

} // namespace

void MirrorLayoutX(TSheetLayout& layout, int32_t sheet_length)
{
    MirrorLayout(layout, sheet_length, true);
}

void MirrorLayoutY(TSheetLayout& layout, int32_t sheet_width)
{
    MirrorLayout(layout, sheet_width, false);
}

void ShiftLayoutX(TSheetLayout& layout, int32_t d)
{
    ShiftLayout(layout, d, true);
}

void ShiftLayoutY(TSheetLayout& layout, int32_t d)
{
    ShiftLayout(layout, d, false);
}

void GrowWasteArray(TSheetLayout& layout, int32_t n)
{
    layout.wastes = GrowRecords(layout.wastes, layout.num_wastes, n);
}

// Keeps the cuts whose keep flag is set, in order.
static void KeepCuts(TSheetLayout& layout, const bool* keep)
{
    // k never runs ahead of i, so compacting in place overwrites no cut that is still to be read.
    int32_t k = 0;
    for (int32_t i = 0; i < layout.num_cuts; ++i)
        if (keep[i])
            layout.cuts[k++] = layout.cuts[i];
    layout.num_cuts = k;
}

void RemoveCoveredCuts(TSheetLayout& layout, const TRunStop* stop)
{
    const int32_t n = layout.num_cuts;
    // Already stopped: not even the marks are made (a million cuts).
    if (n < 2 || StopAsked(stop))
        return;
    // Covered cuts are only marked during the search and removed after it, so a stop midway
    // discards the marks and leaves the list whole.
    bool* marked = new bool[n]();
    for (int32_t i = 0; i < n; ++i)
    {
        if (StopAsked(stop))
        {
            delete[] marked;
            return;
        }
        const TCutLine& a = layout.cuts[i];
        for (int32_t j = 0; j < n; ++j)
        {
            if (j == i || marked[j])
                continue;
            const TCutLine& b = layout.cuts[j];
            bool both_horizontal = IsHorizontalCut(a) && IsHorizontalCut(b);
            bool both_vertical = !IsHorizontalCut(a) && !IsHorizontalCut(b);
            int32_t a_start, a_end, b_start, b_end;
            // Only cuts on the same line are compared; their thickness plays no part.
            if (both_horizontal && a.y1 == b.y1)
            {
                a_start = a.x1;
                a_end = a.x2;
                b_start = b.x1;
                b_end = b.x2;
            }
            else if (both_vertical && a.x1 == b.x1)
            {
                a_start = a.y1;
                a_end = a.y2;
                b_start = b.y1;
                b_end = b.y2;
            }
            else
                continue;
            // b must lie within a, shared ends included: a from 0 to 100 covers b from 20 to 60,
            // but not b from 60 to 120.
            if (b_start < a_start || b_start > a_end || b_end < a_start || b_end > a_end)
                continue;
            // Of identical cuts the first survives the comparison: it marks the later ones, and a
            // marked cut may not mark its twin in return. Without that condition, both could
            // disappear.
            if (b_start != a_start || !(b_end == a_end && marked[i]))
                marked[j] = true;
        }
    }
    bool* keep = new bool[n];
    for (int32_t i = 0; i < n; ++i)
        keep[i] = !marked[i];
    KeepCuts(layout, keep);
    delete[] keep;
    delete[] marked;
}

namespace
{

// The recursive walk of OrderCutsByRegion.
struct RegionWalk
{
    const TSheetLayout& layout;
    bool* visited;
    TCutLine* ordered;
    int32_t count;
    const TRunStop* stop;

    // Takes one cut per round, recurses into the region on its low side and loops on with the
    // region on its high side, so a cut always precedes the cuts inside the two parts it makes.
    void Walk(int32_t xa, int32_t ya, int32_t xb, int32_t yb)
    {
        for (;;)
        {
            if (StopAsked(stop))
                return;
            int32_t h = -1;
            for (int32_t i = 0; i < layout.num_cuts; ++i)
            {
                const TCutLine& c = layout.cuts[i];
                // A horizontal cut qualifies only if it runs exactly from one side of the region
                // to the other; the lowest y is taken first.
                if (visited[i] || !IsHorizontalCut(c) || c.x1 != xa || c.x2 != xb || c.y1 < ya || c.y1 > yb)
                    continue;
                if (h < 0 || c.y1 < layout.cuts[h].y1)
                    h = i;
            }
            int32_t chosen = h;
            // The chosen horizontal cut ends at xb, so this looks for a full-height vertical cut
            // on the region's right edge. If there is one, the leftmost full-height vertical cut
            // goes first, and the horizontal one waits for a later round or a recursive call.
            if (h < 0 || FullHeightVerticalAt(layout.cuts[h].x2, xa, ya, xb, yb) >= 0)
            {
                chosen = LeftmostFullHeightVertical(xa, ya, xb, yb);
                if (chosen < 0)
                    return;
            }
            const TCutLine& cut = layout.cuts[chosen];
            // A visited cut is not chosen again, so count cannot pass the number of cuts that
            // ordered has room for.
            ordered[count++] = cut;
            visited[chosen] = true;
            if (IsHorizontalCut(cut))
            {
                Walk(xa, ya, xb, cut.y1);
                // The next region starts behind the kerf: a cut at y 40 with thickness 4 in a
                // region from 0 to 100 leaves 0 to 40 for the recursion and 44 to 100 for the
                // loop.
                ya = cut.y1 + cut.thickness;
            }
            else
            {
                Walk(xa, ya, cut.x1, yb);
                xa = cut.x1 + cut.thickness;
            }
        }
    }

    bool SpansRegion(const TCutLine& c, int32_t xa, int32_t ya, int32_t xb, int32_t yb) const
    {
        return !IsHorizontalCut(c) && c.y1 == ya && c.y2 == yb && c.x1 >= xa && c.x1 <= xb;
    }

    // An unvisited full-height vertical cut of the region at x, or -1.
    int32_t FullHeightVerticalAt(int32_t x, int32_t xa, int32_t ya, int32_t xb, int32_t yb) const
    {
        for (int32_t i = 0; i < layout.num_cuts; ++i)
            if (!visited[i] && SpansRegion(layout.cuts[i], xa, ya, xb, yb) && layout.cuts[i].x1 == x)
                return i;
        return -1;
    }

    // The unvisited full-height vertical cut of the region with the smallest x, or -1.
    int32_t LeftmostFullHeightVertical(int32_t xa, int32_t ya, int32_t xb, int32_t yb) const
    {
        int32_t v = -1;
        for (int32_t i = 0; i < layout.num_cuts; ++i)
            if (!visited[i] && SpansRegion(layout.cuts[i], xa, ya, xb, yb) &&
                (v < 0 || layout.cuts[i].x1 < layout.cuts[v].x1))
                v = i;
        return v;
    }
};

} // namespace

bool OrderCutsByRegion(TSheetLayout& layout, int32_t xa, int32_t ya, int32_t xb, int32_t yb,
                       const TRunStop* stop)
{
    const int32_t n = layout.num_cuts;
    if (n <= 0)
        return true;
    if (StopAsked(stop))
        return false;
    RegionWalk walk{layout, new bool[n](), new TCutLine[n], 0, stop};
    walk.Walk(xa, ya, xb, yb);
    // A count below n means some cut spanned none of the regions reached, or a stop ended the walk
    // early.
    bool complete = walk.count == n && !StopAsked(stop);
    if (complete)
        for (int32_t i = 0; i < n; ++i)
            layout.cuts[i] = walk.ordered[i];
    delete[] walk.visited;
    delete[] walk.ordered;
    return complete;
}

namespace
{

// c (of the pass's direction) is bounded when two cuts of the other direction in
// the work list end where c starts (plus their thickness) and where c ends, and
// c's line lies within the span of both.
bool IsBounded(const TCutLine& c, bool horizontal, const TCutLine* work, int32_t work_count)
{
    bool start_found = false;
    bool end_found = false;
    for (int32_t k = 0; k < work_count && !(start_found && end_found); ++k)
    {
        const TCutLine& b = work[k];
        if (IsHorizontalCut(b) == horizontal)
            continue;
        if (horizontal)
        {
            if (c.y1 < b.y1 || c.y1 > b.y2)
                continue;
            // A vertical cut at x 30 with thickness 4 bounds the start of a horizontal cut at 34;
            // one at x 80 bounds an end at 80. The two bounds may come from different cuts.
            start_found = start_found || b.x2 + b.thickness == c.x1;
            end_found = end_found || b.x2 == c.x2;
        }
        else
        {
            if (c.x1 < b.x1 || c.x1 > b.x2)
                continue;
            start_found = start_found || b.y2 + b.thickness == c.y1;
            end_found = end_found || b.y2 == c.y2;
        }
    }
    return start_found && end_found;
}

TCutLine EdgeCut(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    TCutLine c;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    return c;
}

} // namespace

bool OrderStripCutsFirst(TSheetLayout& layout, int32_t sheet_length, int32_t sheet_width,
                         uint8_t first_direction, const TRunStop* stop)
{
    const int32_t n = layout.num_cuts;
    if (n <= 0)
        return true;
    if (StopAsked(stop))
        return false;
    const int32_t edges = 4;
    TCutLine* work = new TCutLine[n + edges];
    // The sheet's four edges seed the list so that cuts reaching the edges can be bounded before
    // any real cut is taken.
    work[0] = EdgeCut(0, 0, sheet_length, 0);
    work[1] = EdgeCut(0, sheet_width, sheet_length, sheet_width);
    work[2] = EdgeCut(0, 0, 0, sheet_width);
    work[3] = EdgeCut(sheet_length, 0, sheet_length, sheet_width);
    int32_t work_count = edges;
    bool* appended = new bool[n]();

    bool horizontal = first_direction != 1;
    bool horizontal_pass_empty = false;
    bool stuck = false;
    while (work_count < n + edges)
    {
        int32_t before = work_count;
        if (StopAsked(stop))
        {
            stuck = true;
            break;
        }
        // Cuts taken in this pass cannot bound one another, because IsBounded ignores cuts of the
        // same direction; they can only open the way for the next pass.
        for (int32_t i = 0; i < n; ++i)
        {
            const TCutLine& c = layout.cuts[i];
            if (appended[i] || IsHorizontalCut(c) != horizontal ||
                !IsBounded(c, horizontal, work, work_count))
                continue;
            work[work_count++] = c;
            appended[i] = true;
        }
        bool empty = work_count == before;
        // Only an empty horizontal pass followed by an empty vertical one proves that nothing more
        // can be taken. When the vertical direction goes first, an empty opening pass is therefore
        // not the end.
        if (horizontal)
            horizontal_pass_empty = empty;
        else if (horizontal_pass_empty && empty)
        {
            stuck = true;
            break;
        }
        horizontal = !horizontal;
    }
    // Here the list holds all n cuts behind the four edges, so the copy skips those edges.
    if (!stuck)
        for (int32_t i = 0; i < n; ++i)
            layout.cuts[i] = work[edges + i];
    delete[] work;
    delete[] appended;
    return !stuck;
}
