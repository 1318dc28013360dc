/*
 * Adds up results into one entry per material, or per material and width for bars. Each add
 * function finds or makes the entry, then adds the result's figures multiplied by its quantity;
 * remove_sheet subtracts the same figures again. Entries are created on the heap, owned by the
 * list and freed in clear, which the destructor also calls. Piece totals are held at the int32
 * range.
 */
#include "project/results/material_statistics_list.h"

#include "project/results/bar_result.h"
#include "project/results/material_statistics.h"
#include "project/results/nest_sheet.h"
#include "project/results/outline_area.h"
#include "project/record_block.h"
#include "project/results/sheet_result.h"

t_material_statistics_list::t_material_statistics_list() = default;

t_material_statistics_list::~t_material_statistics_list()
{
    clear();
}

void t_material_statistics_list::clear()
{
    // The records are deleted through the nodes before the list is emptied, as afterwards nothing
    // would lead to them.
    for (t_list_node* node = entries.head; node != nullptr; node = node->next)
        delete static_cast<t_material_statistics*>(node->item);
    entries.clear();
}

t_material_statistics* t_material_statistics_list::find(const t_string& material,
                                                        const t_measure* width) const
{
    for (t_list_node* node = entries.head; node != nullptr; node = node->next)
    {
        t_material_statistics* entry = static_cast<t_material_statistics*>(node->item);
        // A null width accepts an entry of any width. Sheets and bars therefore need separate
        // lists, or a sheet would be added to a bar entry of the same material.
        if (entry->material.equals_nocase(material) && (width == nullptr || entry->bar_width == *width))
            return entry;
    }
    return nullptr;
}

t_material_statistics* t_material_statistics_list::find_or_append(const t_string& material,
                                                                  const t_measure* width)
{
    t_material_statistics* entry = find(material, width);
    if (entry != nullptr)
        return entry;
    entry = new t_material_statistics();
    entry->material = material;
    // The width must be stored in the new entry, or the next bar of this width would not find it
    // and would start another one.
    if (width != nullptr)
        entry->bar_width = *width;
    entries.append(entry);
    return entry;
}

namespace
{

// pieces x quantity, held at the int32 range.
int32_t piece_total(int32_t pieces, int32_t quantity)
{
    // One factor is widened before the multiplication, so the product can't overflow: 100000
    // pieces x 50000 is 5000000000, beyond int32, and is then clamped.
    return clamp_quantity_total(static_cast<int64_t>(pieces) * quantity);
}

} // namespace

void t_material_statistics_list::add_sheet(const t_sheet_result& layout)
{
    t_material_statistics* entry = find_or_append(layout.sheet.material, nullptr);
    const int32_t q = layout.quantity;
    entry->used_size += layout.area_covered * q;
    // waste_surface includes the garbage, so the reusable part is the difference. With waste 10,
    // garbage 4 and quantity 3, reused_waste grows by 18 and garbage_waste by 12.
    entry->reused_waste += (layout.waste_surface - layout.garbage_waste) * q;
    entry->garbage_waste += layout.garbage_waste * q;
    entry->stock_size += (layout.sheet.length * layout.sheet.width) * q;
    entry->cut_length += layout.cut_length * q;
    entry->price += layout.solution_cost * q;
    entry->part_count = add_quantities(entry->part_count, piece_total(layout.num_pieces, q));
}

void t_material_statistics_list::remove_sheet(const t_sheet_result& layout)
{
    // Uses find, not find_or_append, so that removing an unknown material does not create an entry
    // with negative totals.
    t_material_statistics* entry = find(layout.sheet.material, nullptr);
    if (entry == nullptr)
        return;
    const int32_t q = layout.quantity;
    // These lines mirror add_sheet and must change with it. The layout also needs the quantity and
    // figures it had when added, or a remainder stays in the totals.
    entry->used_size -= layout.area_covered * q;
    entry->reused_waste -= (layout.waste_surface - layout.garbage_waste) * q;
    entry->garbage_waste -= layout.garbage_waste * q;
    entry->stock_size -= (layout.sheet.length * layout.sheet.width) * q;
    entry->cut_length -= layout.cut_length * q;
    entry->price -= layout.solution_cost * q;
    entry->part_count =
        clamp_quantity_total(static_cast<int64_t>(entry->part_count) - piece_total(layout.num_pieces, q));
}

void t_material_statistics_list::add_bar(const t_bar_result& bar)
{
    // Passing the width keeps bars of one material but different widths in separate entries. Sizes
    // here are lengths, not areas, and cut_length is not touched.
    t_material_statistics* entry = find_or_append(bar.material, &bar.width);
    const int32_t q = bar.quantity;
    entry->used_size += bar.utilized_length * q;
    entry->reused_waste += (bar.waste - bar.garbage_waste) * q;
    entry->garbage_waste += bar.garbage_waste * q;
    entry->stock_size += bar.length * q;
    entry->price += bar.solution_cost * q;
    entry->part_count = add_quantities(entry->part_count, piece_total(bar.num_pieces, q));
}

void t_material_statistics_list::add_nest_sheet(const t_nest_sheet& layout)
{
    t_material_statistics* entry = find_or_append(layout.material, nullptr);
    const int32_t q = layout.quantity;
    // The area the outline encloses, whatever its orientation: a layout read
    // from a file has no stored area, and a clockwise outline a negative one.
    const double sheet_area = enclosed_area(layout.main_shape);
    entry->stock_size += sheet_area * q;
    // area_covered is a fraction of the sheet here, unlike in add_sheet, where it is an area. With
    // a sheet area of 100, quantity 2 and 0.8 covered, used_size grows by 160 and stock_size by
    // 200. The waste figures and cut_length stay as they are.
    entry->used_size += layout.area_covered * q * sheet_area;
    entry->price += layout.solution_cost * q;
    entry->part_count = add_quantities(entry->part_count, piece_total(layout.num_pieces, q));
}
