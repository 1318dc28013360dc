/*
 * Creates the five record lists of a block and releases them with everything they hold. The
 * destructor runs clear, which nulls each pointer it frees, so a block cleared beforehand is
 * destroyed without a second delete.
 */
#include "dxf/records/dxf_block.h"

#include "dxf/records/dxf_arc.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_insert.h"
#include "dxf/records/dxf_line.h"

namespace
{
template <typename T> void delete_list_of(t_list*& list)
{
    if (list == nullptr)
        return;
    for (t_list_node* node = list->head; node != nullptr; node = node->next)
        delete static_cast<T*>(node->item);
    delete list;
    list = nullptr;
}
} // namespace

t_dxf_block::t_dxf_block()
    : name(nullptr), base_x(0.0), base_y(0.0), base_z(0.0), lines(new t_list()), arcs(new t_list()),
      circles(new t_list()), chains(new t_list()), inserts(new t_list())
{
}

t_dxf_block::~t_dxf_block()
{
    clear();
}

void t_dxf_block::clear()
{
    delete[] name;
    name = nullptr;
    delete_list_of<t_dxf_line>(lines);
    delete_list_of<t_dxf_arc>(arcs);
    delete_list_of<t_dxf_circle>(circles);
    delete_list_of<t_dxf_insert>(inserts);
    // Chains take their own loop, because deleting a chain alone would leave its vertices
    // allocated.
    if (chains != nullptr)
    {
        for (t_list_node* node = chains->head; node != nullptr; node = node->next)
            delete_dxf_chain_with_vertices(static_cast<t_dxf_chain*>(node->item));
        delete chains;
        chains = nullptr;
    }
}
