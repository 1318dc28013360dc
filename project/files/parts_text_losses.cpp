/*
 * Finds which fields of a part a trip through the text form would change, and tallies them over a
 * list. A default-constructed part supplies the values an import leaves where there is no column,
 * and most such fields count as lost when they differ from it. Text cells are tested against the
 * separator instead, so the same label may survive one separator and not another. The test of one
 * part yields a bit mask, which the list function unpacks into a count per kind.
 */
#include "project/files/parts_text_losses.h"

#include "geometry/tolerance.h"
#include "project/job/parts_list.h"
#include "project/text_cells.h"

namespace
{

// The enum values are bit positions, not masks: k_text_loses_turn_flag is 2 and gives 4. The
// 32-bit mask has room for at most 32 kinds.
uint32_t bit(t_parts_text_loss loss)
{
    return uint32_t(1) << loss;
}

// A value the text form has no column for comes back as a new part has it.
const t_part& part_read_from_text()
{
    // Built once, on the first call, and shared by later ones; changing a default of t_part
    // changes what counts as lost.
    static const t_part fresh;
    return fresh;
}

bool thickness_kept(const t_measure& thickness, const t_measure& read)
{
    return thickness.equals(read, k_part_tolerance);
}

bool bands_kept(const t_part_edge_bands& bands, char separator)
{
    const t_part_edge_bands& read = part_read_from_text().edge_band;
    return text_cell_keeps(bands.top_name.text, separator) &&
           text_cell_keeps(bands.left_name.text, separator) &&
           text_cell_keeps(bands.bottom_name.text, separator) &&
           text_cell_keeps(bands.right_name.text, separator) &&
           thickness_kept(bands.top_thick, read.top_thick) &&
           thickness_kept(bands.left_thick, read.left_thick) &&
           thickness_kept(bands.bottom_thick, read.bottom_thick) &&
           thickness_kept(bands.right_thick, read.right_thick);
}

} // namespace

uint32_t parts_text_losses_of(const t_part& part, char separator)
{
    const t_part& read = part_read_from_text();
    // The flag's column is read as 1 above 0, else 0.
    const int8_t turn_flag_read = part.allow_rotation > 0 ? 1 : 0;
    uint32_t lost = 0;
    if (part.grain != read.grain)
        lost |= bit(k_text_loses_grain);
    // A value of 2 would read back as 1 and -1 as 0, so both are lost; 0 and 1 survive.
    if (part.allow_rotation != turn_flag_read)
        lost |= bit(k_text_loses_turn_flag);
    if (!text_cell_keeps(part.label.text, separator))
        lost |= bit(k_text_loses_label);
    if (part.id != read.id)
        lost |= bit(k_text_loses_id);
    if (!text_cell_keeps(part.material.text, separator))
        lost |= bit(k_text_loses_material);
    if (part.use_it != read.use_it)
        lost |= bit(k_text_loses_use_it);
    if (!text_cell_keeps(part.customer.text, separator))
        lost |= bit(k_text_loses_customer);
    if (!bands_kept(part.edge_band, separator))
        lost |= bit(k_text_loses_edge_bands);
    if (!is_equal(part.angle_1, read.angle_1, k_part_tolerance) ||
        !is_equal(part.angle_2, read.angle_2, k_part_tolerance))
        lost |= bit(k_text_loses_end_angles);
    if (part.shape.shape != nullptr)
        lost |= bit(k_text_loses_shape);
    if (part.rotation_count > 0)
        lost |= bit(k_text_loses_rotation_table);
    return lost;
}

bool t_parts_text_losses::any() const
{
    for (int32_t count : parts)
        if (count > 0)
            return true;
    return false;
}

t_parts_text_losses parts_text_losses(const t_parts_list& parts, char separator)
{
    t_parts_text_losses losses;
    for (int32_t i = 0; i < parts.count; ++i)
    {
        const uint32_t lost = parts_text_losses_of(parts.items[i], separator);
        // A part with several losses adds one to several counts: mask 6 raises both grain and turn
        // flag. The sum can therefore exceed the number of parts.
        for (int32_t loss = 0; loss < k_parts_text_loss_kinds; ++loss)
            if ((lost & bit(static_cast<t_parts_text_loss>(loss))) != 0)
                ++losses.parts[loss];
    }
    return losses;
}
