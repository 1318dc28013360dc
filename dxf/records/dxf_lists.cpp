/*
 * Deletes and searches lists whose nodes only point at their items. Each clear function deletes
 * the items first and drops the nodes afterwards, since the nodes hold the pointers to them; the
 * delete functions then remove the list object too.
 */
#include "dxf/records/dxf_lists.h"

#include "dxf/records/shape_group.h"

void clear_shape_group_list(t_list& groups)
{
    for (t_list_node* node = groups.head; node != nullptr; node = node->next)
        delete static_cast<t_shape_group*>(node->item);
    groups.clear();
}

void delete_shape_group_list(t_list* groups)
{
    if (groups == nullptr)
        return;
    clear_shape_group_list(*groups);
    delete groups;
}

void clear_string_list(t_list& strings)
{
    for (t_list_node* node = strings.head; node != nullptr; node = node->next)
        delete[] static_cast<char*>(node->item);
    strings.clear();
}

void delete_string_list(t_list* strings)
{
    if (strings == nullptr)
        return;
    clear_string_list(*strings);
    delete strings;
}

bool string_list_contains(const t_list& strings, const char* text)
{
    // strcmp must not be given a null pointer; the loop below skips null items for the same
    // reason.
    if (text == nullptr)
        return false;
    for (const t_list_node* node = strings.head; node != nullptr; node = node->next)
    {
        const char* item = static_cast<const char*>(node->item);
        if (item != nullptr && std::strcmp(item, text) == 0)
            return true;
    }
    return false;
}
