/*
 * Keeps edge bands in one array that is replaced as a whole when its length changes: copy_block
 * builds the new block from the old, the caller fills it, and take_block frees the old one and
 * adopts it. No spare room is kept track of, so an append copies the entire list. Name lookups go
 * through index_of_name, which returns the first match; adding usage, merging and filling part
 * thicknesses rest on it.
 */
#include "project/job/edge_band_list.h"

#include "geometry/c_numeric_scope.h"
#include "project/job/library_folders.h"
#include "project/job/part_edge_bands.h"
#include "project/text_cells.h"
#include "project/text_export.h"
#include "project/xml_document_load.h"
#include "project/xml_document_save.h"
#include "texts/ui_text_table.h"

#include <pugixml.hpp>

namespace
{

// A new block of size blank bands holding copies of the first n of source,
// each with its own defined flag.
t_edge_band* copy_block(const t_edge_band* source, int32_t n, int32_t size)
{
    if (size < 1)
        return nullptr;
    t_edge_band* block = new t_edge_band[size];
    for (int32_t i = 0; i < n; ++i)
    {
        block[i] = source[i];
        // The band's assignment has just set defined to 1, so the source's flag is put back.
        block[i].defined = source[i].defined;
    }
    return block;
}

struct t_default_band
{
    const char* name;
    int quantity;
    int thickness;
    double price;
};

constexpr t_default_band k_default_bands[] = {{"ABS", 1000, 2, 1.0}, {"PVC", 100, 1, 0.5}};

} // namespace

t_edge_band_list::t_edge_band_list() : items(nullptr), count(0), modified(0) {}

// Delegates first so that items is null when the assignment's take_block deletes it.
t_edge_band_list::t_edge_band_list(const t_edge_band_list& other) : t_edge_band_list()
{
    *this = other;
}

t_edge_band_list& t_edge_band_list::operator=(const t_edge_band_list& other)
{
    if (this == &other)
        return *this;
    take_block(copy_block(other.items, other.count, other.count), other.count);
    // Copies through the band's assignment, which marks them defined.
    for (int32_t i = 0; i < count; ++i)
        items[i].defined = 1;
    modified = 1;
    return *this;
}

t_edge_band_list::~t_edge_band_list()
{
    delete[] items;
}

void t_edge_band_list::clear()
{
    take_block(nullptr, 0);
    modified = 0;
}

// Takes ownership of block, which must come from new[] and must not be the current items. Whatever
// is still needed from the old bands has to be copied before the call.
void t_edge_band_list::take_block(t_edge_band* block, int32_t n)
{
    delete[] items;
    items = block;
    count = block != nullptr ? n : 0;
}

int32_t t_edge_band_list::write_xml(pugi::xml_node node) const
{
    for (int32_t i = 0; i < count; ++i)
        items[i].write_xml(node.append_child("edge_band"));
    return 1;
}

// Works in two passes: the first counts the children so that one block fits them, the second reads
// them. Both must filter on the same element name, or i could run past the block. modified stays
// as it was.
int32_t t_edge_band_list::read_xml(pugi::xml_node node)
{
    int32_t n = 0;
    for (pugi::xml_node child = node.child("edge_band"); child; child = child.next_sibling("edge_band"))
        ++n;
    take_block(copy_block(nullptr, 0, n), n);
    int32_t i = 0;
    for (pugi::xml_node child = node.child("edge_band"); child; child = child.next_sibling("edge_band"), ++i)
        items[i].read_xml(child);
    return 1;
}

int32_t t_edge_band_list::index_of(const t_edge_band& band) const
{
    return index_of_name(band.name);
}

int32_t t_edge_band_list::index_of_name(const t_string& name) const
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (items[i].name.equals_nocase(name))
            return i;
    }
    return -1;
}

int32_t t_edge_band_list::save_file(const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    write_xml(doc.append_child("data").append_child("materials").append_child("edge_bands"));
    const bool saved = save_xml_document(doc, path);
    modified = saved ? 0 : 1;
    return saved ? 1 : 0;
}

int32_t t_edge_band_list::load_file(const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (!load_xml_document_or_fail(doc, path))
        return 0;
    pugi::xml_node section = doc.child("data").child("materials").child("edge_bands");
    // Without this return read_xml would take the missing section for zero bands and empty the
    // list.
    if (!section)
        return 0;
    read_xml(section);
    return 1;
}

void t_edge_band_list::add_part_usage(const t_string& top, const t_string& left, const t_string& bottom,
                                      const t_string& right, const t_measure& length, const t_measure& width,
                                      int32_t quantity)
{
    // Both arrays run top, bottom, left, right and must stay in step. Take a part 600 by 300
    // placed twice with "ABS" on all sides and an empty list: top appends ABS with 1200, bottom
    // finds that band and makes it 2400, left and right add 600 each, which ends at 3600.
    const t_string* names[4] = {&top, &bottom, &left, &right};
    const t_measure* sides[4] = {&length, &length, &width, &width};
    for (int side = 0; side < 4; ++side)
    {
        const int32_t found = index_of_name(*names[side]);
        if (found >= 0)
        {
            t_edge_band& band = items[found];
            const double added = sides[side]->to_double() * quantity;
            band.quantity += added;
            band.price += added * band.price;
        }
        else if (!names[side]->is_empty())
        {
            append_usage(*names[side], *sides[side] * quantity);
        }
    }
}

void t_edge_band_list::append_usage(const t_string& name, const t_measure& length)
{
    // Starts blank and gets its name by assignment, because the constructor taking a name would
    // set defined to 1.
    t_edge_band usage;
    usage.name = name;
    usage.quantity = length;
    append_copy(usage);
}

void t_edge_band_list::append_copy(const t_edge_band& band)
{
    t_edge_band* block = copy_block(items, count, count + 1);
    // band may be one of the list's own, since the old block lives until take_block.
    block[count] = band;
    block[count].defined = band.defined;
    take_block(block, count + 1);
}

void t_edge_band_list::add_or_merge(const t_edge_band& band)
{
    const int32_t found = index_of(band);
    if (found >= 0)
    {
        items[found].quantity += band.quantity;
        return;
    }
    // The copy constructor sets defined to 1, so a band added here counts as defined even when the
    // given one was blank; append_copy alone would keep its flag.
    t_edge_band copy(band);
    append_copy(copy);
}

void t_edge_band_list::merge(const t_edge_band_list& other)
{
    if (other.count < 1)
        return;
    // Sized for the case that no name matches; n counts the slots in use, and those past it stay
    // blank and uncounted. An index found in items also holds in block, whose first count bands
    // are copies in the same order.
    t_edge_band* block = copy_block(items, count, count + other.count);
    int32_t n = count;
    for (int32_t i = 0; i < other.count; ++i)
    {
        // Only the bands held before the merge are looked at.
        const int32_t found = index_of(other.items[i]);
        if (found >= 0)
            block[found].quantity += other.items[i].quantity;
        else
            block[n++] = other.items[i];
    }
    take_block(block, n);
    modified = 1;
}

void t_edge_band_list::fill_part_thicknesses(t_part_edge_bands& banding) const
{
    const t_string* names[4] = {&banding.top_name, &banding.left_name, &banding.bottom_name,
                                &banding.right_name};
    t_measure* thicknesses[4] = {&banding.top_thick, &banding.left_thick, &banding.bottom_thick,
                                 &banding.right_thick};
    for (int side = 0; side < 4; ++side)
    {
        // An unnamed side is not looked up, as a band with an empty name would match it.
        const int32_t found = names[side]->is_empty() ? -1 : index_of_name(*names[side]);
        *thicknesses[side] = found >= 0 ? items[found].thickness : t_measure(0);
    }
}

// Changes at most one band per call. With thicknesses 1, 5/4 and 7/4 and n = 2, the first call
// makes 5/4 into 3/2 and returns 1, the second makes 7/4 into 2, and the third finds nothing to
// round and returns 0.
int32_t t_edge_band_list::round_thicknesses_up(int64_t n)
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (items[i].round_thickness_up(n))
            return 1;
    }
    return 0;
}

void t_edge_band_list::set_defaults()
{
    const int32_t n = static_cast<int32_t>(sizeof k_default_bands / sizeof k_default_bands[0]);
    t_edge_band* block = copy_block(nullptr, 0, n);
    for (int32_t i = 0; i < n; ++i)
    {
        // Setting the fields one by one leaves defined at 0, which assigning a whole band would
        // not.
        block[i].name = k_default_bands[i].name;
        block[i].quantity = t_measure(k_default_bands[i].quantity);
        block[i].thickness = t_measure(k_default_bands[i].thickness);
        block[i].price = k_default_bands[i].price;
    }
    take_block(block, n);
    modified = 1;
}

int32_t t_edge_band_list::export_csv(const char* path, char separator) const
{
    return export_text_lines(
        path, count,
        [separator](FILE* file)
        {
            // The captions are in the order in which the row function below writes its cells; a
            // new column needs a change in both and in the count of 5.
            const char* const captions[] = {g_txt_name, g_txt_quantity, g_txt_thickness, g_txt_price,
                                            g_txt_label};
            write_byte_order_mark(file);
            write_header_line(file, captions, 5, separator);
        },
        [this, separator](FILE* file, int32_t i)
        {
            const t_edge_band& band = items[i];
            write_text_cell(file, band.name.text, separator);
            std::fputc(separator, file);
            write_measure_cell(file, band.quantity);
            std::fputc(separator, file);
            write_measure_cell(file, band.thickness);
            std::fprintf(file, "%c%lf%c", separator, band.price, separator);
            write_text_cell(file, band.label.text, separator);
        });
}

int32_t t_edge_band_list::create_library_folders(const char* base) const
{
    return create_library_folders_of(base, count,
                                     [this](int32_t i) -> const t_edge_band& { return items[i]; });
}

int32_t t_edge_band_list::write_library_files(const char* base) const
{
    return write_library_files_of(base, count, [this](int32_t i) -> const t_edge_band& { return items[i]; });
}
