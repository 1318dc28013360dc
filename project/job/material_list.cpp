/*
 * Keeps an array of sheet materials and moves it to and from the catalogue file, the text export
 * and the library folders. Additions never grow the block in place: they build a larger one with
 * copy_block, fill it and hand it to take_block, which frees the old one last. Names are looked up
 * without case, but only by add_if_absent, add_name and merge; reading and assignment accept
 * duplicates.
 */
#include "project/job/material_list.h"

#include "geometry/c_numeric_scope.h"
#include "project/job/library_folders.h"
#include "project/text_cells.h"
#include "project/text_export.h"
#include "project/xml_document_load.h"
#include "project/xml_document_save.h"
#include "texts/ui_text_table.h"

#include <pugixml.hpp>

namespace
{

// A new block of size materials holding copies of the first n of source.
t_material* copy_block(const t_material* source, int32_t n, int32_t size)
{
    // An empty list has no block at all, so a size of 0 gives null instead of an empty array.
    if (size < 1)
        return nullptr;
    t_material* block = new t_material[size];
    // n must not exceed size; entries from n on stay default-constructed. Assignment skips spare,
    // so materials lose that value whenever the list is rebuilt.
    for (int32_t i = 0; i < n; ++i)
        block[i] = source[i];
    return block;
}

struct t_default_material
{
    const char* name;
    int thickness;
};

constexpr t_default_material k_default_materials[] = {
    {"wood", 3}, {"MDF", 2}, {"glass", 1}, {"pipe", 20}, {"metal", 1}};

} // namespace

t_material_list::t_material_list() : items(nullptr), count(0), modified(0) {}

// items has to be null before the assignment runs, because that ends in take_block, which deletes
// whatever items holds.
t_material_list::t_material_list(const t_material_list& other) : t_material_list()
{
    *this = other;
}

t_material_list& t_material_list::operator=(const t_material_list& other)
{
    if (this == &other)
        return *this;
    // The copy is complete before the old block is freed, so the list still holds its old
    // materials if an allocation throws.
    take_block(copy_block(other.items, other.count, other.count), other.count);
    modified = 1;
    return *this;
}

t_material_list::~t_material_list()
{
    delete[] items;
}

void t_material_list::clear()
{
    take_block(nullptr, 0);
    modified = 0;
}

// Takes ownership of block, which must come from new[] and must not be items itself. Pointers and
// references into the old block are invalid afterwards.
void t_material_list::take_block(t_material* block, int32_t n)
{
    delete[] items;
    items = block;
    count = block != nullptr ? n : 0;
}

int32_t t_material_list::write_xml(pugi::xml_node node) const
{
    for (int32_t i = 0; i < count; ++i)
        items[i].write_xml(node.append_child("material"));
    return 1;
}

int32_t t_material_list::read_xml(pugi::xml_node node)
{
    int32_t n = 0;
    // Counted first so that the block is allocated once at its final size; the second loop walks
    // the same children, which keeps i below n.
    for (pugi::xml_node child = node.child("material"); child; child = child.next_sibling("material"))
        ++n;
    take_block(copy_block(nullptr, 0, n), n);
    int32_t i = 0;
    for (pugi::xml_node child = node.child("material"); child; child = child.next_sibling("material"), ++i)
        items[i].read_xml(child);
    return 1;
}

int32_t t_material_list::save_file(const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    write_xml(doc.append_child("data").append_child("materials").append_child("rectangular"));
    const bool saved = save_xml_document(doc, path);
    modified = saved ? 0 : 1;
    return saved ? 1 : 0;
}

int32_t t_material_list::load_file(const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (!load_xml_document_or_fail(doc, path))
        return 0;
    pugi::xml_node section = doc.child("data").child("materials").child("rectangular");
    // read_xml would treat a null section as one without children and empty the list, so this test
    // is what preserves the old materials.
    if (!section)
        return 0;
    read_xml(section);
    return 1;
}

int32_t t_material_list::index_of(const t_material& material) const
{
    return index_of(material.name.text);
}

int32_t t_material_list::index_of(const char* name) const
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (items[i].name.equals_nocase(name))
            return i;
    }
    return -1;
}

void t_material_list::add_if_absent(const t_material& material)
{
    if (index_of(material) >= 0)
        return;
    t_material* block = copy_block(items, count, count + 1);
    block[count] = material;
    take_block(block, count + 1);
    modified = 1;
}

int32_t t_material_list::add_name(const char* name)
{
    if (index_of(name) >= 0)
        return 0;
    t_material* block = copy_block(items, count, count + 1);
    block[count].name = name;
    take_block(block, count + 1);
    modified = 1;
    return 1;
}

void t_material_list::merge(const t_material_list& other)
{
    if (other.count < 1)
        return;
    const int32_t old_count = count;
    // Sized for the case that every name is new; n counts the slots really used. With wood and MDF
    // listed and Wood, glass, glass merged in, the block has 5 slots and n goes from 2 to 4. The
    // spare slot lies beyond count and is freed with the block.
    t_material* block = copy_block(items, count, count + other.count);
    int32_t n = old_count;
    for (int32_t i = 0; i < other.count; ++i)
    {
        // Only the materials held before the merge are compared.
        if (index_of(other.items[i]) < 0)
            block[n++] = other.items[i];
    }
    take_block(block, n);
    modified = 1;
}

void t_material_list::set_defaults()
{
    const int32_t n = static_cast<int32_t>(sizeof k_default_materials / sizeof k_default_materials[0]);
    t_material* block = copy_block(nullptr, 0, n);
    for (int32_t i = 0; i < n; ++i)
    {
        block[i].name = k_default_materials[i].name;
        block[i].thickness = t_measure(k_default_materials[i].thickness);
    }
    take_block(block, n);
    modified = 1;
}

int32_t t_material_list::export_csv(const char* path, char separator) const
{
    return export_text_lines(
        path, count,
        [separator](FILE* file)
        {
            // The captions must stay in the order in which the second lambda writes the cells:
            // name, thickness, label.
            const char* const captions[] = {g_txt_name, g_txt_thickness, g_txt_label};
            write_byte_order_mark(file);
            write_header_line(file, captions, 3, separator);
        },
        [this, separator](FILE* file, int32_t i)
        {
            write_text_cell(file, items[i].name.text, separator);
            std::fputc(separator, file);
            write_measure_cell(file, items[i].thickness);
            std::fputc(separator, file);
            write_text_cell(file, items[i].label.text, separator);
        });
}

int32_t t_material_list::create_library_folders(const char* base) const
{
    // The lambda's return type is spelled out because it would otherwise return a copy of the
    // material.
    return create_library_folders_of(base, count,
                                     [this](int32_t i) -> const t_material& { return items[i]; });
}

int32_t t_material_list::write_library_files(const char* base) const
{
    return write_library_files_of(base, count, [this](int32_t i) -> const t_material& { return items[i]; });
}
