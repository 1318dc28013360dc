#ifndef ZARN_ZARN2_APP_LAYOUT_EDIT_BRIDGE_H
#define ZARN_ZARN2_APP_LAYOUT_EDIT_BRIDGE_H

#include <cstdint>

class TManualLayoutEditor;
class t_optimizer;
struct t_layout_display_state;
struct t_part;
struct t_placed_piece;
struct t_sheet_result;

// Codes of the two insertions.
constexpr int32_t k_insert_done = 0;
constexpr int32_t k_insert_out_of_range = 5;
constexpr int32_t k_insert_no_room = 6;
constexpr int32_t k_insert_wrong_editing_type = 7;

// The link between a shown rectangular result sheet and the hand editor of
// layouts. load copies the sheet into the editor in its integer units (model
// value x view.engine_scale, rounded half up) and installs on_layout_edited
// as the editor's change callback; the callback writes the edited cuts and
// wastes (with the sheet's cut length and garbage), and the one piece moved
// or inserted, back into that sheet. The caller then settles the piece
// records (count, turn, what an inserted piece was cut from) and calls
// finish_edit, which states the sheet's totals and every rectangular summary
// again from the edited layouts, as a run states them.
//
// The three pointers are not owned and must outlive the bridge; the loaded
// sheet is a raw pointer into the controller's results, valid until the
// results are cleared, which only happens between runs. Nothing loads or
// edits while the controller runs (its worker rewrites the results then).
// Main thread only.
struct t_layout_edit_bridge
{
    t_optimizer* optimizer;
    t_layout_display_state* view;
    TManualLayoutEditor* editor;
    t_sheet_result* loaded_sheet; // the callback's sheet; null before the first load
    uint8_t mirror;               // the interface's y flip, for insert_piece_at_point

    t_layout_edit_bridge(t_optimizer* optimizer, t_layout_display_state* view, TManualLayoutEditor* editor);
    t_layout_edit_bridge(const t_layout_edit_bridge&) = delete;
    t_layout_edit_bridge& operator=(const t_layout_edit_bridge&) = delete;

    // The sheet's own integer units into view.engine_scale and engine_digits.
    // Every edit but the two insertions (which widen the units for their
    // part) runs this first: a scale left over from another sheet would
    // round this sheet's values. False when a value does not fit the units;
    // the caller then edits nothing.
    bool compute_sheet_units(const t_sheet_result& sheet);

    // Nothing while a run is in progress.
    void load_sheet_into_layout_editor(t_sheet_result* sheet);
    // The editor's change callback; context is the bridge.
    static void on_layout_edited(void* context);

    // Edits without the diagram. Each works in the sheet's own units and
    // changes nothing when a value does not fit them or an index is bad.
    // Removes piece index and does the sheet's bookkeeping.
    void remove_piece_from_sheet(t_sheet_result* sheet, int32_t index);
    // Removes piece view.selected_part and gives its pieces back to the
    // parts list: the part at its row loses the sheet's quantity and goes
    // when none is left. Returns the row (-1 when nothing was removed);
    // quantity_out gets the part's new quantity.
    int32_t remove_piece_and_return_part(t_sheet_result* sheet, int32_t* quantity_out);
    // Inserts the part at the top-left corner of waste view.insert_index and
    // adds it to the parts list (row_out); one of the k_insert_ codes.
    int32_t insert_part_into_waste(t_sheet_result* sheet, t_part* part, int32_t* row_out);
    // Inserts the piece at pixel (px, py) of the drop area, turned when it
    // only fits that way and may lie turned on the sheet by the grain rule a
    // run follows (piece_may_lie); the new record takes the piece's part
    // fields, turned with it. One of the k_insert_ codes.
    int32_t insert_piece_at_point(t_sheet_result* sheet, t_placed_piece* piece, int32_t px, int32_t py);

    // The sheet's cost from its covered area, by the controller's one rule.
    void update_sheet_cost(t_sheet_result& sheet) const;
    // The end of every edit of sheet: its totals from its records and the
    // controller's rectangular summaries rebuilt (summarize_edited_sheet in
    // the units of the edit).
    void finish_edit(t_sheet_result& sheet);

  private:
    // Swaps piece index with the last one, drops the count (the record stays
    // past it) and finishes the edit.
    void finish_piece_removal(t_sheet_result& sheet, int32_t index);
    // Takes the units an insertion widened for its piece into
    // view.engine_scale and engine_digits and loads sheet into the editor.
    // False, with nothing loaded, while a run goes.
    bool load_sheet_for_insertion(t_sheet_result* sheet, double scale, int32_t digits);
    // Gives the piece the editor just inserted as the sheet's last one
    // everything but its place and size from laid (its part's fields, its
    // turn, its parts row) and finishes the edit.
    void finish_piece_insertion(t_sheet_result& sheet, const t_placed_piece& laid);
    bool is_fractional_project() const;
    void reset_selection();
};

#endif
