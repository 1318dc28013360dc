// Cut edits: deleting a cut, and changing which of two crossing cut directions
// runs through a junction.

#include "rectangular/editor/manual_layout_editor.h"

#include <cstdlib>

#include "geometry/plane.h"

void TManualLayoutEditor::CanRemoveCut(int32_t index, uint8_t& ok)
{
    if (!layout)
        return;
    if (index < 0 || index >= Layout().num_cuts)
    {
        ok = 0;
        return;
    }
    removal_marks.assign(Layout().num_cuts, 0);
    ok = IsCutRemovable(index) ? 1 : 0;
    removal_marks.clear();
}

void TManualLayoutEditor::RemoveCut(int32_t index)
{
    if (!enabled || busy || !layout)
        return;
    if (index >= 0 && index < Layout().num_cuts)
    {
        removal_marks.assign(Layout().num_cuts, 0);
        if (IsCutRemovable(index))
        {
            const TCutLine removed = Layout().cuts[index];
            DeleteCutRecord(index);
            MergeWastesAcrossCut(removed);
        }
        removal_marks.clear();
    }
    NotifyChange();
}

// The perpendicular cut at the picked cut nearest to the picked point, among
// those ending on its low side (ends_on_low_side) or starting right after its
// kerf. Only cuts strictly nearer than the picked cut's length count; on a tie
// the earlier cut wins. -1 when none.
int32_t TManualLayoutEditor::NearestCutAtJunction(const TCutLine& s, int32_t x, int32_t y,
                                                  bool ends_on_low_side) const
{
    const TSheetLayout& l = Layout();
    const int32_t c = parameters.cutter_thickness;
    const bool horizontal = s.IsHorizontal();
    int32_t best = -1;
    int32_t best_distance = horizontal ? s.x2 - s.x1 : s.y2 - s.y1;
    for (int32_t i = 0; i < l.num_cuts; ++i)
    {
        const TCutLine& k = l.cuts[i];
        if (k.IsHorizontal() == horizontal)
            continue;
        int32_t distance;
        bool meets;
        if (horizontal)
        {
            if (!in_closed_range(k.x1, s.x1, s.x2))
                continue;
            meets = ends_on_low_side ? k.y2 == s.y1 : k.y1 == s.y1 + c;
            distance = std::abs(k.x1 - x);
        }
        else
        {
            if (!in_closed_range(k.y1, s.y1, s.y2))
                continue;
            meets = ends_on_low_side ? k.x2 == s.x1 : k.x1 == s.x1 + c;
            distance = std::abs(k.y1 - y);
        }
        if (meets && distance < best_distance)
        {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

// Finds the cut A ending on the picked cut s from its low side (or, failing
// that, the cut B starting after its kerf), its continuation on the other side
// of s, and where a missing continuation would be split off.
TManualLayoutEditor::TJunction TManualLayoutEditor::FindJunction(int32_t cut_index, int32_t x,
                                                                 int32_t y) const
{
    const TSheetLayout& l = Layout();
    const TCutLine s = l.cuts[cut_index];
    const int32_t c = parameters.cutter_thickness;
    const bool horizontal = s.IsHorizontal();
    TJunction j = {-1, -1, 0, 0, 0};
    j.split_direction = horizontal ? 2 : 1;
    bool from_low_side = true;
    j.found = NearestCutAtJunction(s, x, y, true);
    if (j.found < 0)
    {
        from_low_side = false;
        j.found = NearestCutAtJunction(s, x, y, false);
        if (j.found < 0)
            return j;
    }
    const TCutLine f = l.cuts[j.found];
    for (int32_t i = 0; i < l.num_cuts && j.continuation < 0; ++i)
    {
        const TCutLine& w = l.cuts[i];
        if (i == j.found || w.IsHorizontal() == horizontal)
            continue;
        bool continues;
        if (horizontal)
            continues = (from_low_side ? w.y1 == s.y1 + c : w.y2 == s.y1) && w.x1 == f.x1;
        else
            continues = (from_low_side ? w.x1 == s.x1 + c : w.x2 == s.x1) && w.y1 == f.y1;
        if (continues)
            j.continuation = i;
    }
    if (horizontal)
    {
        j.split_x = f.x1;
        j.split_y = from_low_side ? s.y1 + c + 1 : s.y1 - 1;
    }
    else
    {
        j.split_x = from_low_side ? s.x1 + c + 1 : s.x1 - 1;
        j.split_y = f.y1;
    }
    return j;
}

// The first waste holding (x, y) (closed ranges), -1 when none.
static int32_t WasteHoldingPoint(const TSheetLayout& l, int32_t x, int32_t y)
{
    for (int32_t i = 0; i < l.num_wastes; ++i)
    {
        const TWasteRect& w = l.wastes[i];
        if (in_closed_range(x, w.x1, w.x2) && in_closed_range(y, w.y1, w.y2))
            return i;
    }
    return -1;
}

// Whether a cut of the given thickness through the whole waste at x (direction
// 2, vertical) or y (direction 1, horizontal) leaves at least the minimal break
// on both sides inside the waste.
static bool SplitLeavesBreaks(const TWasteRect& w, int32_t x, int32_t y, uint8_t direction, int32_t thickness,
                              int32_t break_x, int32_t break_y)
{
    if (direction == 2)
        return x + thickness <= w.x2 && x - w.x1 >= break_x && w.x2 - x >= break_x;
    return y + thickness <= w.y2 && y - w.y1 >= break_y && w.y2 - y >= break_y;
}

void TManualLayoutEditor::CanSplitWasteAt(int32_t x, int32_t y, uint8_t direction, int32_t thickness,
                                          uint8_t& ok) const
{
    ok = 0;
    if (!layout || thickness < 0 || thickness > parameters.cutter_thickness)
        return;
    const int32_t wi = WasteHoldingPoint(Layout(), x, y);
    if (wi < 0)
        return;
    const TWasteRect& w = Layout().wastes[wi];
    if (direction == 0)
        direction = w.width < w.length ? 2 : 1;
    if (direction != 1 && direction != 2)
    {
        ok = 1;
        return;
    }
    ok = SplitLeavesBreaks(w, x, y, direction, thickness, parameters.minimal_break_length_2d,
                           parameters.minimal_break_width)
             ? 1
             : 0;
}

void TManualLayoutEditor::SplitWasteAt(int32_t x, int32_t y, uint8_t direction, int32_t thickness,
                                       uint8_t& ok, int32_t& new_cut, int32_t& split_waste,
                                       int32_t& new_waste1, int32_t& new_waste2)
{
    if (!enabled || busy)
        return;
    if (thickness < 0 || thickness > parameters.cutter_thickness)
        ok = 0;
    else
    {
        if (!layout)
            return;
        ok = 1;
        new_cut = split_waste = new_waste1 = new_waste2 = -1;
        const int32_t wi = WasteHoldingPoint(Layout(), x, y);
        if (wi < 0)
            ok = 0;
        else
        {
            const TWasteRect w = Layout().wastes[wi];
            if (editing_type == 2)
            {
                if (parameters.first_direction_multi_stages != 0)
                    direction = w.y1 == 0 ? 1 : 0;
                else
                    direction = w.x1 != 0 ? 1 : 0;
            }
            else if (editing_type == 0 && direction == 0)
                direction = w.length < w.width ? 1 : 2;
            if (direction == 1 || direction == 2)
            {
                if (!SplitLeavesBreaks(w, x, y, direction, thickness, parameters.minimal_break_length_2d,
                                       parameters.minimal_break_width))
                    ok = 0;
                else if (direction == 2)
                {
                    new_cut = AppendCut(x, w.y1, x, w.y2, thickness);
                    new_waste1 = AppendWasteIfPositive(w.x1, w.y1, x, w.y2);
                    new_waste2 = AppendWasteIfPositive(x + thickness, w.y1, w.x2, w.y2);
                }
                else
                {
                    new_cut = AppendCut(w.x1, y, w.x2, y, thickness);
                    new_waste1 = AppendWasteIfPositive(w.x1, w.y1, w.x2, y);
                    new_waste2 = AppendWasteIfPositive(w.x1, y + thickness, w.x2, w.y2);
                }
                if (ok)
                {
                    split_waste = wi;
                    DeleteWasteRecord(wi);
                    if (new_waste1 > wi)
                        new_waste1 -= 1;
                    if (new_waste2 > wi)
                        new_waste2 -= 1;
                }
            }
        }
    }
    if (notify)
        CallCallbacks();
}

// Joins the parallel cuts a and b, which meet the perpendicular cut s from its
// two sides at one position, into one cut a running through, and splits s there
// into s (before the junction) and a copy in b's slot (after its kerf).
bool TManualLayoutEditor::JoinCutsAcross(int32_t s, int32_t a, int32_t b)
{
    TSheetLayout& l = Layout();
    if (editing_type != 0 || !enabled || busy || s < 0 || s >= l.num_cuts || a < 0 || a >= l.num_cuts ||
        b < 0 || b >= l.num_cuts)
        return false;
    TCutLine S = l.cuts[s], A = l.cuts[a];
    const TCutLine B = l.cuts[b];
    if (A.thickness != B.thickness)
        return false;
    if (A.IsHorizontal() == S.IsHorizontal() || B.IsHorizontal() == S.IsHorizontal())
        return false;
    const int32_t c = parameters.cutter_thickness;
    TCutLine second = S;
    if (S.IsHorizontal())
    {
        const bool a_below = A.y1 > B.y1;
        const TCutLine& below = a_below ? A : B;
        const TCutLine& above = a_below ? B : A;
        if (below.y1 != S.y1 + S.thickness || above.y2 != S.y1 || A.x1 != B.x1 ||
            !in_closed_range(A.x1, S.x1, S.x2))
            return false;
        if (a_below)
            A.y1 = B.y1;
        else
            A.y2 = B.y2;
        S.x2 = A.x1;
        second.x1 = A.x1 + c;
    }
    else
    {
        const bool a_right = A.x1 > B.x1;
        const TCutLine& right = a_right ? A : B;
        const TCutLine& left = a_right ? B : A;
        if (right.x1 != S.x1 + S.thickness || left.x2 != S.x1 || A.y1 != B.y1 ||
            !in_closed_range(A.y1, S.y1, S.y2))
            return false;
        if (a_right)
            A.x1 = B.x1;
        else
            A.x2 = B.x2;
        S.y2 = A.y1;
        second.y1 = A.y1 + c;
    }
    l.cuts[a] = A;
    l.cuts[s] = S;
    l.cuts[b] = second;
    return true;
}

void TManualLayoutEditor::CanMoveCut(int32_t index, int32_t x, int32_t y, uint8_t& ok)
{
    ok = 0;
    if (editing_type != 0 || !enabled || busy || !layout || index < 0 || index >= Layout().num_cuts)
        return;
    const TJunction j = FindJunction(index, x, y);
    if (j.found < 0)
        return;
    if (j.continuation >= 0)
    {
        ok = 1;
        return;
    }
    CanSplitWasteAt(j.split_x, j.split_y, j.split_direction, Layout().cuts[j.found].thickness, ok);
}

void TManualLayoutEditor::MoveCut(int32_t index, int32_t x, int32_t y, uint8_t& ok)
{
    notify = 0;
    ok = 0;
    if (!layout)
    {
        notify = 1;
        return;
    }
    if (editing_type == 0 && enabled && !busy && index >= 0 && index < Layout().num_cuts)
    {
        const TJunction j = FindJunction(index, x, y);
        int32_t continuation = j.continuation;
        if (j.found >= 0 && continuation >= 0)
            ok = 1;
        else if (j.found >= 0)
        {
            int32_t split_waste = -1, new_waste1 = -1, new_waste2 = -1;
            SplitWasteAt(j.split_x, j.split_y, j.split_direction, Layout().cuts[j.found].thickness, ok,
                         continuation, split_waste, new_waste1, new_waste2);
            if (!ok)
                continuation = -1;
        }
        if (continuation >= 0)
        {
            if (JoinCutsAcross(index, j.found, continuation))
            {
                // The parts of the picked cut, found again by value after the
                // clean-up, which may have moved them in the cut array.
                const TCutLine first_part = Layout().cuts[index];
                const TCutLine second_part = Layout().cuts[continuation];
                Tidy();
                RemoveCut(FindCut(first_part));
                RemoveCut(FindCut(second_part));
            }
            else
                Tidy();
        }
    }
    Tidy();
    notify = 1;
    CallCallbacks();
}
