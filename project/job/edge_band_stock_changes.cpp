/*
 * Collects signed length changes by band name and later carries them into the band library files.
 * subtract and add_or_merge look the name up and either change its entry or add one at the end of
 * the block, which make_room enlarges when full. apply_to_library then walks the entries, loads
 * the band's file, adds the amount and saves it. An entry's written flag records that its file was
 * saved, so a run that failed in part can be repeated for the rest.
 */
#include "project/job/edge_band_stock_changes.h"

#include "project/job/edge_band.h"
#include "project/job/library_folders.h"

namespace
{

// The growth of a full block.
constexpr int32_t k_block_growth = 10;

t_edge_band_change* copy_block(const t_edge_band_change* source, int32_t n, int32_t size)
{
    if (size < 1)
        return nullptr;
    t_edge_band_change* block = new t_edge_band_change[size];
    for (int32_t i = 0; i < n; ++i)
        block[i] = source[i];
    return block;
}

} // namespace

t_edge_band_stock_changes::t_edge_band_stock_changes() : items(nullptr), count(0), capacity(0), pending(0) {}

t_edge_band_stock_changes::t_edge_band_stock_changes(const t_edge_band_stock_changes& other)
    : t_edge_band_stock_changes()
{
    *this = other;
}

t_edge_band_stock_changes& t_edge_band_stock_changes::operator=(const t_edge_band_stock_changes& other)
{
    if (this == &other)
        return *this;
    t_edge_band_change* block = copy_block(other.items, other.count, other.capacity);
    delete[] items;
    items = block;
    count = other.count;
    capacity = other.capacity;
    pending = other.pending;
    return *this;
}

t_edge_band_stock_changes::~t_edge_band_stock_changes()
{
    delete[] items;
}

void t_edge_band_stock_changes::clear()
{
    delete[] items;
    items = nullptr;
    count = 0;
    capacity = 0;
    pending = 0;
}

int32_t t_edge_band_stock_changes::index_of(const t_edge_band_change& entry) const
{
    return index_of(entry.name.text);
}

int32_t t_edge_band_stock_changes::index_of(const char* name) const
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (items[i].name.equals_nocase(name))
            return i;
    }
    return -1;
}

void t_edge_band_stock_changes::make_room()
{
    if (count < capacity)
        return;
    const int32_t grown = capacity + k_block_growth;
    t_edge_band_change* block = copy_block(items, count, grown);
    delete[] items;
    items = block;
    capacity = grown;
}

void t_edge_band_stock_changes::subtract(const char* name, const t_measure& length)
{
    const int32_t found = index_of(name);
    if (found >= 0)
    {
        items[found].quantity -= length;
        items[found].written = 0;
        return;
    }
    make_room();
    // Bound only after make_room, which may free the block the entries lived in. A name pointing
    // into that block does not get this far, as index_of finds its entry.
    t_edge_band_change& entry = items[count];
    entry = t_edge_band_change();
    entry.name = name;
    entry.quantity = -length.to_double();
    entry.written = 0;
    ++count;
    pending = 1;
}

void t_edge_band_stock_changes::add_or_merge(const t_edge_band_change& entry)
{
    const int32_t found = index_of(entry);
    if (found < 0)
    {
        append(entry);
        return;
    }
    items[found].quantity += entry.quantity;
    items[found].written = 0;
}

// Does not look the name up, so a direct call can list a name twice; index_of then finds the first
// of them.
void t_edge_band_stock_changes::append(const t_edge_band_change& entry)
{
    // A copy first: entry may live in the block that make_room replaces.
    const t_edge_band_change copy(entry);
    make_room();
    items[count] = copy;
    items[count].written = 0;
    ++count;
    pending = 1;
}

int32_t t_edge_band_stock_changes::apply_to_library(const char* base)
{
    if (pending == 0)
        return 1;
    bool all_written = true;
    for (int32_t i = 0; i < count; ++i)
    {
        t_edge_band_change& entry = items[i];
        // Saved by an earlier run; adding its amount again would change the stock twice.
        if (entry.written != 0)
            continue;
        if (!is_library_folder_name(entry.name))
        {
            // The entry stays unwritten and the result becomes 0, but the entries after it are
            // still tried.
            all_written = false;
            continue;
        }
        const t_string folder = library_folder_prefix(base, entry.name);
        // Blank for each entry, so that no name left from the one before can pass the name check
        // of the load.
        t_edge_band band;
        // With 1000 in the file and an entry of -250, the file is saved with 750.
        if (band.load_library_file(folder.text, entry.name.text) != 0)
        {
            // The entry holds the signed change of the stock length.
            band.quantity += entry.quantity;
        }
        else
        {
            // A load that failed on the name has already filled band, so it is replaced whole. An
            // entry of -250 then gives a file with quantity -250.
            band = t_edge_band(entry.name);
            band.thickness = entry.thickness;
            band.price = entry.price;
            band.quantity = entry.quantity;
        }
        entry.written = band.save_library_file(folder.text) != 0 ? 1 : 0;
        all_written = all_written && entry.written != 0;
    }
    // One entry left unwritten keeps pending at 1, so the next call enters the loop again.
    if (all_written)
        pending = 0;
    return all_written ? 1 : 0;
}
