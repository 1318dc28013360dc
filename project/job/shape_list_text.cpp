#include "project/job/shape_list.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/shape.h"
#include "project/job/shape_list_entry.h"

#include <cstdio>

namespace
{
t_shape_list_entry* entry_of(const t_list_node* node)
{
    return static_cast<t_shape_list_entry*>(t_list::item_of(node));
}
} // namespace

void t_shape_list::write_text(FILE* out) const
{
    const t_c_numeric_scope c_numbers;
    int visible = 0;
    for (const t_list_node* node = entries.head; node != nullptr; node = node->next)
    {
        if (entry_of(node)->hidden == 0)
            ++visible;
    }
    std::fprintf(out, "%d\n", visible);
    // Hidden outlines are written too, although the count leaves them out.
    for (const t_list_node* node = entries.head; node != nullptr; node = node->next)
    {
        const t_shape* outline = entry_of(node)->shape;
        if (outline == nullptr)
            continue;
        if (outline->polygon != nullptr)
            outline->polygon->dump(out);
        else if (outline->circle != nullptr)
            outline->circle->write_text(out);
    }
}

bool t_shape_list::read_text(FILE* in)
{
    const t_c_numeric_scope c_numbers;
    clear();
    int count = 0;
    if (std::fscanf(in, "%d", &count) != 1)
        return false;
    // The count comes from the file: stop at the first number that is not
    // there instead of making entries for all of them.
    for (int i = 0; i < count; ++i)
    {
        int unused = 0;
        if (std::fscanf(in, "%d", &unused) != 1)
            return false;
        t_shape_list_entry* entry = new t_shape_list_entry();
        entry->shape = new t_shape();
        entries.append(entry);
    }
    return true;
}
