// Insertion in the staged editing type: first-stage cuts run through the whole
// sheet and divide it into strips (columns when first_direction_multi_stages is
// not 0, else rows); a piece may only go into a waste that spans its strip.

#include "rectangular/editor/manual_layout_editor.h"

#include <algorithm>

#include "rectangular/editor/manual_layout_predicates.h"
#include "rectangular/search/piece_fit.h"

// Whether the cut runs across the whole sheet: from the sheet edge (or the trim
// line of a non-zero trim) to the opposite edge (or its trim line). vertical:
// across the sheet width, else across its length.
bool TManualLayoutEditor::RunsAcrossSheet(const TCutLine& cut, bool vertical) const
{
    const int32_t c = parameters.cutter_thickness;
    if (vertical)
    {
        const int32_t top = sheet.trim.top, bottom = sheet.trim.bottom;
        const int32_t b = parameters.minimal_break_width;
        const bool near = cut.y1 == 0 || (top != 0 && cut.y1 == std::max(top, c + b));
        const bool far =
            cut.y2 == sheet.width || (bottom != 0 && cut.y2 == sheet.width - std::max(bottom, c + b));
        return near && far;
    }
    const int32_t left = sheet.trim.left, right = sheet.trim.right;
    const int32_t b = parameters.minimal_break_length_2d;
    const bool near = cut.x1 == 0 || (left != 0 && cut.x1 == std::max(left, c + b));
    const bool far =
        cut.x2 == sheet.length || (right != 0 && cut.x2 == sheet.length - std::max(right, c + b));
    return near && far;
}

bool TManualLayoutEditor::IsWholeStripWaste(const TWasteRect& w) const
{
    if (!layout)
        return false;
    const TSheetLayout& l = Layout();
    const bool columns = parameters.first_direction_multi_stages != 0;
    const int32_t low = columns ? w.x1 : w.y1;
    const int32_t high = columns ? w.x2 : w.y2;
    bool low_bound = low == 0;
    bool high_bound = high == (columns ? sheet.length : sheet.width);
    for (int32_t i = 0; i < l.num_cuts && !(low_bound && high_bound); ++i)
    {
        const TCutLine& k = l.cuts[i];
        // Strip boundaries are vertical cuts for columns, horizontal ones for rows.
        if (k.IsHorizontal() == columns || !RunsAcrossSheet(k, columns))
            continue;
        const int32_t position = columns ? k.x1 : k.y1;
        if (position + k.thickness == low)
            low_bound = true;
        if (position == high)
            high_bound = true;
    }
    return low_bound && high_bound;
}

int32_t TManualLayoutEditor::SelectWasteMultiStage(const TPieceRect& piece) const
{
    const TSheetLayout& l = Layout();
    const bool columns = parameters.first_direction_multi_stages != 0;
    const bool same_size = parameters.only_pieces_of_the_same_size_in_a_strip != 0;
    for (int32_t i = 0; i < l.num_wastes; ++i)
    {
        const TWasteRect& w = l.wastes[i];
        if (!IsWholeStripWaste(w) || !WasteTakesPiece(w, piece))
            continue;
        if (!same_size)
            return i;
        // A waste that starts its strip takes any piece; further down the strip
        // only one of the strip's size within the tolerance.
        if (columns ? (w.y1 == 0 || w.length - piece.length <= parameters.size_tolerance)
                    : (w.x1 == 0 || w.width - piece.width <= parameters.size_tolerance))
            return i;
    }
    return -1;
}

// Cuts the non-zero trims across the strips off the waste: always on the side
// of the piece's corner, on the other side only when the piece then fills the
// strip up to that trim. The waste shrinks and the trims cut off count as 0.
void TManualLayoutEditor::CutFirstStageTrims(TWasteRect& w, TTrim& trims, int32_t corner, int32_t piece_size)
{
    const int32_t c = parameters.cutter_thickness;
    const bool columns = parameters.first_direction_multi_stages != 0;
    const int32_t b = columns ? parameters.minimal_break_length_2d : parameters.minimal_break_width;
    const int32_t sheet_size = columns ? sheet.length : sheet.width;
    int32_t& low = columns ? w.x1 : w.y1;
    int32_t& high = columns ? w.x2 : w.y2;
    int32_t& low_trim = columns ? trims.left : trims.top;
    int32_t& high_trim = columns ? trims.right : trims.bottom;
    const bool corner_low = columns ? (corner == 0 || corner == 3) : (corner == 0 || corner == 1);

    auto cut_low = [&]()
    {
        if (low_trim == 0 || low != 0)
            return;
        const int32_t d = std::max(low_trim, c + b);
        if (columns)
        {
            AppendCut(d - c, w.y1, d - c, w.y2, c);
            AppendWasteIfPositive(0, w.y1, d - c, w.y2);
        }
        else
        {
            AppendCut(w.x1, d - c, w.x2, d - c, c);
            AppendWasteIfPositive(w.x1, 0, w.x2, d - c);
        }
        low = d;
        low_trim = 0;
    };
    auto cut_high = [&]()
    {
        if (high_trim == 0 || high != sheet_size)
            return;
        const int32_t d = std::max(high_trim, c + b);
        const int32_t at = sheet_size - d;
        if (columns)
        {
            AppendCut(at, w.y1, at, w.y2, c);
            AppendWasteIfPositive(at + c, w.y1, sheet_size, w.y2);
        }
        else
        {
            AppendCut(w.x1, at, w.x2, at, c);
            AppendWasteIfPositive(w.x1, at + c, w.x2, sheet_size);
        }
        high = at;
        high_trim = 0;
    };
    auto far_trim_filled = [&](int32_t trim)
    { return trim != 0 && high - low == piece_size + std::max(trim, c + b); };
    if (corner_low)
    {
        cut_low();
        if (far_trim_filled(high_trim))
            cut_high();
    }
    else
    {
        cut_high();
        if (far_trim_filled(low_trim))
            cut_low();
    }
    w.length = w.x2 - w.x1;
    w.width = w.y2 - w.y1;
}

void TManualLayoutEditor::InsertPieceMultiStage(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                                uint8_t rotated, uint64_t id, int32_t& split_waste,
                                                int32_t& new_waste1, int32_t& new_waste2, int32_t& new_cut1,
                                                int32_t& new_cut2, uint8_t& ok)
{
    InsertIntoWaste(true, x1, y1, x2, y2, rotated, 0, id, split_waste, new_waste1, new_waste2, new_cut1,
                    new_cut2, ok);
}
