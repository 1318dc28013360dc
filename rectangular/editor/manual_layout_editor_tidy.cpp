// Clean-up after every edit: removal of cuts that no longer separate anything,
// with the merge of the wastes on both sides, and the change notification.

#include "rectangular/editor/manual_layout_editor.h"

#include "rectangular/editor/manual_layout_predicates.h"

void TManualLayoutEditor::NotifyChange()
{
    // Runs even when notification is off, and before the callbacks, so listeners see the layout
    // after the merges.
    Tidy();
    if (notify)
        CallCallbacks();
}

void TManualLayoutEditor::CallCallbacks()
{
    if (OnEditDone)
        OnEditDone(OnEditDoneContext);
    if (OnChange)
        OnChange(OnChangeContext);
}

// Touching any piece along part of its edge is enough to keep a cut; the side reported by the test
// is ignored.
bool TManualLayoutEditor::CutHasNoPiece(const TCutLine& cut) const
{
    const TSheetLayout& l = Layout();
    int32_t side;
    for (int32_t i = 0; i < l.num_pieces; ++i)
        if (CutBordersRect(cut, l.pieces[i], side))
            return false;
    return true;
}

// Reads the removal marks of the current pass: a perpendicular cut that ends on
// this one keeps it unless that cut is already marked for removal.
bool TManualLayoutEditor::IsCutRemovable(int32_t cut_index) const
{
    const TSheetLayout& l = Layout();
    const TCutLine& cut = l.cuts[cut_index];
    if (!CutHasNoPiece(cut))
        return false;
    for (int32_t k = 0; k < l.num_cuts; ++k)
    {
        // The marks are empty outside a removal pass; the size check then makes every cut count as
        // unmarked.
        bool marked = k < static_cast<int32_t>(removal_marks.size()) && removal_marks[k];
        if (!marked && CutEndsOnCut(l.cuts[k], cut, parameters.cutter_thickness))
            return false;
    }
    return true;
}

// Looks for the first two wastes that border the cut and lie within its span. Two are joined over
// the cut; a single one just grows by the cut's thickness. With a horizontal cut at y 100,
// thickness 4, wastes 0..100 and 104..200 become one of 0..200.
void TManualLayoutEditor::MergeWastesAcrossCut(const TCutLine& cut)
{
    TSheetLayout& l = Layout();
    int32_t a = -1, b = -1, side_a = 0, side;
    for (int32_t i = 0; i < l.num_wastes && b < 0; ++i)
    {
        if (!CutBordersRect(cut, l.wastes[i], side) || !WasteWithinCutSpan(cut, l.wastes[i]))
            continue;
        if (a < 0)
        {
            a = i;
            // Kept separately because the search for a second waste overwrites side.
            side_a = side;
        }
        else
            b = i;
    }
    if (a < 0)
        return;
    TWasteRect& A = l.wastes[a];
    if (b >= 0)
    {
        // B is copied and A is a reference into the array. Deleting b reallocates that array, so A
        // must be complete before the deletion and must not be used after it.
        const TWasteRect B = l.wastes[b];
        if (cut.IsHorizontal())
        {
            // Array order says nothing about position, so the coordinates decide which end of A
            // moves.
            if (A.y1 <= B.y1)
                A.y2 = B.y2;
            else
                A.y1 = B.y1;
            A.width = A.y2 - A.y1;
        }
        else
        {
            if (A.x1 <= B.x1)
                A.x2 = B.x2;
            else
                A.x1 = B.x1;
            A.length = A.x2 - A.x1;
        }
        DeleteWasteRecord(b);
        return;
    }
    // The side tells which edge of the waste the cut lies on, and that edge moves outward over it:
    // a vertical cut at x 50, thickness 4, moves a waste's x1 from 54 to 50.
    switch (side_a)
    {
    case 0:
        A.y1 -= cut.thickness;
        break;
    case 1:
        A.x2 += cut.thickness;
        break;
    case 2:
        A.y2 += cut.thickness;
        break;
    default:
        A.x1 -= cut.thickness;
        break;
    }
    A.length = A.x2 - A.x1;
    A.width = A.y2 - A.y1;
}

// Candidates in processing order: repeatedly the first one not yet taken that no
// other untaken candidate ends on. Candidates that block each other are left out.
std::vector<int32_t> TManualLayoutEditor::OrderRemovalCandidates(const std::vector<int32_t>& candidates) const
{
    const TSheetLayout& l = Layout();
    const size_t n = candidates.size();
    std::vector<uint8_t> taken(n, 0);
    std::vector<int32_t> order;
    for (;;)
    {
        bool took = false;
        for (size_t i = 0; i < n && !took; ++i)
        {
            if (taken[i])
                continue;
            bool blocked = false;
            // A cut must be handled after those ending on it, since their marks are what make it
            // removable. If cut 7 ends on cut 3, candidates 3, 7 come out as 7, 3. After each take
            // the scan restarts from the first candidate.
            for (size_t j = 0; j < n && !blocked; ++j)
                blocked =
                    j != i && !taken[j] &&
                    CutEndsOnCut(l.cuts[candidates[j]], l.cuts[candidates[i]], parameters.cutter_thickness);
            if (!blocked)
            {
                taken[i] = 1;
                order.push_back(candidates[i]);
                took = true;
            }
        }
        // A scan without a take means that all are taken or the rest block each other.
        if (!took)
            return order;
    }
}

void TManualLayoutEditor::RemoveMarkedCuts()
{
    TSheetLayout& l = Layout();
    int32_t kept = 0;
    for (int32_t i = 0; i < l.num_cuts; ++i)
        if (!removal_marks[i])
            ++kept;
    if (kept == l.num_cuts)
        return;
    // Compaction renumbers the cuts, so it has to wait until the whole pass is over; until then
    // the candidate indices and the marks refer to the old positions.
    TCutLine* cuts = kept > 0 ? new TCutLine[kept] : nullptr;
    int32_t k = 0;
    for (int32_t i = 0; i < l.num_cuts; ++i)
        if (!removal_marks[i])
            cuts[k++] = l.cuts[i];
    delete[] l.cuts;
    l.cuts = cuts;
    l.num_cuts = kept;
}

void TManualLayoutEditor::Tidy()
{
    if (!enabled || busy || !layout || Layout().num_cuts < 1)
        return;
    const TSheetLayout& l = Layout();
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < l.num_cuts; ++i)
        if (CutHasNoPiece(l.cuts[i]))
            candidates.push_back(i);
    if (candidates.empty())
        return;
    // Needs one zeroed mark per cut before the loop, because the removability test reads them.
    removal_marks.assign(l.num_cuts, 0);
    for (int32_t k : OrderRemovalCandidates(candidates))
    {
        // Being a candidate is not enough: a cut outside the candidates, or one skipped earlier in
        // this loop, may still end on this one. A skipped cut stays unmarked and so also protects
        // the cuts it ends on.
        if (!IsCutRemovable(k))
            continue;
        removal_marks[k] = 1;
        MergeWastesAcrossCut(l.cuts[k]);
    }
    RemoveMarkedCuts();
    removal_marks.clear();
}
