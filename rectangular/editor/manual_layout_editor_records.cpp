// Appending and deleting the records of the edited layout.

#include "rectangular/editor/manual_layout_editor.h"

// Takes over the old array: its elements are copied and it is deleted, so pointers or references
// into it die here. The extra last element is left for the caller to fill.
template <typename T> static T* GrownByOne(T* records, int32_t count)
{
    T* grown = new T[count + 1];
    for (int32_t i = 0; i < count; ++i)
        grown[i] = records[i];
    delete[] records;
    return grown;
}

int32_t TManualLayoutEditor::AppendPiece(uint8_t rotated, uint64_t id)
{
    TSheetLayout& l = Layout();
    l.pieces = GrownByOne(l.pieces, l.num_pieces);
    const int32_t index = l.num_pieces++;
    // Only these three fields are set; the record still needs its coordinates, written through the
    // returned index.
    l.pieces[index].index = index;
    l.pieces[index].rotated = rotated;
    l.pieces[index].id = id;
    return index;
}

int32_t TManualLayoutEditor::AppendCut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness)
{
    layout->AddCutSlot();
    TSheetLayout& l = Layout();
    // The new cut goes into the slot just past the counted records, so the slot must be added
    // first and the count raised last.
    TCutLine& cut = l.cuts[l.num_cuts];
    cut.x1 = x1;
    cut.y1 = y1;
    cut.x2 = x2;
    cut.y2 = y2;
    cut.thickness = thickness;
    return l.num_cuts++;
}

int32_t TManualLayoutEditor::AppendWaste(const TWasteRect& waste)
{
    layout->AddWasteSlot();
    TSheetLayout& l = Layout();
    l.wastes[l.num_wastes] = waste;
    return l.num_wastes++;
}

// A new waste (x1, y1)-(x2, y2), recorded only when both its extents are at
// least 1; -1 when not recorded.
int32_t TManualLayoutEditor::AppendWasteIfPositive(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // A remainder that the cut uses up entirely gives an extent of 0 or less and leaves no record.
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return -1;
    TWasteRect waste;
    waste.x1 = x1;
    waste.y1 = y1;
    waste.x2 = x2;
    waste.y2 = y2;
    waste.length = x2 - x1;
    waste.width = y2 - y1;
    return AppendWaste(waste);
}

// Removes record index of an array of count records (order kept, count - 1).
template <typename T> static void DeleteRecord(T*& records, int32_t& count, int32_t index)
{
    if (index < 0 || index >= count)
        return;
    // Deleting the last remaining record leaves a null array with count 0. The range check above
    // guarantees that exactly count - 1 elements are copied.
    T* rebuilt = count > 1 ? new T[count - 1] : nullptr;
    for (int32_t i = 0, k = 0; i < count; ++i)
        if (i != index)
            rebuilt[k++] = records[i];
    delete[] records;
    records = rebuilt;
    --count;
}

void TManualLayoutEditor::DeletePieceRecord(int32_t index)
{
    TSheetLayout& l = Layout();
    if (index < 0 || index >= l.num_pieces)
        return;
    DeleteRecord(l.pieces, l.num_pieces, index);
    // Each piece stores its own position, so the ones that moved down are renumbered: after
    // deleting 1 from 0, 1, 2, 3 the old 2 and 3 become 1 and 2.
    for (int32_t i = index; i < l.num_pieces; ++i)
        l.pieces[i].index -= 1;
}

// Reallocates the array and shifts later wastes down by one, so references and higher indices held
// by a caller go stale.
void TManualLayoutEditor::DeleteWasteRecord(int32_t index)
{
    TSheetLayout& l = Layout();
    DeleteRecord(l.wastes, l.num_wastes, index);
}

void TManualLayoutEditor::DeleteCutRecord(int32_t index)
{
    TSheetLayout& l = Layout();
    DeleteRecord(l.cuts, l.num_cuts, index);
}

int32_t TManualLayoutEditor::FindCut(const TCutLine& cut) const
{
    const TSheetLayout& l = Layout();
    for (int32_t i = 0; i < l.num_cuts; ++i)
        if (l.cuts[i] == cut)
            return i;
    return -1;
}

double TManualLayoutEditor::LargestWasteArea() const
{
    const TSheetLayout& l = Layout();
    double largest = 0.0;
    for (int32_t i = 0; i < l.num_wastes; ++i)
    {
        // The cast comes before the product because 60000 x 60000 would already overflow 32 bits.
        double area = static_cast<double>(l.wastes[i].length) * l.wastes[i].width;
        if (area > largest)
            largest = area;
    }
    return largest;
}
