// Removal of a placed piece: its place becomes waste and the cuts that no longer
// separate anything go.

#include "rectangular/editor/manual_layout_editor.h"

#include "rectangular/editor/manual_layout_predicates.h"

void TManualLayoutEditor::RemovePiece(int32_t index)
{
    if (!layout)
        return;
    TSheetLayout& l = Layout();
    if (index >= 0 && index < l.num_pieces)
    {
        const TPlacedPiece piece = l.pieces[index];
        layout->covered_area_by_parts_full -= static_cast<double>(piece.length) * piece.width;
        // Cuts along this piece or along no piece at all, judged before removal.
        std::vector<int32_t> candidates;
        int32_t side;
        for (int32_t i = 0; i < l.num_cuts; ++i)
            if (CutBordersRect(l.cuts[i], piece, side) || CutHasNoPiece(l.cuts[i]))
                candidates.push_back(i);
        std::vector<int32_t> order;
        if (!candidates.empty())
        {
            removal_marks.assign(l.num_cuts, 0);
            order = OrderRemovalCandidates(candidates);
        }
        TWasteRect freed;
        freed.x1 = piece.x1;
        freed.y1 = piece.y1;
        freed.x2 = piece.x2;
        freed.y2 = piece.y2;
        freed.length = piece.length;
        freed.width = piece.width;
        AppendWaste(freed);
        DeletePieceRecord(index);
        if (!candidates.empty())
        {
            for (int32_t k : order)
            {
                if (!IsCutRemovable(k))
                    continue;
                removal_marks[k] = 1;
                MergeWastesAcrossCut(l.cuts[k]);
            }
            RemoveMarkedCuts();
            layout->area_max1 = LargestWasteArea();
            removal_marks.clear();
        }
    }
    NotifyChange();
}
