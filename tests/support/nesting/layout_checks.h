#ifndef ZARN_TESTS_SUPPORT_NESTING_LAYOUT_CHECKS_H
#define ZARN_TESTS_SUPPORT_NESTING_LAYOUT_CHECKS_H

#include "geometry/point.h"

#include <cstdint>
#include <string>
#include <vector>

class TTrueShapeOptimizer;

// Validity checks of a nesting result, read back through the component's
// readers inside the finish slot: outlines become closed polylines (arcs in
// steps whose chord error stays far below the checking tolerance) and are
// tested polygon against polygon, never against coordinates copied from the
// engine.

typedef std::vector<t_point> t_ring;

struct TCheckPiece
{
    int32_t part = -1;
    double angle = 0.0;   // the orientation the piece was laid in
    uint8_t mirrored = 0; // as GetPiece reports them
    t_ring outline;
    std::vector<t_ring> holes;
};

struct TCheckSheet
{
    int32_t stock = -1;
    int32_t piece_count = 0; // as the sheet reader reports it
    double utilization = 0.0;
    t_ring outline;      // stock outline (polygon stocks)
    bool circle = false; // circle stock: the usable disc below
    t_point centre;
    double usable_radius = 0; // radius minus trim margin
    std::vector<t_ring> holes;
    std::vector<TCheckPiece> pieces;
};

struct TCheckLayout
{
    int32_t part_count = 0;
    int32_t stock_count = 0;
    int32_t placed_parts = 0;           // get_NumberOfPlacedParts
    double placed_area = 0.0;           // get_PlacedArea
    std::vector<double> part_area;      // GetPartArea per part; a caller may put its own input's areas here
    std::vector<int32_t> part_sheet;    // GetPartSheet: sheet index (stock count when unplaced)
    std::vector<int32_t> part_stock;    // GetPartSheet: stock index
    std::vector<uint8_t> part_left_out; // GetPartLeftOutReason
    std::vector<double> stock_area;     // GetStockArea per stock
    std::vector<TCheckSheet> sheets;
};

// Reads every sheet, piece, hole and vertex; call inside the finish slot.
TCheckLayout ReadLayout(TTrueShapeOptimizer& optimizer);

// Every failure found, empty when the layout is valid. A piece's outline and
// holes are taken the even-odd way: a hole inside another hole is material
// again (an island), a hole inside that island a hole again.
// - every piece outline has at least three points;
// - pieces of a sheet keep at least gap between all their outlines (a piece
//   may lie in another's hole, and then keeps gap from the hole's edge and
//   from every island in it), neither lies in the other's material: no
//   vertex, edge middle or inner point of one's outline, and no point of one's
//   holes, lies in the other's material, and no outline crosses the other's
//   outline or holes by more than tol (two copies on one place and two bars
//   laid across each other are overlaps too);
// - every piece lies inside its sheet (inside the usable disc of a circle
//   stock) and keeps off the sheet's holes;
// - each piece's area (outline minus holes, plus islands) equals its part's area;
// - counts add up: pieces per sheet, placed total, every placed part on
//   exactly one sheet and on the sheet GetPartSheet names, unplaced parts
//   reporting the stock count, the placed area and each sheet's utilisation.
// tol is a length (at most the raster resolution).
std::vector<std::string> CheckLayout(const TCheckLayout& layout, double gap, double tol);

// The checks of CheckLayout that need nothing but the sheet itself: every
// piece has at least three points, lies inside the sheet and keeps off its
// holes, and no two pieces share material or come closer than gap. For
// layouts read back from elsewhere (a written project), whose parts the
// engine's readers do not describe.
std::vector<std::string> CheckSheetPieces(const TCheckSheet& sheet, double gap, double tol);

// The failures joined into one text for a test message.
std::string JoinFailures(const std::vector<std::string>& failures);

#endif
