#ifndef ZARN_PROJECT_PARTS_TEXT_LOSSES_H
#define ZARN_PROJECT_PARTS_TEXT_LOSSES_H

#include <cstdint>

struct t_part;
struct t_parts_list;

// What the parts text form (export_parts_text, read back by
// import_parts_text) does not give back of a part, field by field, against
// what an XML parts file or a project keeps. The text holds sizes,
// quantity, material, the quarter-turn flag as 0 or 1, label, band names,
// grindings, customer, step, mirror flag and colour; a text cell holding the
// separator or a line break comes back with blanks in their place. The step
// ("%lf") comes back within the tolerance parts compare by. kind, row_index,
// the format bytes and utilized_in_optimization are in no parts file, or
// only the run's mark, and are not counted. Changes with the text form's
// columns (parts_text.cpp).
enum t_parts_text_loss : int32_t
{
    k_text_loses_shape,          // the true shape (the text keeps the sizes of its box)
    k_text_loses_grain,          // a grain code (the text reads none)
    k_text_loses_turn_flag,      // allow_rotation other than 0 or 1: grain mode or another value
    k_text_loses_rotation_table, // a table of rotation angles
    k_text_loses_edge_bands,     // a band thickness, or a band name as the label below
    k_text_loses_end_angles,     // angle_1 or angle_2 other than a square cut
    k_text_loses_use_it,         // a part left out of runs (the text reads every part in)
    k_text_loses_label,          // a label holding the separator or a line break
    k_text_loses_material,       // as the label
    k_text_loses_customer,       // as the label
    k_text_loses_id,             // an id
    k_parts_text_loss_kinds
};

// The fields of part that a line of the text form written with separator
// does not give back as they are: bit (1 << loss) for each
// t_parts_text_loss. 0 for a part the text keeps whole.
uint32_t parts_text_losses_of(const t_part& part, char separator);

// For each t_parts_text_loss, how many parts of a list lose it.
struct t_parts_text_losses
{
    int32_t parts[k_parts_text_loss_kinds] = {};

    bool any() const;
};

// The losses of every part of parts, written with separator.
t_parts_text_losses parts_text_losses(const t_parts_list& parts, char separator);

#endif
