#ifndef ZARN_RECTANGULAR_MODEL_LAYOUT_VALIDATION_H
#define ZARN_RECTANGULAR_MODEL_LAYOUT_VALIDATION_H

#include <cstdint>
#include <vector>

struct TSheetLayout;
struct TTrim;

// The engine's own check of a finished sheet layout before it is reported:
// every piece must have an area, lie within the sheet less its trims and
// share no area with another piece. A piece that fails is taken off the
// layout (the pieces after it move up); the first of two overlapping pieces
// stays. The own indices of the pieces taken off are appended to removed.
// Returns the area taken off. Engine units; length x width as the stock sheet.
double RemoveInvalidPieces(TSheetLayout& layout, int32_t length, int32_t width, const TTrim& trim,
                           std::vector<int32_t>& removed);

#endif
