#include "dxf/records/dxf_chain.h"

#include "dxf/records/dxf_vertex.h"

t_dxf_chain::t_dxf_chain() : layer(nullptr), colour(0), flags(0) {}

t_dxf_chain::~t_dxf_chain()
{
    delete[] layer;
    vertices.clear();
}

void delete_dxf_chain_with_vertices(t_dxf_chain* chain)
{
    if (chain == nullptr)
        return;
    // Counted, not walked to a null next: the list may be closed into a ring.
    t_dlist_node* node = chain->vertices.head;
    for (int32_t i = 0; i < chain->vertices.count && node != nullptr; ++i, node = node->next)
        delete static_cast<t_dxf_vertex*>(node->item);
    delete chain;
}
