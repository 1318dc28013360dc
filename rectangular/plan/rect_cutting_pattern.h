#ifndef ZARN_RECTANGULAR_RECT_CUTTING_PATTERN_H
#define ZARN_RECTANGULAR_RECT_CUTTING_PATTERN_H

#include <cstdint>
#include <cstdio>

#include "bar/lp/cutting_pattern.h"

struct TRectSheetSolution;
struct t_list;
struct t_list_node;

// A cutting pattern of the rectangular plan: how many pieces of each piece type
// one sheet of a stock type yields (stock_index: the stock type, -1 none;
// parts_quantity: one entry per piece type), how often the plan cuts it
// (repetitions), and the sheet layout that realises it. In the fields of the
// shared record, leftover is the pattern's waste area, utilized_part_length its
// covered area and shadow_cost its value (the sum of the dual prices, or a
// cost). Owns its quantities (new[]) and its layout (new, null when the pattern
// has none). Copying is deleted: a copy would hand the layout to two owners.
struct TRectCuttingPattern : public TCuttingPattern
{
    TRectSheetSolution* layout;

    // No quantities, stock index -1, every real 0, no layout.
    TRectCuttingPattern();
    // The same with n zeroed quantities.
    explicit TRectCuttingPattern(int32_t n);
    // Deletes the layout, then frees the quantities.
    ~TRectCuttingPattern();
    TRectCuttingPattern(const TRectCuttingPattern&) = delete;
    TRectCuttingPattern& operator=(const TRectCuttingPattern&) = delete;

    // Stock index -1, reals and quantities 0 (the array and its count stay),
    // and the layout deleted.
    void Clear();
    // Debug dump: the title, "stock index = %d", "repetitions = %lf", then
    // "parts_quantity = " and "%d, " per quantity; numbers always use a point.
    void Dump(FILE* stream, const char* title) const;
};

// Pattern lists are t_lists whose items are TCuttingPattern pointers to
// TRectCuttingPattern objects owned by the list's owner, so that the simplex
// solver reads them as they are.
void AppendPattern(t_list& patterns, TRectCuttingPattern* pattern);
// The pattern held by a node of a pattern list.
TRectCuttingPattern* PatternOf(const t_list_node* node);
// Deletes every pattern and every node; the list is left empty.
void FreePatternList(t_list& patterns);

// Turns a list of sheet layouts (t_list of TRectSheetSolution pointers, owned
// by the caller) into patterns appended to patterns: per layout, one pattern of
// type_count quantities counting its placed pieces by type (piece index ->
// type through piece_map of piece_map_size entries; pieces the map does not
// know are not counted), waste area and covered area from the layout's waste
// surface and covered area, and the stock type of its sheet (sheet index ->
// type through stock_map of stock_map_size entries, -1 when unknown). The
// layouts move into the patterns: layouts is left empty.
void LayoutsToPatterns(t_list& layouts, int32_t type_count, const int32_t* piece_map, int32_t piece_map_size,
                       const int32_t* stock_map, int32_t stock_map_size, t_list& patterns);

#endif
