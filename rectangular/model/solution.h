#ifndef ZARN_RECTANGULAR_SOLUTION_H
#define ZARN_RECTANGULAR_SOLUTION_H

#include <cstdint>

#include "geometry/list.h"
#include "rectangular/model/rect_sheet_solution.h"

// One complete answer of the rectangular engine: the cut sheets in cutting order,
// which stock sheet each piece was cut from, and the totals solutions are
// compared by. Owns its sheets (the list holds TRectSheetSolution pointers) and
// both index arrays. One thread at a time.
class TSolution
{
  public:
    t_list sheets; // of TRectSheetSolution*, owned
    double waste;  // total area of all waste rectangles
    double surfmax1, surfmax2, surfmax3;
    int32_t num_wastes, num_pieces, num_cuts;
    int32_t*
        repository_index_where_a_demand_piece_is_placed; // per piece own index: stock own index, -1 unplaced
    int32_t* sheet_index_of_a_repository_piece; // per stock own index: position of its sheet, -1 none
    int32_t num_stocks, num_parts;              // sizes of the two arrays
    double covered_area;
    double covered_percent;
    double total_sheet_area;
    double waste_plus_cuts_coverage;
    int32_t last_sheet_last_x, last_sheet_last_y, last_sheet_Length, last_sheet_Width;

    // Empty list, all fields 0, no arrays.
    TSolution();
    ~TSolution();
    TSolution(const TSolution&) = delete;
    TSolution& operator=(const TSolution&) = delete;

    // Deletes every sheet, zeroes the totals, frees both arrays, counts 0.
    void Clear();
    // Deletes every sheet; keeps num_stocks and num_parts, allocates the arrays
    // if missing, fills both with -1 and zeroes every total.
    void Reset();
    // Unless other is this: a deep copy of other's sheets, totals, counts and arrays.
    void Assign(const TSolution& other);
    // Unless other is this: what Assign(other) followed by other.Clear()
    // leaves, with other's sheets and arrays moved here instead of copied.
    void TakeFrom(TSolution& other);
    // Recomputes the totals from the sheets, and each sheet's garbage_waste
    // (waste rectangles with a side below minimal_useful_size), waste_surface,
    // cut_length and cut_waste. surfmax1 only grows here.
    void ComputeTotals(int32_t minimal_useful_size);
    // Appends other's sheets (other's list is left empty), adds its totals and
    // fills this solution's unset (-1) array entries from other's.
    void Merge(TSolution& other);
    // True when a is better than b: pieces placed, covered area, waste plus cuts,
    // end of material (waste_type 1), the largest waste areas, fewer wastes.
    static bool IsBetterSolution(const TSolution& a, const TSolution& b, bool type0, bool type1,
                                 uint8_t waste_type, uint8_t first_direction_multi_stages);
    // Debug print to the named file; false when it cannot be written.
    bool Dump(const char* file_name) const;

    // The sheet at position i of the list, or null.
    TRectSheetSolution* SheetAt(int32_t i) const;

  private:
    void DeleteSheets();
    void ZeroTotals();
    // Every total and count of other; the sheets and arrays stay as they are.
    void CopyTotals(const TSolution& other);
};

#endif
