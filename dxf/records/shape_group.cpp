/*
 * Gives a group its own copy of the name and deletes its parts along with it.
 */
#include "dxf/records/shape_group.h"

#include "geometry/text_buffer.h"
#include "nesting/nest_part.h"

t_shape_group::t_shape_group() : name(nullptr) {}

t_shape_group::t_shape_group(const char* group_name)
    : name(group_name != nullptr ? text_buffer::new_copy(group_name) : nullptr)
{
}

t_shape_group::~t_shape_group()
{
    delete[] name;
    for (t_list_node* node = parts.head; node != nullptr; node = node->next)
        delete static_cast<TNestPart*>(node->item);
    // Comes last, since the loop above still reads the nodes.
    parts.clear();
}
