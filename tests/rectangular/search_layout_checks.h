#ifndef ZARN_TESTS_RECTANGULAR_SEARCH_LAYOUT_CHECKS_H
#define ZARN_TESTS_RECTANGULAR_SEARCH_LAYOUT_CHECKS_H

#include <cstdint>
#include <string>

#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/model/sheet_layout.h"

// Validity of a search layout, independent of how it was found: every piece
// lies on the sheet clear of its trims with consistent extents, no two pieces
// overlap, free rectangles lie on the sheet and overlap neither pieces nor
// each other, and every cut lies on the sheet without its kerf entering a
// piece. Returns "" when valid, else the first problem found.
std::string LayoutProblems(const TSheetLayout& layout, const TRectRepositoryPiece& sheet);

// Sum of length x width of the layout's pieces.
double PieceArea(const TSheetLayout& layout);

// Sum of length x width of the layout's free rectangles.
double FreeArea(const TSheetLayout& layout);

// Sum of the cuts' kerf areas: segment length x thickness.
double KerfArea(const TSheetLayout& layout);

#endif
