#ifndef ZARN_DXF_RECORDS_DXF_LISTS_H
#define ZARN_DXF_RECORDS_DXF_LISTS_H

#include "geometry/list.h"

#include <cstring>

// Lists the DXF import keeps: groups (t_shape_group), blocks (t_dxf_block)
// and owned C strings. The lists never own their items; these functions
// delete them.

// Deletes every group and every node; the list stays usable.
void clear_shape_group_list(t_list& groups);
// clear_shape_group_list, then deletes the list itself. Null does nothing.
void delete_shape_group_list(t_list* groups);

// The first item whose name equals name byte for byte (case counts); null for
// an empty list, a null name or no match. Items without a name never match.
// T is t_dxf_block or t_shape_group.
template <typename T> T* find_dxf_block(const t_list& list, const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const t_list_node* node = list.head; node != nullptr; node = node->next)
    {
        T* item = static_cast<T*>(node->item);
        if (item != nullptr && item->name != nullptr && std::strcmp(item->name, name) == 0)
            return item;
    }
    return nullptr;
}

// Frees every string (new[]) and every node; the list stays usable.
void clear_string_list(t_list& strings);
// clear_string_list, then deletes the list itself. Null does nothing.
void delete_string_list(t_list* strings);
// One item equals text byte for byte; false for a null text.
bool string_list_contains(const t_list& strings, const char* text);

#endif
