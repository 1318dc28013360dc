/*
 * Holds a sheet layout that a caller builds record by record, together with a set of cutting
 * parameters. The caller gives the sheet size, then the number of pieces, wastes and cuts, and
 * then fills the records by index; the first count creates the layout. The calls that size or fill
 * the layout do nothing while the editor is disabled or busy. SetPiece keeps the covered area up
 * to date as records change, and the getters read the stored values back.
 */
#include "rectangular/editor/manual_layout_editor.h"

#include <cstring>

// Twelve characters and the terminator fill the 13 bytes exactly.
static const char k_editor_version[13] = "2021.03.01.0";

TManualLayoutEditor::TManualLayoutEditor()
    : enabled(1), busy(0), OnChange(nullptr), OnChangeContext(nullptr), OnEditDone(nullptr),
      OnEditDoneContext(nullptr), layout(nullptr), notify(1), editing_type(0)
{
    // The byte count is the size of the member, so that array must not be larger than the constant
    // it is copied from.
    std::memcpy(version, k_editor_version, sizeof(version));
    // The editor's own defaults; optimization_level and random_seed keep the record's.
    parameters.cutter_thickness = 0;
    parameters.minimal_break_width = 0;
    parameters.minimal_break_length_2d = 0;
    parameters.cut_all_strips_first = 0;
    parameters.first_direction_multi_stages = 0;
    parameters.size_tolerance = 0;
    parameters.maximal_cut_length = 0;
    parameters.minimal_useful_size = 0;
    // The same value that set_NumberOfStages falls back to for an input below 1.
    parameters.number_of_stages = 2;
    parameters.only_pieces_of_the_same_size_in_a_strip = 0;
    parameters.single_piece_strips = 0;
    parameters.waste_type = 0;
    parameters.which_optimization_engine = 0;
}

TManualLayoutEditor::~TManualLayoutEditor()
{
    // The layout is null if no count was ever set, and deleting null does nothing.
    delete layout;
}

void TManualLayoutEditor::get_OptimizationType(int32_t& type) const
{
    type = editing_type;
}

void TManualLayoutEditor::set_OptimizationType(int32_t type)
{
    // The unsigned cast folds the lower bound into one test: -1 becomes 4294967295 and is refused.
    // Only 0, 1 and 2 are taken; anything else leaves the type as it was.
    if (static_cast<uint32_t>(type) < 3)
        editing_type = type;
}

// Stores the size in the editor only. It reaches the layout when CopySheetSizeIntoLayout next
// runs, from SetNumberOfWastes, SetNumberOfCuts or SetPiece, so the sheet should be set before
// those calls.
void TManualLayoutEditor::SetSheet(int32_t length, int32_t width, int32_t trim_top, int32_t trim_left,
                                   int32_t trim_bottom, int32_t trim_right)
{
    sheet.length = length;
    sheet.width = width;
    sheet.trim = TTrim(trim_top, trim_left, trim_bottom, trim_right);
}

void TManualLayoutEditor::GetSheet(int32_t& length, int32_t& width, int32_t& trim_top, int32_t& trim_left,
                                   int32_t& trim_bottom, int32_t& trim_right) const
{
    length = sheet.length;
    width = sheet.width;
    trim_top = sheet.trim.top;
    trim_left = sheet.trim.left;
    trim_bottom = sheet.trim.bottom;
    trim_right = sheet.trim.right;
}

// Used on both sides for the cutter thickness and the two break limits: the setters store no
// negative, and the getters give 0 for one that got into the record another way.
static int32_t NotNegative(int32_t value)
{
    return value < 0 ? 0 : value;
}

void TManualLayoutEditor::set_CutterThickness(int32_t value)
{
    if (enabled)
        parameters.cutter_thickness = NotNegative(value);
}

void TManualLayoutEditor::set_MinimalBreakWidth(int32_t value)
{
    if (enabled)
        parameters.minimal_break_width = NotNegative(value);
}

void TManualLayoutEditor::set_MinimalBreakLength(int32_t value)
{
    if (enabled)
        parameters.minimal_break_length_2d = NotNegative(value);
}

void TManualLayoutEditor::set_CutAllStripsFirst(uint8_t value)
{
    if (enabled)
        parameters.cut_all_strips_first = value;
}

void TManualLayoutEditor::set_FirstDirectionMultiStages(int32_t value)
{
    if (!enabled)
        return;
    // Only the low byte counts, and it is then capped at 2: 1 stays 1, 7 gives 2, 256 gives 0, and
    // -1, whose low byte is 255, gives 2.
    uint8_t low_byte = static_cast<uint8_t>(value & 0xff);
    parameters.first_direction_multi_stages = low_byte > 2 ? 2 : low_byte;
}

void TManualLayoutEditor::set_MaximalCutLength(int32_t value)
{
    if (enabled)
        parameters.maximal_cut_length = value >= 1 ? value : 0;
}

void TManualLayoutEditor::set_SizeTolerance(int32_t value)
{
    if (enabled)
        parameters.size_tolerance = NotNegative(value);
}

void TManualLayoutEditor::set_NumberOfStages(int32_t value)
{
    // An input of 0 or less becomes 2, while 1 is kept as a valid count.
    if (enabled)
        parameters.number_of_stages = value < 1 ? 2 : value;
}

void TManualLayoutEditor::set_MinimalUsefulSize(int32_t value)
{
    if (enabled)
        parameters.minimal_useful_size = value;
}

void TManualLayoutEditor::set_OnlyPiecesOfTheSameSizeInAStrip(bool value)
{
    parameters.only_pieces_of_the_same_size_in_a_strip = (value && enabled) ? 1 : 0;
}

void TManualLayoutEditor::set_SinglePieceStrips(uint8_t value)
{
    if (enabled)
        parameters.single_piece_strips = value;
}

void TManualLayoutEditor::get_CutterThickness(int32_t& value) const
{
    value = NotNegative(parameters.cutter_thickness);
}

void TManualLayoutEditor::get_MinimalBreakWidth(int32_t& value) const
{
    value = NotNegative(parameters.minimal_break_width);
}

void TManualLayoutEditor::get_MinimalBreakLength(int32_t& value) const
{
    value = NotNegative(parameters.minimal_break_length_2d);
}

void TManualLayoutEditor::get_CutAllStripsFirst(uint8_t& value) const
{
    value = parameters.cut_all_strips_first;
}

void TManualLayoutEditor::get_FirstDirectionMultiStages(uint8_t& value) const
{
    value = parameters.first_direction_multi_stages;
}

void TManualLayoutEditor::get_MaximalCutLength(int32_t& value) const
{
    value = parameters.maximal_cut_length;
}

void TManualLayoutEditor::get_SizeTolerance(int32_t& value) const
{
    value = parameters.size_tolerance;
}

void TManualLayoutEditor::get_NumberOfStages(int32_t& value) const
{
    value = parameters.number_of_stages;
}

void TManualLayoutEditor::get_MinimalUsefulSize(int32_t& value) const
{
    value = parameters.minimal_useful_size;
}

void TManualLayoutEditor::get_OnlyPiecesOfTheSameSizeInAStrip(uint8_t& value) const
{
    value = parameters.only_pieces_of_the_same_size_in_a_strip ? 1 : 0;
}

void TManualLayoutEditor::get_SinglePieceStrips(uint8_t& value) const
{
    // The setter stores the byte as given, so a stored 5 reads back as 1.
    value = parameters.single_piece_strips ? 1 : 0;
}

void TManualLayoutEditor::get_Version(char* buffer) const
{
    // Writes the whole array with its terminator, so the buffer must have room for sizeof(version)
    // bytes.
    std::memcpy(buffer, version, sizeof(version));
}

void TManualLayoutEditor::get_CoveredArea(double& value) const
{
    // Reads the running total that SetPiece maintains; nothing is summed here.
    value = layout ? layout->covered_area_by_parts_full : 0.0;
}

// An existing layout is kept, so pieces, wastes and cuts can be sized in any order without losing
// one another. The sizing methods call this before they touch Layout().
void TManualLayoutEditor::CreateLayoutWhenMissing()
{
    if (layout)
        return;
    layout = new TRectSheetSolution();
    layout->index_repository = 0;
}

void TManualLayoutEditor::CopySheetSizeIntoLayout()
{
    Layout().sheet_length = sheet.length;
    Layout().sheet_width = sheet.width;
}

// A new array of n records in their init state, or null for n < 1.
template <typename T> static T* FreshRecords(int32_t n)
{
    return n < 1 ? nullptr : new T[n];
}

// Replaces the array, so earlier pieces are lost even when n is unchanged. The covered area goes
// back to 0 with them, because SetPiece adds to it from there. For n below 1 the array is null and
// the count 0, which makes SetPiece and GetPiece refuse every index.
void TManualLayoutEditor::SetNumberOfPieces(int32_t n)
{
    if (!enabled || busy)
        return;
    CreateLayoutWhenMissing();
    TSheetLayout& l = Layout();
    delete[] l.pieces;
    l.pieces = FreshRecords<TPlacedPiece>(n);
    l.num_pieces = n < 1 ? 0 : n;
    layout->covered_area_by_parts_full = 0.0;
    layout->covered_area_percent = 0.0;
}

void TManualLayoutEditor::SetNumberOfWastes(int32_t n)
{
    if (!enabled || busy)
        return;
    CreateLayoutWhenMissing();
    TSheetLayout& l = Layout();
    delete[] l.wastes;
    l.wastes = FreshRecords<TWasteRect>(n);
    l.num_wastes = n < 1 ? 0 : n;
    // The largest free areas described the discarded rectangles, so they are cleared along with
    // them.
    layout->area_max1 = 0.0;
    layout->area_max2 = 0.0;
    layout->area_max3 = 0.0;
    CopySheetSizeIntoLayout();
}

void TManualLayoutEditor::SetNumberOfCuts(int32_t n)
{
    if (!enabled || busy)
        return;
    CreateLayoutWhenMissing();
    TSheetLayout& l = Layout();
    delete[] l.cuts;
    l.cuts = FreshRecords<TCutLine>(n);
    l.num_cuts = n < 1 ? 0 : n;
    CopySheetSizeIntoLayout();
}

// Puts the corners of a rectangle in order, but only when it is reversed in
// both axes.
static void OrderCornersWhenBothReversed(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2)
{
    // (300, 200)-(100, 50) becomes (100, 50)-(300, 200), while (300, 50)-(100, 200) stays as
    // given.
    if (x1 > x2 && y1 > y2)
    {
        int32_t t = x1;
        x1 = x2;
        x2 = t;
        t = y1;
        y1 = y2;
        y2 = t;
    }
}

void TManualLayoutEditor::SetPiece(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                   uint8_t rotated, uint64_t id)
{
    if (!enabled || busy || !layout)
        return;
    TSheetLayout& l = Layout();
    if (index >= 0 && index < l.num_pieces)
    {
        // The corners are ordered first because the length and width below are taken from their
        // differences.
        OrderCornersWhenBothReversed(x1, y1, x2, y2);
        TPlacedPiece& p = l.pieces[index];
        // The record's former area is taken out before the new one is added, so setting the same
        // index twice does not count it twice. Replacing a 100 x 50 piece by one of 200 x 50 takes
        // off 5000 and adds 10000.
        if (!(p.length < 1 && p.width < 1))
            layout->covered_area_by_parts_full -= static_cast<double>(p.length) * p.width;
        p.x1 = x1;
        p.y1 = y1;
        p.x2 = x2;
        p.y2 = y2;
        p.length = x2 - x1;
        p.width = y2 - y1;
        p.rotated = rotated;
        // The index is the position in this array, while the id is the caller's own value, handed
        // back by GetPiece.
        p.index = index;
        p.id = id;
        layout->covered_area_by_parts_full += static_cast<double>(p.length) * p.width;
    }
    // This lies outside the index test, so the sheet size is refreshed even when the index is
    // refused.
    CopySheetSizeIntoLayout();
}

void TManualLayoutEditor::SetWaste(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!enabled || busy || !layout)
        return;
    TSheetLayout& l = Layout();
    if (index < 0 || index >= l.num_wastes)
        return;
    OrderCornersWhenBothReversed(x1, y1, x2, y2);
    TWasteRect& w = l.wastes[index];
    if (w.length == 0 && w.width == 0)
    {
        // The cast makes the multiplication run in double, so a large rectangle does not overflow
        // int32_t.
        double area = static_cast<double>(x2 - x1) * (y2 - y1);
        if (area > layout->area_max1)
            layout->area_max1 = area;
    }
    w.x1 = x1;
    w.y1 = y1;
    w.x2 = x2;
    w.y2 = y2;
    w.length = x2 - x1;
    w.width = y2 - y1;
}

void TManualLayoutEditor::SetCut(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 int32_t thickness)
{
    if (!enabled || busy || !layout)
        return;
    TSheetLayout& l = Layout();
    if (index < 0 || index >= l.num_cuts)
        return;
    TCutLine& c = l.cuts[index];
    // Both end points are exchanged as a pair, so a straight cut given backwards ends up running
    // upwards: (100, 0)-(0, 0) is stored as (0, 0)-(100, 0).
    if (x1 <= x2 && y1 <= y2)
    {
        c.x1 = x1;
        c.y1 = y1;
        c.x2 = x2;
        c.y2 = y2;
    }
    else
    {
        c.x1 = x2;
        c.y1 = y2;
        c.x2 = x1;
        c.y2 = y1;
    }
    c.thickness = thickness;
}

// Without a layout the caller's variable is left untouched, so it should be given a value before
// the call. The other two count getters work the same way.
void TManualLayoutEditor::get_NumberOfPieces(int32_t& count) const
{
    if (layout)
        count = Layout().num_pieces;
}

void TManualLayoutEditor::get_NumberOfCuts(int32_t& count) const
{
    if (layout)
        count = Layout().num_cuts;
}

void TManualLayoutEditor::get_NumberOfWastes(int32_t& count) const
{
    if (layout)
        count = Layout().num_wastes;
}

void TManualLayoutEditor::GetPiece(int32_t index, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                                   uint8_t& rotated, uint64_t& id) const
{
    // A refused index leaves all the output arguments as they were, and nothing reports it; the
    // caller should check the index against get_NumberOfPieces first. GetCut and GetWaste behave
    // alike with their own counts.
    if (!layout || index < 0 || index >= Layout().num_pieces)
        return;
    const TPlacedPiece& p = Layout().pieces[index];
    x1 = p.x1;
    y1 = p.y1;
    x2 = p.x2;
    y2 = p.y2;
    rotated = p.rotated;
    id = p.id;
}

void TManualLayoutEditor::GetCut(int32_t index, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                                 int32_t& thickness) const
{
    if (!layout || index < 0 || index >= Layout().num_cuts)
        return;
    const TCutLine& c = Layout().cuts[index];
    x1 = c.x1;
    y1 = c.y1;
    x2 = c.x2;
    y2 = c.y2;
    thickness = c.thickness;
}

void TManualLayoutEditor::GetWaste(int32_t index, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const
{
    if (!layout || index < 0 || index >= Layout().num_wastes)
        return;
    const TWasteRect& w = Layout().wastes[index];
    x1 = w.x1;
    y1 = w.y1;
    x2 = w.x2;
    y2 = w.y2;
}
