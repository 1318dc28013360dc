#ifndef ZARN_RECTANGULAR_RECT_SHEET_SOLUTION_H
#define ZARN_RECTANGULAR_RECT_SHEET_SOLUTION_H

#include <cstdint>
#include <cstdio>

#include "rectangular/model/sheet_layout.h"

// One cut sheet as a result keeps it: the layout, its totals, the stock sheet it
// was cut from and, for staged layouts, the ordered cut list. Owns its arrays.
struct TRectSheetSolution
{
    TSheetLayout layout;
    int32_t last_x;
    int32_t last_y;
    double covered_area_by_parts_full;      // total area of the placed pieces
    double covered_area_percent;            // covered area x 100 / sheet area
    double area_max1, area_max2, area_max3; // three largest waste areas
    double cut_waste;                       // totals computed by the solution list
    double garbage_waste;
    double waste_surface;
    double cut_length;
    int32_t index_repository; // stock sheet index, -1 none
    TCutLine* ordered_cuts;   // owned; built only for multi-stage layouts
    int32_t num_ordered_cuts;

    // Empty layout, totals 0, index_repository -1, no ordered cut list.
    TRectSheetSolution();
    // A deep copy.
    TRectSheetSolution(const TRectSheetSolution& source);
    ~TRectSheetSolution();
    // The layout and the ordered cut list are copied deep, then every total.
    TRectSheetSolution& operator=(const TRectSheetSolution& source);
    // As operator= but the ordered cut list stays as it was.
    void AssignExceptOrderedCuts(const TRectSheetSolution& source);

    // New arrays for the counts already stored (cuts, ordered cuts, free
    // rectangles, pieces), every record in its init state, in place of any held;
    // covered area, covered percent and the three largest waste areas 0.
    void AllocateArrays();
    // Room for n more free rectangles (initialised); the count is unchanged.
    void GrowWasteArray(int32_t n);
    // Sets the four array pointers to null without freeing them, for a caller
    // that has taken the arrays over; the counts stay (AllocateArrays gives new
    // arrays of those sizes).
    void DetachArrays();

    // Replaces the waste array by one with room for one more record (initialised);
    // the count is unchanged, the caller fills the new record and raises it.
    void AddWasteSlot();
    // The same for the cut array.
    void AddCutSlot();

    // -1 when a is the better sheet, 1 when it is worse, 0 when they are equal:
    // pieces, covered percentage, end of material (waste_type 1), the two largest
    // waste areas, then fewer waste rectangles. Areas compare within 0.01.
    static int32_t CompareByPercent(const TRectSheetSolution& a, const TRectSheetSolution& b, bool type0,
                                    bool type1, uint8_t waste_type, uint8_t first_direction_multi_stages);
    // As CompareByPercent with the covered area in place of the percentage, and a
    // sheet of another size than b's worse after the end-of-material step.
    static int32_t CompareByArea(const TRectSheetSolution& a, const TRectSheetSolution& b, bool type0,
                                 bool type1, uint8_t waste_type, uint8_t first_direction_multi_stages);

    // Rebuilds the ordered cut list: a copy of the cuts in which each cut's
    // position is its distance from the preceding parallel cut of the same stage
    // parity (successive differences). An empty cut list leaves it as it was.
    void BuildOrderedCuts();

    // Debug print of the layout and the totals.
    void Dump(FILE* file) const;
};

#endif
