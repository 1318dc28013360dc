/*
 * Checks the starting values of the layout view state, in a newly built object as well as in the
 * global g_layout_view. Two tables pair a pointer to member with the value expected there, one for
 * integers and one for doubles, and a loop reads every entry through both objects. Pointers and
 * nested members are compared directly after the tables.
 */
#include "drawing/layout_display_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(LayoutDisplayStateTest, TheViewStartsAtItsDefaults)
{
    struct IntField
    {
        const char* name;
        // A pointer to member lets one loop read many fields. The member's type is part of the
        // pointer's type, so the doubles need a table of their own.
        int32_t t_layout_display_state::*field;
        int32_t expected;
    };
    const std::vector<IntField> ints = {
        {"zoom_step", &t_layout_display_state::zoom_step, 20},
        {"zoom_base", &t_layout_display_state::zoom_base, 20},
        {"selected_piece", &t_layout_display_state::selected_piece, -1},
        {"selected_part", &t_layout_display_state::selected_part, -1},
        {"insert_index", &t_layout_display_state::insert_index, -1},
        {"result_state", &t_layout_display_state::result_state, 0},
        {"engine_digits", &t_layout_display_state::engine_digits, 3},
        {"progress_counter", &t_layout_display_state::progress_counter, 0},
        {"drop_offset_x", &t_layout_display_state::drop_offset_x, 0},
        {"drop_offset_y", &t_layout_display_state::drop_offset_y, 0},
    };
    struct RealField
    {
        const char* name;
        double t_layout_display_state::*field;
        double expected;
    };
    const std::vector<RealField> reals = {
        {"engine_scale", &t_layout_display_state::engine_scale, 1.0},
        {"zoom", &t_layout_display_state::zoom, 1.0},
        {"drop_scale", &t_layout_display_state::drop_scale, 1.0},
        {"fit_scale", &t_layout_display_state::fit_scale, 1.0},
    };
    const t_layout_display_state fresh;
    // The const_cast gives both elements the same pointer type, which the braced list needs. The
    // global passes only while nothing that ran earlier in the same process has changed it.
    for (const t_layout_display_state* state :
         {&fresh, const_cast<const t_layout_display_state*>(&g_layout_view)})
    {
        for (const IntField& f : ints)
            EXPECT_EQ(state->*f.field, f.expected) << f.name;
        for (const RealField& f : reals)
            EXPECT_EQ(state->*f.field, f.expected) << f.name;
        EXPECT_EQ(state->dragged_piece, nullptr);
        EXPECT_EQ(state->current_sheet, nullptr);
        EXPECT_EQ(state->current_nest_sheet, nullptr);
        EXPECT_EQ(state->results_from_file, 0);
        EXPECT_EQ(state->layers.count, 0) << "an empty drawing";
        EXPECT_EQ(state->extent.L, 0);
    }
}

} // namespace
