/*
 * Stores a grid's column widths as numbered children of an XML node, with the count clamped before
 * either loop touches the array.
 */
#include "project/settings/column_widths.h"

#include "geometry/xml_text.h"

#include <pugixml.hpp>

namespace
{
// "w" followed by k in decimal.
void width_name(char (&name)[k_int_text_size + 1], int32_t k)
{
    // The array has one char more than format_int is given, which makes room for the prefix: k =
    // 12 becomes "w12".
    name[0] = 'w';
    format_int(name + 1, k_int_text_size, k);
}

int32_t widths_in_use(int32_t count, int32_t capacity)
{
    // With a capacity of 8, a count of -3 gives 0, 5 stays 5 and 20 gives 8.
    if (count < 0)
        return 0;
    return count > capacity ? capacity : count;
}
} // namespace

void write_column_widths(pugi::xml_node node, const int32_t* widths, int32_t count, int32_t capacity)
{
    char name[k_int_text_size + 1];
    const int32_t n = widths_in_use(count, capacity);
    for (int32_t k = 0; k < n; ++k)
    {
        width_name(name, k);
        append_int_child(node, name, widths[k]);
    }
}

void read_column_widths(pugi::xml_node node, int32_t* widths, int32_t count, int32_t capacity)
{
    char name[k_int_text_size + 1];
    const int32_t n = widths_in_use(count, capacity);
    for (int32_t k = 0; k < n; ++k)
    {
        width_name(name, k);
        read_int_keep(node, name, widths[k]);
    }
}
