#include "project/settings/import_order.h"

#include "geometry/xml_text.h"

#include <pugixml.hpp>

namespace
{
constexpr int32_t k_entry_if_missing = -1;

// "i" followed by k in decimal.
void entry_name(char (&name)[k_int_text_size + 1], int32_t k)
{
    name[0] = 'i';
    format_int(name + 1, k_int_text_size, k);
}
} // namespace

t_import_order::~t_import_order()
{
    delete[] entries;
}

void t_import_order::clear()
{
    delete[] entries;
    entries = nullptr;
    count = 0;
}

void t_import_order::assign(int32_t n, int32_t value)
{
    clear();
    if (n <= 0 || n > k_max_count)
        return;
    entries = new int32_t[n];
    count = n;
    for (int32_t k = 0; k < n; ++k)
        entries[k] = value;
}

void t_import_order::write_xml(pugi::xml_node node) const
{
    append_int_child(node, "count", count);
    char name[k_int_text_size + 1];
    for (int32_t k = 0; k < count; ++k)
    {
        entry_name(name, k);
        append_int_child(node, name, entries[k]);
    }
}

void t_import_order::read_xml(pugi::xml_node node)
{
    const int32_t n = read_int_or(node, "count", 0);
    // The count sizes an allocation: a huge or negative one from a damaged
    // file must not exhaust memory or wrap around.
    if (n < 0 || n > k_max_count)
        return;
    clear();
    if (n == 0)
        return;
    entries = new int32_t[n];
    count = n;
    char name[k_int_text_size + 1];
    for (int32_t k = 0; k < n; ++k)
    {
        entry_name(name, k);
        entries[k] = read_int_or(node, name, k_entry_if_missing);
    }
}
