/*
 * Stores what a run produced: sheets with their placed pieces, plus tables that lead from a part
 * or a stock to its sheet. ResetForRun comes first, as it sizes the tables and marks them as
 * unused; finished sheets are then appended and belong to the set. The list holds plain item
 * pointers, so sheets are cast back to their type wherever they are read, copied or deleted.
 */
#include "nesting/nest_sheet_result.h"

#include "nesting/owned_copies.h"

#include <utility>

TNestSheetResult::TNestSheetResult() : pieces(nullptr), count(0), stock_index(-1), placed_area(0.0) {}

// Starts from the empty state because the assignment clears its target first and would otherwise
// delete an unset pointer.
TNestSheetResult::TNestSheetResult(const TNestSheetResult& other) : TNestSheetResult()
{
    *this = other;
}

TNestSheetResult& TNestSheetResult::operator=(const TNestSheetResult& other)
{
    if (this == &other)
        return *this;
    Clear();
    // Without a piece array the count becomes 0, so it cannot promise pieces that are not there.
    count = other.pieces ? other.count : 0;
    pieces = CopyOwnedArray(other.pieces, count);
    stock_index = other.stock_index;
    placed_area = other.placed_area;
    return *this;
}

TNestSheetResult::~TNestSheetResult()
{
    Clear();
}

void TNestSheetResult::AllocatePieces(int32_t n)
{
    Clear();
    if (n > 0)
    {
        pieces = new TNestPlacedPiece[n];
        count = n;
    }
    placed_area = 0.0;
}

void TNestSheetResult::Clear()
{
    // Leaves stock_index and placed_area alone; AllocatePieces zeroes the area itself.
    delete[] pieces;
    pieces = nullptr;
    count = 0;
}

bool TNestSheetResult::WriteXml(pugi::xml_node element) const
{
    pugi::xml_node list = element.append_child("pieces");
    for (int32_t i = 0; i < count; i++)
        pieces[i].WriteXml(list.append_child("piece"));
    return true;
}

TNestResultSet::TNestResultSet()
    : placed_count(0), part_sheet(nullptr), stock_sheet(nullptr), num_stocks(0), num_parts(0),
      total_placed_area(0.0), sheets(), duration(0.0)
{
}

TNestResultSet::~TNestResultSet()
{
    Clear();
}

void TNestResultSet::DeleteSheets()
{
    // The sheets must be deleted before the list is cleared, since its nodes are the way to reach
    // them.
    for (t_list_node* n = sheets.head; n; n = n->next)
        delete static_cast<TNestSheetResult*>(t_list::item_of(n));
    sheets.clear();
}

void TNestResultSet::Clear()
{
    DeleteSheets();
    delete[] part_sheet;
    delete[] stock_sheet;
    part_sheet = nullptr;
    stock_sheet = nullptr;
    placed_count = 0;
    num_stocks = 0;
    num_parts = 0;
    total_placed_area = 0.0;
    duration = 0.0;
}

TNestResultSet& TNestResultSet::operator=(const TNestResultSet& other)
{
    if (this == &other)
        return *this;
    Clear();
    placed_count = other.placed_count;
    num_stocks = other.num_stocks;
    num_parts = other.num_parts;
    part_sheet = CopyOwnedArray(other.part_sheet, other.num_parts);
    stock_sheet = CopyOwnedArray(other.stock_sheet, other.num_stocks);
    total_placed_area = other.total_placed_area;
    duration = other.duration;
    // Copies each sheet in list order, so the list indices in stock_sheet stay valid for the copy.
    for (t_list_node* n = other.sheets.head; n; n = n->next)
        sheets.append(new TNestSheetResult(*static_cast<const TNestSheetResult*>(t_list::item_of(n))));
    return *this;
}

void TNestResultSet::ResetForRun(int32_t parts, int32_t stocks)
{
    DeleteSheets();
    parts = parts > 0 ? parts : 0;
    stocks = stocks > 0 ? stocks : 0;
    // A table of the right size is reused. A new one gets at least one entry, so the pointer is
    // set even for a run with no parts.
    if (!part_sheet || parts != num_parts)
    {
        delete[] part_sheet;
        part_sheet = new int32_t[parts > 0 ? parts : 1];
    }
    if (!stock_sheet || stocks != num_stocks)
    {
        delete[] stock_sheet;
        stock_sheet = new int32_t[stocks > 0 ? stocks : 1];
    }
    num_parts = parts;
    num_stocks = stocks;
    // num_stocks is one past the last stock index and so can mark an entry as unused: with 3
    // stocks, both tables start out filled with 3.
    for (int32_t i = 0; i < num_parts; i++)
        part_sheet[i] = num_stocks;
    for (int32_t i = 0; i < num_stocks; i++)
        stock_sheet[i] = num_stocks;
    // Unlike Clear, this leaves duration as it was.
    placed_count = 0;
    total_placed_area = 0.0;
}

void TNestResultSet::SwapWith(TNestResultSet& other)
{
    std::swap(placed_count, other.placed_count);
    std::swap(part_sheet, other.part_sheet);
    std::swap(stock_sheet, other.stock_sheet);
    std::swap(num_stocks, other.num_stocks);
    std::swap(num_parts, other.num_parts);
    std::swap(total_placed_area, other.total_placed_area);
    // Exchanging the list's own members hands over the nodes without touching a sheet.
    std::swap(sheets.head, other.sheets.head);
    std::swap(sheets.tail, other.sheets.tail);
    std::swap(sheets.count, other.sheets.count);
    std::swap(duration, other.duration);
}

void TNestResultSet::AppendSheet(TNestSheetResult* sheet)
{
    sheets.append(sheet);
}

TNestSheetResult* TNestResultSet::Sheet(int32_t i) const
{
    return static_cast<TNestSheetResult*>(t_list::item_of(sheets.node_at(i)));
}

bool TNestResultSet::WriteXml(pugi::xml_node element) const
{
    for (t_list_node* n = sheets.head; n; n = n->next)
        static_cast<const TNestSheetResult*>(t_list::item_of(n))
            ->WriteXml(element.append_child("sheet_true_shape"));
    return true;
}
