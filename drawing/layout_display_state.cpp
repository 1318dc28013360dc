/*
 * Gives the view state one set of defaults, applied at construction and again at destruction.
 */
#include "drawing/layout_display_state.h"

namespace
{

constexpr int32_t k_fitted_zoom_step = 20;

} // namespace

t_layout_display_state g_layout_view;

t_layout_display_state::t_layout_display_state()
{
    set_view_defaults();
}

t_layout_display_state::~t_layout_display_state()
{
    set_view_defaults();
}

void t_layout_display_state::set_view_defaults()
{
    // The pointers are only cleared, never deleted, as their targets belong elsewhere.
    dragged_piece = nullptr;
    current_sheet = nullptr;
    current_nest_sheet = nullptr;
    // Equal to zoom_base, so the derived zoom is 1.0 * 20 / 20 = 1.0, as set below.
    zoom_step = k_fitted_zoom_step;
    zoom_base = k_fitted_zoom_step;
    selected_piece = -1;
    selected_part = -1;
    insert_index = -1;
    result_state = 0;
    engine_scale = 1.0;
    engine_digits = 3;
    progress_counter = 0;
    results_from_file = 0;
    drop_offset_x = 0;
    drop_offset_y = 0;
    zoom = 1.0;
    drop_scale = 1.0;
    fit_scale = 1.0;
}
