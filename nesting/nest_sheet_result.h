#ifndef ZARN_NESTING_NEST_SHEET_RESULT_H
#define ZARN_NESTING_NEST_SHEET_RESULT_H

#include "geometry/list.h"
#include "nesting/nest_placed_piece.h"

#include <pugixml.hpp>

#include <cstdint>

// One nested sheet: the stock it was cut from and its placed pieces. Owns the
// pieces; assignment is deep.
struct TNestSheetResult
{
    TNestPlacedPiece* pieces; // [count]
    int32_t count;
    int32_t stock_index; // -1 when new
    double placed_area;  // sum of the placed parts' areas

    TNestSheetResult();
    TNestSheetResult(const TNestSheetResult& other);
    TNestSheetResult& operator=(const TNestSheetResult& other);
    ~TNestSheetResult();

    // count new pieces (replacing any); placed area 0.
    void AllocatePieces(int32_t n);
    // Frees the pieces; count 0.
    void Clear();
    // "pieces" with one "piece" per placed piece below element. Always true.
    bool WriteXml(pugi::xml_node element) const;
};

// The result of a run: the sheets in the order made, where every part landed
// and the run totals. Owns its sheets (held in the list) and both tables.
struct TNestResultSet
{
    int32_t placed_count; // pieces placed over all sheets
    int32_t* part_sheet;  // [num_parts]: stock index of the part's sheet, num_stocks when unplaced
    int32_t* stock_sheet; // [num_stocks]: list index of the sheet made from the stock, num_stocks when none
    int32_t num_stocks;
    int32_t num_parts;
    double total_placed_area;
    t_list sheets;   // of TNestSheetResult*, owned
    double duration; // seconds of the sheet loop

    TNestResultSet();
    TNestResultSet(const TNestResultSet&) = delete;
    TNestResultSet& operator=(const TNestResultSet& other);
    ~TNestResultSet();

    // Deletes every sheet, frees both tables, zeroes counts, totals and duration.
    void Clear();
    // Prepares a run over parts and stocks: deletes every sheet, sizes both
    // tables (reallocating when the counts changed), marks every part unplaced
    // and every stock unused, and zeroes the totals.
    void ResetForRun(int32_t parts, int32_t stocks);
    // Exchanges everything with other's, sheets and tables too, in constant time.
    void SwapWith(TNestResultSet& other);
    // Takes ownership of a sheet, appended at the end.
    void AppendSheet(TNestSheetResult* sheet);
    // The i-th sheet; null outside the list.
    TNestSheetResult* Sheet(int32_t i) const;
    // One "sheet_true_shape" per sheet below element. Always true.
    bool WriteXml(pugi::xml_node element) const;

  private:
    void DeleteSheets();
};

#endif
