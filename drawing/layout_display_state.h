#ifndef ZARN_DRAWING_LAYOUT_DISPLAY_STATE_H
#define ZARN_DRAWING_LAYOUT_DISPLAY_STATE_H

#include "drawing/drawing.h"

#include <cstdint>

struct t_nest_sheet;
struct t_placed_piece;
struct t_sheet_result;

// What the diagram panel shows: the drawing of the shown sheet (the base, in
// model units) and the view's state. The sheet pointers point into the
// controller's result lists and are not owned; at most one of them is set,
// and the main window clears both whenever it clears the results.
// dragged_piece points into current_sheet's pieces during a rectangular drag.
// zoom is derived: fit_scale * zoom_step / zoom_base. Not copyable; main
// thread only. The one instance is g_layout_view.
struct t_layout_display_state : t_drawing
{
    t_placed_piece* dragged_piece;
    t_sheet_result* current_sheet;
    t_nest_sheet* current_nest_sheet;
    int32_t zoom_step;
    int32_t zoom_base;      // zoom step of the fitted view; never changed
    int32_t selected_piece; // grabbed with the left button; -1 none
    int32_t selected_part;  // under the last right click; -1 none
    int32_t insert_index;   // waste under the last right click; -1 none
    int32_t result_state;   // 0 nothing to accept, 1 acceptable, 2 accepted
    double engine_scale;    // model units to the layout editor's integer units
    int32_t engine_digits;  // decimals kept when edited values are written back
    int32_t progress_counter;
    uint8_t results_from_file; // 1: results loaded, not computed; no hand editing
    int32_t drop_offset_x;
    int32_t drop_offset_y;
    double zoom; // pixels per model unit in the panel
    double drop_scale;
    double fit_scale; // pixels per model unit at which the whole drawing fits

    // Empty drawing, the view fields at their defaults.
    t_layout_display_state();
    // Resets the view fields; the base destroys the drawing.
    ~t_layout_display_state();
    t_layout_display_state(const t_layout_display_state&) = delete;
    t_layout_display_state& operator=(const t_layout_display_state&) = delete;

  private:
    void set_view_defaults();
};

extern t_layout_display_state g_layout_view;

#endif
