// Insertion of a piece into a waste (editing types 0 and 1), and the move of a
// piece as a removal followed by an insertion.

#include "rectangular/editor/manual_layout_editor.h"

#include <algorithm>
#include <cstdlib>

#include "rectangular/editor/manual_layout_predicates.h"
#include "rectangular/search/piece_fit.h"

TManualLayoutEditor::TPieceRect TManualLayoutEditor::NormalisePieceRect(int32_t x1, int32_t y1, int32_t x2,
                                                                        int32_t y2) const
{
    if (x1 > x2 && y1 > y2)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    TPieceRect piece;
    piece.x1 = x1;
    piece.y1 = y1;
    // Absolute extents also for a rectangle reversed in one axis only, so that
    // the placed piece always lies inside the waste that passed the fit test.
    piece.length = std::abs(x2 - x1);
    piece.width = std::abs(y2 - y1);
    return piece;
}

namespace
{

// The distances an insertion keeps from the waste's four edges: a trim counts
// only where that edge lies on the sheet's edge, and a trim kept is at least
// a kerf and the minimal break wide (the cut that takes it off).
struct TEdgeDistances
{
    int32_t low_x_trim, high_x_trim, low_y_trim, high_y_trim; // the trims counted
    int32_t dL, dR, dT, dB;                                   // the distances kept
};

TEdgeDistances EdgeDistances(const TWasteRect& w, const TTrim& trims, const TRectRepositoryPiece& sheet,
                             const TRectangularParameters& parameters)
{
    const int32_t c = parameters.cutter_thickness;
    const int32_t b_w = parameters.minimal_break_width;
    const int32_t b_l = parameters.minimal_break_length_2d;
    TEdgeDistances d;
    d.low_x_trim = w.x1 == 0 ? trims.left : 0;
    d.high_x_trim = w.x2 == sheet.length ? trims.right : 0;
    d.low_y_trim = w.y1 == 0 ? trims.top : 0;
    d.high_y_trim = w.y2 == sheet.width ? trims.bottom : 0;
    d.dL = d.low_x_trim != 0 ? std::max(d.low_x_trim, c + b_l) : 0;
    d.dR = d.high_x_trim != 0 ? std::max(d.high_x_trim, c + b_l) : 0;
    d.dT = d.low_y_trim != 0 ? std::max(d.low_y_trim, c + b_w) : 0;
    d.dB = d.high_y_trim != 0 ? std::max(d.high_y_trim, c + b_w) : 0;
    return d;
}

} // namespace

TManualLayoutEditor::TPieceRect TManualLayoutEditor::LaidPieceRect(const TWasteRect& w, int32_t corner,
                                                                   const TTrim& trims,
                                                                   const TPieceRect& piece) const
{
    const TEdgeDistances d = EdgeDistances(w, trims, sheet, parameters);
    TPieceRect laid = piece;
    laid.x1 = (corner == 0 || corner == 3) ? w.x1 + d.dL : w.x2 - d.dR - piece.length;
    laid.y1 = (corner == 0 || corner == 1) ? w.y1 + d.dT : w.y2 - d.dB - piece.width;
    return laid;
}

bool TManualLayoutEditor::WasteTakesPiece(const TWasteRect& waste, const TPieceRect& piece) const
{
    if (piece.x1 < waste.x1 || piece.x1 > waste.x2 || piece.y1 < waste.y1 || piece.y1 > waste.y2)
        return false;
    TRectDemandPiece demand;
    demand.length = piece.length;
    demand.width = piece.width;
    if (!PieceFitsInWaste(demand, waste, 0, sheet, parameters))
        return false;
    // The fit test lets a piece fill a waste to within a kerf of its far
    // edge, trims or not, and a corner kept a trim's distance off the sheet's
    // edge can push a piece that only just fits out of its waste. Laid in its
    // corner, the piece must lie in the waste and off the sheet's trims;
    // without trims every piece that passes does.
    const TPieceRect laid =
        LaidPieceRect(waste, InsertionCorner(waste, piece.x1, piece.y1), sheet.trim, piece);
    const int64_t x2 = int64_t(laid.x1) + laid.length;
    const int64_t y2 = int64_t(laid.y1) + laid.width;
    const bool in_waste = laid.x1 >= waste.x1 && laid.y1 >= waste.y1 && x2 <= waste.x2 && y2 <= waste.y2;
    const bool off_trims = laid.x1 >= sheet.trim.left && laid.y1 >= sheet.trim.top &&
                           x2 <= int64_t(sheet.length) - sheet.trim.right &&
                           y2 <= int64_t(sheet.width) - sheet.trim.bottom;
    return in_waste && off_trims;
}

int32_t TManualLayoutEditor::SelectWaste(const TPieceRect& piece) const
{
    if (editing_type != 0)
        return -1;
    const TSheetLayout& l = Layout();
    for (int32_t i = 0; i < l.num_wastes; ++i)
        if (WasteTakesPiece(l.wastes[i], piece))
            return i;
    return -1;
}

bool TManualLayoutEditor::CutLengthTestPasses(const TWasteRect& waste, uint8_t direction,
                                              const TPieceRect& piece) const
{
    const int32_t M = parameters.maximal_cut_length;
    if (direction == 2)
        return waste.width <= M && piece.length <= M;
    if (direction == 1)
        return waste.length <= M && piece.width <= M;
    return true;
}

void TManualLayoutEditor::ApplyDefaultMaximalCutLength()
{
    if (parameters.maximal_cut_length == 0)
        parameters.maximal_cut_length = std::max(sheet.length, sheet.width);
}

// Direction 0 (automatic): horizontal first in a waste narrower along x.
static uint8_t ResolveDirection(uint8_t direction, const TWasteRect& waste)
{
    if (direction != 0)
        return direction;
    return waste.length < waste.width ? 1 : 2;
}

// Puts the piece (already appended at piece_index) into the given corner of the
// waste, keeping the edge distance of a trim it is laid against, and splits
// the rest of the waste by up to two guillotine cuts in the given direction;
// then cuts that trim off along the piece on the axes asked for. The waste
// itself stays in the array; trims are those still to be honoured.
void TManualLayoutEditor::PlacePieceInWaste(const TWasteRect& w, int32_t corner, uint8_t direction,
                                            const TTrim& trims, bool strip_x, bool strip_y,
                                            const TPieceRect& piece, int32_t piece_index,
                                            TInsertIndices& indices)
{
    const int32_t c = parameters.cutter_thickness;
    const int32_t b_w = parameters.minimal_break_width;
    const int32_t b_l = parameters.minimal_break_length_2d;
    const TEdgeDistances d = EdgeDistances(w, trims, sheet, parameters);

    const int32_t x_side = (corner == 0 || corner == 3) ? 0 : 1;
    const int32_t y_side = (corner == 0 || corner == 1) ? 0 : 1;
    const TPieceRect laid = LaidPieceRect(w, corner, trims, piece);
    const int32_t nx1 = laid.x1, nx2 = laid.x1 + piece.length;
    const int32_t ny1 = laid.y1, ny2 = laid.y1 + piece.width;
    TPlacedPiece& placed = Layout().pieces[piece_index];
    placed.x1 = nx1;
    placed.y1 = ny1;
    placed.x2 = nx2;
    placed.y2 = ny2;
    placed.length = piece.length;
    placed.width = piece.width;

    // A trim on the far side of the piece stays inside the waste beyond the
    // piece's cut, as a run leaves the trims inside its wastes along the
    // sheet's edges: the cut beside the piece is judged as if that trim were
    // not there. (The fit test has kept the piece off it.) Only a trim the
    // piece is laid against shapes the cuts and is cut off along it.
    const int32_t low_x_trim = x_side == 0 ? d.low_x_trim : 0;
    const int32_t high_x_trim = x_side == 1 ? d.high_x_trim : 0;
    const int32_t low_y_trim = y_side == 0 ? d.low_y_trim : 0;
    const int32_t high_y_trim = y_side == 1 ? d.high_y_trim : 0;

    // Far-side cut positions beyond the piece.
    const int32_t x_cut = x_side == 0 ? nx2 : nx1 - c;
    const int32_t y_cut = y_side == 0 ? ny2 : ny1 - c;
    const bool cut_x = DecideCut(piece.length, w.length, low_x_trim, high_x_trim, x_side, b_w, c);
    const bool cut_y = DecideCut(piece.width, w.width, low_y_trim, high_y_trim, y_side, b_l, c);
    if (direction == 2)
    {
        if (cut_x)
        {
            indices.new_cut1 = AppendCut(x_cut, w.y1, x_cut, w.y2, c);
            indices.new_waste1 = x_side == 0 ? AppendWasteIfPositive(x_cut + c, w.y1, w.x2, w.y2)
                                             : AppendWasteIfPositive(w.x1, w.y1, x_cut, w.y2);
        }
        if (cut_y)
        {
            const int32_t xa = x_side == 0 ? w.x1 : (cut_x ? nx1 : w.x1);
            const int32_t xb = x_side == 0 ? (cut_x ? nx2 : w.x2) : w.x2;
            indices.new_cut2 = AppendCut(xa, y_cut, xb, y_cut, c);
            indices.new_waste2 = y_side == 0 ? AppendWasteIfPositive(xa, y_cut + c, xb, w.y2)
                                             : AppendWasteIfPositive(xa, w.y1, xb, y_cut);
        }
    }
    else if (direction == 1)
    {
        if (cut_y)
        {
            indices.new_cut1 = AppendCut(w.x1, y_cut, w.x2, y_cut, c);
            indices.new_waste1 = y_side == 0 ? AppendWasteIfPositive(w.x1, y_cut + c, w.x2, w.y2)
                                             : AppendWasteIfPositive(w.x1, w.y1, w.x2, y_cut);
        }
        if (cut_x)
        {
            const int32_t ya = y_side == 0 ? w.y1 : ny1;
            const int32_t yb = y_side == 0 ? ny2 : w.y2;
            indices.new_cut2 = AppendCut(x_cut, ya, x_cut, yb, c);
            indices.new_waste2 = x_side == 0 ? AppendWasteIfPositive(x_cut + c, ya, w.x2, yb)
                                             : AppendWasteIfPositive(w.x1, ya, x_cut, yb);
        }
    }

    // The trims the piece is laid against, cut off along it, x before y. Not
    // reported. A strip runs on to the cut that frees the piece's far side,
    // or to the waste's edge where the gap there is too narrow for a cut:
    // stopping at the piece would leave that gap's end of the trim joined to
    // the strip's waste, and a later merge across the strip's cut would lay
    // one waste over another.
    const int32_t va = y_side == 0 ? w.y1 : (cut_y ? ny1 : w.y1); // y span of vertical trim cuts
    const int32_t vb = y_side == 0 ? (cut_y ? ny2 : w.y2) : w.y2;
    const int32_t ha = x_side == 0 ? nx1 : (cut_x ? nx1 : w.x1); // x span of horizontal trim cuts
    const int32_t hb = x_side == 0 ? (cut_x ? nx2 : w.x2) : nx2;
    if (strip_x && x_side == 0 && d.dL > 0)
    {
        AppendCut(w.x1 + d.dL - c, va, w.x1 + d.dL - c, vb, c);
        AppendWasteIfPositive(w.x1, va, w.x1 + d.dL - c, vb);
    }
    if (strip_x && x_side == 1 && d.dR > 0)
    {
        AppendCut(w.x2 - d.dR, va, w.x2 - d.dR, vb, c);
        AppendWasteIfPositive(w.x2 - d.dR + c, va, w.x2, vb);
    }
    if (strip_y && y_side == 0 && d.dT > 0)
    {
        AppendCut(ha, w.y1 + d.dT - c, hb, w.y1 + d.dT - c, c);
        AppendWasteIfPositive(ha, w.y1, hb, w.y1 + d.dT - c);
    }
    if (strip_y && y_side == 1 && d.dB > 0)
    {
        AppendCut(ha, w.y2 - d.dB, hb, w.y2 - d.dB, c);
        AppendWasteIfPositive(ha, w.y2 - d.dB + c, hb, w.y2);
    }
}

// Deletes the split waste, shifts the reported new-waste indices behind it and
// updates the totals; then clean-up and notification.
void TManualLayoutEditor::FinishInsertion(int32_t waste_index, const TPieceRect& piece,
                                          TInsertIndices& indices)
{
    DeleteWasteRecord(waste_index);
    if (indices.new_waste1 >= 1)
        indices.new_waste1 -= 1;
    if (indices.new_waste2 >= 1)
        indices.new_waste2 -= 1;
    layout->area_max1 = LargestWasteArea();
    layout->covered_area_by_parts_full += static_cast<double>(piece.length) * piece.width;
    NotifyChange();
}

void TManualLayoutEditor::CanInsertPiece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t direction,
                                         uint8_t& ok)
{
    ApplyDefaultMaximalCutLength();
    if (!enabled || busy || !layout)
    {
        ok = 0;
        return;
    }
    const TPieceRect piece = NormalisePieceRect(x1, y1, x2, y2);
    if (editing_type == 2)
    {
        const int32_t wi = SelectWasteMultiStage(piece);
        if (wi < 0)
        {
            ok = 0;
            return;
        }
        const TWasteRect& w = Layout().wastes[wi];
        const bool columns = parameters.first_direction_multi_stages != 0;
        const bool across_first = (columns && w.y1 == 0) || (!columns && w.x1 != 0);
        ok = 1;
        if (across_first)
            ok = CutLengthTestPasses(w, 1, piece) ? 1 : 0;
        return;
    }
    const int32_t wi = SelectWaste(piece);
    if (wi < 0)
    {
        ok = 0;
        return;
    }
    const TWasteRect& w = Layout().wastes[wi];
    ok = CutLengthTestPasses(w, ResolveDirection(direction, w), piece) ? 1 : 0;
}

void TManualLayoutEditor::InsertPiece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated,
                                      uint8_t direction, uint64_t id, int32_t& split_waste,
                                      int32_t& new_waste1, int32_t& new_waste2, int32_t& new_cut1,
                                      int32_t& new_cut2, uint8_t& ok)
{
    if (editing_type == 2)
        InsertPieceMultiStage(x1, y1, x2, y2, rotated, id, split_waste, new_waste1, new_waste2, new_cut1,
                              new_cut2, ok);
    else
        InsertIntoWaste(false, x1, y1, x2, y2, rotated, direction, id, split_waste, new_waste1, new_waste2,
                        new_cut1, new_cut2, ok);
}

void TManualLayoutEditor::InsertIntoWaste(bool staged, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                          uint8_t rotated, uint8_t direction, uint64_t id,
                                          int32_t& split_waste, int32_t& new_waste1, int32_t& new_waste2,
                                          int32_t& new_cut1, int32_t& new_cut2, uint8_t& ok)
{
    if (!enabled || busy)
    {
        ok = 0;
        NotifyChange();
        return;
    }
    if (!layout)
        return;
    TInsertIndices indices = {-1, -1, -1, -1};
    split_waste = -1;
    const TPieceRect piece = NormalisePieceRect(x1, y1, x2, y2);
    const int32_t wi = staged ? SelectWasteMultiStage(piece) : SelectWaste(piece);
    if (wi >= 0)
    {
        TWasteRect w = Layout().wastes[wi];
        const bool columns = parameters.first_direction_multi_stages != 0;
        // Staged layouts take the order of their cuts from the strip the waste
        // starts or continues, not from the caller.
        const uint8_t resolved = staged ? (((!columns && w.x1 != 0) || (columns && w.y1 == 0)) ? 2 : 1)
                                        : ResolveDirection(direction, w);
        ok = CutLengthTestPasses(w, resolved, piece) ? 1 : 0;
        ApplyDefaultMaximalCutLength();
        split_waste = wi;
        const int32_t pi = AppendPiece(rotated, id);
        const int32_t corner = InsertionCorner(w, piece.x1, piece.y1);
        TTrim trims = sheet.trim;
        if (staged)
            CutFirstStageTrims(w, trims, corner, columns ? piece.length : piece.width);
        PlacePieceInWaste(w, corner, resolved, trims, !staged || !columns, !staged || columns, piece, pi,
                          indices);
        FinishInsertion(wi, piece, indices);
    }
    else
    {
        ok = 0;
        NotifyChange();
    }
    new_waste1 = indices.new_waste1;
    new_waste2 = indices.new_waste2;
    new_cut1 = indices.new_cut1;
    new_cut2 = indices.new_cut2;
}

void TManualLayoutEditor::MovePiece(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                    uint8_t rotated, uint8_t direction, uint8_t& ok)
{
    notify = 0;
    if (!layout)
    {
        notify = 1;
        return;
    }
    ok = 0;
    if (index >= 0 && index < Layout().num_pieces)
    {
        // The whole layout and its totals, so that a refused move leaves no trace.
        const TSheetLayout saved(Layout());
        const double saved_covered = layout->covered_area_by_parts_full;
        const double saved_area_max1 = layout->area_max1;
        const uint64_t id = Layout().pieces[index].id;
        RemovePiece(index);
        CanInsertPiece(x1, y1, x2, y2, direction, ok);
        if (ok)
        {
            int32_t split, w1, w2, c1, c2;
            InsertPiece(x1, y1, x2, y2, rotated, direction, id, split, w1, w2, c1, c2, ok);
        }
        else
        {
            Layout() = saved;
            layout->covered_area_by_parts_full = saved_covered;
            layout->area_max1 = saved_area_max1;
        }
    }
    notify = 1;
    Tidy();
    if (ok)
        CallCallbacks();
}
