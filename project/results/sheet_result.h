#ifndef ZARN_PROJECT_SHEET_RESULT_H
#define ZARN_PROJECT_SHEET_RESULT_H

#include "geometry/measure.h"
#include "project/results/cut.h"
#include "project/results/placed_piece.h"
#include "project/results/used_sheet.h"
#include "project/results/waste.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// One distinct layout of the rectangular phase, standing for quantity equal
// sheets. Owns three arrays, each one new[] block of constructed records
// freed with them: cuts (num_cuts), wastes (num_wastes) and pieces
// (num_pieces), each null exactly when its count is 0. Copies are deep.
// Areas are the products of two measures' values; lengths are in the sheet's
// units. The totals are filled by whoever builds the layout; area_covered is
// derived from the pieces (the sum of length x width), the others come from
// the engine.
struct t_sheet_result
{
    t_measure area_covered;
    t_cut* cuts;
    t_waste* wastes;
    t_placed_piece* pieces;
    int32_t num_pieces;
    int32_t num_cuts;
    int32_t num_wastes;
    t_used_sheet sheet;
    int32_t quantity;        // 1 when made; +1 for every equal layout merged into it
    uint8_t accepted;        // 1 while accepted into the stock; not stored
    double solution_cost;    // the cost of one such sheet
    t_measure garbage_waste; // area of the wastes with a side below the minimal useful size
    t_measure waste_surface;
    t_measure cut_length;
    t_measure cut_waste;

    // No arrays, everything 0, a default used sheet.
    t_sheet_result();
    t_sheet_result(const t_sheet_result& other);
    // Deep; assigning a layout to itself does nothing.
    t_sheet_result& operator=(const t_sheet_result& other);
    ~t_sheet_result();

    // Frees the three arrays and sets their counts, solution_cost and
    // area_covered to 0.
    void clear_arrays();

    // sheet_result_arrays.cpp: reshaping the arrays and moving the layout.
    // Each resize makes a new array of n default records (none for n < 1)
    // holding copies of the first min(count, n) records; nothing happens when
    // n is the count already. The totals are left as they were.
    void resize_pieces(int32_t n);
    void resize_cuts(int32_t n);
    void resize_wastes(int32_t n);
    // Default pieces and cuts in the same numbers, and a single default waste
    // in place of the wastes.
    void reset_arrays();
    // Adds dx to every x and dy to every y of the pieces, cuts, wastes and
    // the usable corners; each moved measure becomes a decimal value.
    void translate(double dx, double dy);

    // The same layout: equal used sheets (within tol), as many pieces and
    // cuts, every piece of other matched by its own untaken piece of this one
    // (corners within tol, banding, grinding, label and customer without
    // regard to case, row_index), every cut of other by its own untaken cut
    // (corners within tol). Order does not matter; wastes, quantity and the
    // totals are not compared.
    bool equals(const t_sheet_result& other, double tol) const;

    // Children "board" (the used sheet), "num_pieces", "pieces", "num_cuts",
    // "cuts", "num_wastes", "wastes", then the totals "area_covered",
    // "quantity", "garbage_waste", "waste_surface", "cut_length",
    // "cut_waste", "solution_cost". Pieces are written in their full form by
    // both writers (write_xml is write_xml_full). The reader takes both piece
    // forms, sizes each array by the elements present (the stored counts are
    // never read), takes the used sheet from "board", else from the older
    // "sheet", else from the layout element itself, and reads missing totals
    // and a missing quantity as 0. accepted is left alone. Each returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t write_xml_full(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);
};

#endif
