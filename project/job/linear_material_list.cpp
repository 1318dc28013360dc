/*
 * Keeps bar materials in one array sized exactly to their count and loads or saves them as XML.
 * Each change of size follows one path: copy_block builds the new array, then take_block frees the
 * old one and adopts it. An empty list has a null array and count 0.
 */
#include "project/job/linear_material_list.h"

#include "geometry/c_numeric_scope.h"
#include "project/xml_document_load.h"
#include "project/xml_document_save.h"

#include <pugixml.hpp>

namespace
{

t_linear_material* copy_block(const t_linear_material* source, int32_t n, int32_t size)
{
    // Size 0 gives null, the form an empty list has. Otherwise n must not exceed size; entries
    // from n on stay default-built.
    if (size < 1)
        return nullptr;
    t_linear_material* block = new t_linear_material[size];
    for (int32_t i = 0; i < n; ++i)
        block[i] = source[i];
    return block;
}

} // namespace

t_linear_material_list::t_linear_material_list() : items(nullptr), count(0) {}

// The delegated constructor must run first: the assignment ends in take_block, which deletes
// items, so the pointer has to be null by then.
t_linear_material_list::t_linear_material_list(const t_linear_material_list& other) : t_linear_material_list()
{
    *this = other;
}

t_linear_material_list& t_linear_material_list::operator=(const t_linear_material_list& other)
{
    if (this != &other)
        take_block(copy_block(other.items, other.count, other.count), other.count);
    return *this;
}

t_linear_material_list::~t_linear_material_list()
{
    delete[] items;
}

void t_linear_material_list::clear()
{
    take_block(nullptr, 0);
}

void t_linear_material_list::take_block(t_linear_material* block, int32_t n)
{
    // block must come from new[] or be null, and must not be the current array, which is freed
    // here.
    delete[] items;
    items = block;
    count = block != nullptr ? n : 0;
}

void t_linear_material_list::append(const t_linear_material& material)
{
    t_linear_material* block = copy_block(items, count, count + 1);
    // The old array is still alive here, so material may be an entry of this list. With 3 entries,
    // a block of 4 is built, three are copied and index 3 is filled; every append copies the whole
    // list.
    block[count] = material;
    take_block(block, count + 1);
}

int32_t t_linear_material_list::write_xml(pugi::xml_node node) const
{
    for (int32_t i = 0; i < count; ++i)
        items[i].write_xml(node.append_child("material"));
    return 1;
}

int32_t t_linear_material_list::read_xml(pugi::xml_node node)
{
    // Counts first so that one array of the right size can be made; the second loop walks the same
    // "material" children, which keeps i below n.
    int32_t n = 0;
    for (pugi::xml_node child = node.child("material"); child; child = child.next_sibling("material"))
        ++n;
    // Drops the old entries before reading, so a material without a name ends up unnamed and a
    // node without materials empties the list.
    take_block(copy_block(nullptr, 0, n), n);
    int32_t i = 0;
    for (pugi::xml_node child = node.child("material"); child; child = child.next_sibling("material"), ++i)
        items[i].read_xml(child);
    return 1;
}

int32_t t_linear_material_list::save_file(const char* path) const
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    write_xml(doc.append_child("data").append_child("materials").append_child("linear"));
    return save_xml_document(doc, path) ? 1 : 0;
}

int32_t t_linear_material_list::load_file(const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (!load_xml_document_or_fail(doc, path))
        return 0;
    pugi::xml_node section = doc.child("data").child("materials").child("linear");
    // Both early returns come before read_xml, so a failed load leaves the list as it was.
    if (!section)
        return 0;
    read_xml(section);
    return 1;
}
