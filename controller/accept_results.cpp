#include "controller/optimizer.h"

#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/job/component_stock_changes.h"
#include "project/job/edge_band_stock_changes.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"

#include <algorithm>
#include <utility>

namespace
{

// Sizes and prices not above this count as none.
constexpr double k_size_tolerance = 1e-6;

// The item at index, null when index lies outside the list (results read from
// a file carry no stock index).
template <typename T> T* record_at(t_record_list<T>& list, int32_t index)
{
    return index >= 0 && index < list.count ? &list.items[index] : nullptr;
}

// price / whole, 0 when whole is no size at all, so that an offcut of a
// stock item without that size gets no price rather than an infinite one.
double price_per(double price, const t_measure& whole)
{
    const double size = whole.to_double();
    return size > k_size_tolerance ? price / size : 0.0;
}

// Takes up to count pieces off part, never below 0; returns how many.
int32_t take_off(t_part& part, int32_t count)
{
    const int32_t booked = std::min(std::max(part.quantity, 0), count);
    part.quantity -= booked;
    return booked;
}

// Books up to count pieces against the parts for which takes holds, in list
// order: each gives up as many as it still asks for, up to what is left.
// Returns what is left.
template <typename Takes> int32_t book_in_list_order(t_parts_list& parts, int32_t count, Takes takes)
{
    int32_t rest = count;
    for (int32_t i = 0; i < parts.count && rest > 0; ++i)
    {
        if (takes(parts.items[i]))
            rest -= take_off(parts.items[i], rest);
    }
    return rest;
}

// The part at row while it is still the part of a placed piece: in use, of
// the layout's material and like the piece; null otherwise (a result read
// from a file without rows, or lists changed since the run).
template <typename Matches>
t_part* own_part(t_parts_list& parts, int32_t row, const t_string& material, const Matches& matches)
{
    t_part* own = record_at(parts, row);
    if (own != nullptr && own->use_it != 0 && own->material.equals_nocase(material) && matches(*own))
        return own;
    return nullptr;
}

// Books count pieces of one placed piece in one of the two passes of
// Accept. A piece whose row is still its part (own_part) is booked in the
// first pass to that row alone, as far as it still asks for them: a row of
// the same label and size that was left out of the run, or whose own pieces
// lie elsewhere, gives up nothing for it. A piece of no such row is booked
// in the second pass, by likeness: the like rows in use in list order, then
// the like rows left out. Booking every own row first keeps such a piece
// from taking a row's last count before that row's own piece is booked.
// What finds no part is dropped.
template <typename Matches>
void book_piece(t_parts_list& parts, bool own_rows_pass, int32_t row, int32_t count, const t_string& material,
                const Matches& matches)
{
    t_part* own = own_part(parts, row, material, matches);
    if ((own != nullptr) != own_rows_pass)
        return;
    if (own != nullptr)
    {
        take_off(*own, count);
        return;
    }
    const auto like = [&material, &matches](const t_part& part)
    { return part.material.equals_nocase(material) && matches(part); };
    const int32_t rest = book_in_list_order(
        parts, count, [&like](const t_part& part) { return part.use_it != 0 && like(part); });
    book_in_list_order(parts, rest, [&like](const t_part& part) { return part.use_it == 0 && like(part); });
}

// A placed true-shape part is still of the part at its index while that
// part is in use, of the layout's material and bears the label and customer
// the run gave the placed part. Its outline, laid turned or mirrored, tells
// nothing quickly; the colour may be changed on both after the run.
bool placed_from(const t_nest_part& placed, const t_part& part, const t_string& material)
{
    return part.use_it != 0 && part.material.equals_nocase(material) &&
           placed.label.equals_nocase(part.label) && placed.customer.equals_nocase(part.customer);
}

// count pieces taken off the part at row, with no lower limit; nothing for a
// row outside the list.
void book_by_row(t_parts_list& parts, int32_t row, int32_t count)
{
    if (t_part* part = record_at(parts, row))
        part->quantity -= count;
}

// The stock item a result was cut from: the one at its stock index, else the
// one the result itself describes.
t_stock_item source_of(t_stock_list& stock, const t_sheet_result& layout)
{
    t_stock_item source;
    if (const t_stock_item* item = record_at(stock, layout.sheet.stock_index))
        source = *item;
    else
        layout.sheet.to_stock_item(source);
    return source;
}

t_stock_item source_of(t_stock_list& stock, const t_bar_result& bar)
{
    t_stock_item source;
    if (const t_stock_item* item = record_at(stock, bar.stock_index))
        source = *item;
    else
        bar.to_stock_item(source);
    return source;
}

// A waste of a rectangular layout that reaches the minimal useful size both
// ways (equal within 1e-6 counts) becomes an offcut, priced by its share of
// the stock item's area.
void add_sheet_offcuts(t_stock_list& offcuts, t_stock_list& stock, const t_sheet_result& layout,
                       const t_measure& minimal_useful_size)
{
    const t_stock_item source = source_of(stock, layout);
    for (int32_t i = 0; i < layout.num_wastes; ++i)
    {
        const t_waste& waste = layout.wastes[i];
        if (!(waste.length >= minimal_useful_size && waste.width >= minimal_useful_size &&
              waste.length > 0.0 && waste.width > 0.0))
            continue;
        t_stock_item offcut;
        offcut.length = waste.length; // along x
        offcut.width = waste.width;   // along y
        offcut.quantity = layout.quantity;
        offcut.grain = source.grain;
        offcut.row_index = layout.sheet.stock_index;
        offcut.id = layout.sheet.id;
        offcut.price = price_per(price_per(source.price, source.length), source.width) *
                       offcut.length.to_double() * offcut.width.to_double();
        offcut.label = "";
        offcut.material = layout.sheet.material;
        offcuts.append(offcut);
    }
}

// A bar leftover that reaches the minimal useful size (equal within 1e-6
// counts) becomes an offcut, priced by its share of the stock bar's length
// (of its width for a stock item without length).
void add_bar_offcut(t_stock_list& offcuts, t_stock_list& stock, const t_bar_result& bar,
                    const t_measure& minimal_useful_size, bool with_width)
{
    if (!(bar.waste >= minimal_useful_size && bar.waste > 0.0))
        return;
    const t_stock_item source = source_of(stock, bar);
    t_stock_item offcut;
    offcut.length = bar.waste;
    offcut.width = with_width ? bar.width : t_measure();
    offcut.quantity = bar.quantity;
    offcut.grain = source.grain;
    offcut.row_index = bar.stock_index;
    if (source.length > k_size_tolerance)
        offcut.price = price_per(source.price, source.length) * offcut.length.to_double();
    else
        offcut.price = price_per(source.price, source.width) * offcut.width.to_double();
    offcut.label = "";
    offcut.material = bar.material;
    offcuts.append(offcut);
}

// Removes every record of quantity exactly 0, keeping the order of the others.
template <typename T> void remove_used_up(t_record_list<T>& list)
{
    for (int32_t i = list.count - 1; i >= 0; --i)
    {
        if (list.items[i].quantity == 0)
            list.remove_at(i);
    }
}

// Each item takes the quantities of the later items equal to it except in
// quantity, which are left at 0.
void merge_equal_stock(t_stock_list& stock)
{
    for (int32_t i = 0; i + 1 < stock.count; ++i)
    {
        t_stock_item& item = stock.items[i];
        if (item.quantity == 0)
            continue;
        for (int32_t j = i + 1; j < stock.count; ++j)
        {
            if (item.same_except_quantity(stock.items[j]))
            {
                item.quantity += stock.items[j].quantity;
                stock.items[j].quantity = 0;
            }
        }
    }
}

// list takes the records of saved, whose shell is deleted with the records
// list held before.
template <typename L> void restore_records(L& list, L*& saved)
{
    std::swap(list.items, saved->items);
    std::swap(list.count, saved->count);
    std::swap(list.capacity, saved->capacity);
    delete saved;
    saved = nullptr;
}

template <typename T> void set_accepted(t_list& results, uint8_t accepted)
{
    for (t_list_node* node = results.head; node != nullptr; node = node->next)
        static_cast<T*>(node->item)->accepted = accepted;
}

} // namespace

void t_optimizer::accept_results()
{
    if (saved_parts != nullptr)
        return;
    apply_results(false);
}

void t_optimizer::accept_results_by_row()
{
    if (saved_parts != nullptr)
        return;
    apply_results(true);
}

void t_optimizer::apply_results(bool by_row)
{
    // A piece is cut to its part's size as the switches changed it.
    const uint8_t subtract_bands = parameters->rectangular.subtract_band_thickness_from_part_size;
    const uint8_t add_grinding = parameters->rectangular.add_grinding_thickness_to_part_size;
    saved_parts = new t_parts_list(*parts);
    saved_stock = new t_stock_list(*stock);

    for (t_list_node* node = results_2d->head; node != nullptr; node = node->next)
    {
        t_sheet_result& layout = *static_cast<t_sheet_result*>(node->item);
        layout.accepted = 1;
        if (t_stock_item* item = record_at(*stock, layout.sheet.stock_index))
            item->quantity -= layout.quantity;
        if (by_row)
            for (int32_t i = 0; i < layout.num_pieces; ++i)
                book_by_row(*parts, layout.pieces[i].row_index, layout.quantity);
    }
    // The bar phase hands the engine one demand piece per physical piece,
    // each carrying its own row, and merges bars only when their pieces name
    // the same rows: a bar piece names the row it was cut from, as a placed
    // piece does.
    for (t_list_node* node = results_1d->head; node != nullptr; node = node->next)
    {
        t_bar_result& bar = *static_cast<t_bar_result*>(node->item);
        bar.accepted = 1;
        if (by_row)
            for (int32_t i = 0; i < bar.num_pieces; ++i)
                book_by_row(*parts, bar.pieces[i].row_index, bar.quantity);
        if (t_stock_item* item = record_at(*stock, bar.stock_index))
            item->quantity -= bar.quantity;
    }

    if (!by_row)
    {
        // The rectangular and bar pieces, those of their own rows in one
        // pass and the others in the next (book_piece).
        const auto book_pieces = [this, subtract_bands, add_grinding](bool own_rows_pass)
        {
            for (t_list_node* node = results_2d->head; node != nullptr; node = node->next)
            {
                const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
                for (int32_t i = 0; i < layout.num_pieces; ++i)
                {
                    const t_placed_piece& piece = layout.pieces[i];
                    book_piece(*parts, own_rows_pass, piece.row_index, layout.quantity, layout.sheet.material,
                               [&piece, subtract_bands, add_grinding](const t_part& part)
                               { return piece.matches_part(part, subtract_bands, add_grinding); });
                }
            }
            for (t_list_node* node = results_1d->head; node != nullptr; node = node->next)
            {
                const t_bar_result& bar = *static_cast<const t_bar_result*>(node->item);
                for (int32_t i = 0; i < bar.num_pieces; ++i)
                {
                    const t_bar_piece& piece = bar.pieces[i];
                    book_piece(*parts, own_rows_pass, piece.row_index, bar.quantity, bar.material,
                               [&piece](const t_part& part) { return piece.matches_part(part); });
                }
            }
        };
        book_pieces(true);

        for (t_list_node* node = results_nest->head; node != nullptr; node = node->next)
        {
            t_nest_sheet& layout = *static_cast<t_nest_sheet*>(node->item);
            // A part booked as cut must stay on its layout: the view edits
            // no booked sheet until the booking is undone.
            layout.accepted = 1;
            if (t_stock_item* item = record_at(*stock, layout.index))
                item->quantity -= layout.quantity;
            // Each placed part is booked to its own row only: a part drawn
            // in by hand has none, and outlines give no likeness to book by.
            for (int32_t i = 0; i < layout.num_pieces; ++i)
            {
                const t_nest_part& placed = layout.pieces[i];
                t_part* own = record_at(*parts, placed.index);
                if (own != nullptr && placed_from(placed, *own, layout.material))
                    take_off(*own, layout.quantity);
            }
        }

        book_pieces(false);
    }

    // The offcuts are made after all the booking, from the stock items as
    // they are now; only quantities have changed.
    t_stock_list offcuts;
    for (t_list_node* node = results_2d->head; node != nullptr; node = node->next)
        add_sheet_offcuts(offcuts, *stock, *static_cast<const t_sheet_result*>(node->item),
                          parameters->rectangular.minimal_useful_size);
    for (t_list_node* node = results_1d->head; node != nullptr; node = node->next)
        add_bar_offcut(offcuts, *stock, *static_cast<const t_bar_result*>(node->item),
                       parameters->linear.minimal_useful_size, !by_row);

    // The order of these steps decides which rows survive and where the
    // offcuts go: parts at 0 leave first, then the offcuts join the stock
    // and merge into equal items, and only then do used-up items leave.
    remove_used_up(*parts);
    stock->append_list(offcuts);
    merge_equal_stock(*stock);
    remove_used_up(*stock);

    if (!by_row)
        book_components_and_bands();

    parts->saved = 0;
    stock->saved = 0;
}

void t_optimizer::book_components_and_bands()
{
    // The copies are made by assignment so that undo gives back the pending
    // marks exactly as they were.
    if (component_stock_changes != nullptr)
    {
        saved_component_usage = new t_component_usage_list(component_usage);
        saved_component_stock_changes = new t_component_stock_changes();
        *saved_component_stock_changes = *component_stock_changes;
        for (int32_t i = 0; i < component_usage.count; ++i)
        {
            const t_named_quantity& used = *component_usage.items[i];
            component_stock_changes->subtract(used.name.text, used.quantity);
        }
        component_usage.clear();
    }
    if (edge_band_stock_changes != nullptr)
    {
        saved_edge_band_stock_changes = new t_edge_band_stock_changes(*edge_band_stock_changes);
        for (int32_t i = 0; i < edge_bands.count; ++i)
            edge_band_stock_changes->subtract(edge_bands.items[i].name.text, edge_bands.items[i].quantity);
    }
}

void t_optimizer::undo_accept_results()
{
    if (saved_parts == nullptr)
        return;
    parts->saved = 0;
    stock->saved = 0;
    restore_lists();
    if (saved_component_stock_changes != nullptr && saved_component_usage != nullptr)
    {
        component_usage = *saved_component_usage;
        *component_stock_changes = *saved_component_stock_changes;
    }
    if (saved_edge_band_stock_changes != nullptr)
        *edge_band_stock_changes = *saved_edge_band_stock_changes;
    delete saved_component_usage;
    saved_component_usage = nullptr;
    delete saved_component_stock_changes;
    saved_component_stock_changes = nullptr;
    delete saved_edge_band_stock_changes;
    saved_edge_band_stock_changes = nullptr;
}

void t_optimizer::undo_accept_lists()
{
    if (saved_parts == nullptr)
        return;
    restore_lists();
    parts->saved = 0;
    stock->saved = 0;
}

void t_optimizer::restore_lists()
{
    restore_records(*parts, saved_parts);
    if (saved_stock != nullptr)
        restore_records(*stock, saved_stock);
    set_accepted<t_sheet_result>(*results_2d, 0);
    set_accepted<t_bar_result>(*results_1d, 0);
    set_accepted<t_nest_sheet>(*results_nest, 0);
}
