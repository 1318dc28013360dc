#ifndef ZARN_TESTS_ZARN2_LAYOUT_EDIT_LAYOUT_EDIT_FIXTURE_H
#define ZARN_TESTS_ZARN2_LAYOUT_EDIT_LAYOUT_EDIT_FIXTURE_H

#include "controller/optimizer.h"
#include "project/results/sheet_result.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "zarn2/app/layout_edit_bridge.h"
#include "zarn2/drawing/layout_display_state.h"

#include <functional>
#include <vector>

// Result sheets in model units, written the way the rectangular phase
// writes them (a waste's length along x), for the editing bridge.
struct fixture_rect
{
    double x1, y1, x2, y2;
};

struct fixture_piece
{
    fixture_rect r;
    int32_t row;
};

struct fixture_cut
{
    fixture_rect r;
    double thickness;
    int32_t level;
};

struct fixture_layout
{
    double length, width;
    std::vector<fixture_piece> pieces;
    std::vector<fixture_cut> cuts;
    std::vector<fixture_rect> wastes;
};

// Sheet 1000 x 600 with a kerf of 5: piece 0 (row 0) left of a vertical cut
// at x = 400; right of it a horizontal cut at y = 300 with piece 1 (row 1)
// above and piece 2 (row 2) below, each beside a waste. Cuts carry stages 0
// to 2. Every value divided by divisor.
fixture_layout three_piece_layout(double divisor);
// Sheet 4.00 x 2.00 without kerf, values in hundredths that a binary double
// does not hold exactly (1.13, 0.57): piece 0 (0, 0)-(1.13, 2), piece 1
// (1.13, 0)-(2.26, 0.57), wastes right of and below piece 1.
fixture_layout hundredths_layout();
// A piece over the full length and a waste strip of the given height below it.
fixture_layout strip_layout(double length, double width, double strip);

void fill_sheet(t_sheet_result& sheet, const fixture_layout& layout, const char* material, double price);

// A controller, a view state and an editor joined by one bridge; the view is
// its own, not the program's.
struct bridge_fixture
{
    t_optimizer optimizer;
    t_layout_display_state view;
    TManualLayoutEditor editor;
    t_layout_edit_bridge bridge;

    bridge_fixture();
};

// Runs the controller on an empty job and calls during() from its progress
// report, while the run is in progress.
void call_during_run(t_optimizer& optimizer, const std::function<void()>& during);

#endif
