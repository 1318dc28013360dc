#ifndef ZARN_DXF_RECORDS_DXF_CHAIN_H
#define ZARN_DXF_RECORDS_DXF_CHAIN_H

#include "geometry/dlist.h"

#include <cstdint>

// A DXF polyline or linked contour: its t_dxf_vertex records in drawing order
// (the list may be closed into a ring). The chain owns its layer name (new[],
// null until set) and the nodes of its vertex list, but not the vertices: they
// belong to whoever holds the chain, who deletes them with
// delete_dxf_chain_with_vertices. Made with new, destroyed with delete.
struct t_dxf_chain
{
    t_dlist vertices;
    char* layer;
    int32_t colour; // DXF colour number
    int32_t flags;  // polyline flags as read; bit 0 closed; 0 for chains the writer makes

    t_dxf_chain();
    t_dxf_chain(const t_dxf_chain&) = delete;
    t_dxf_chain& operator=(const t_dxf_chain&) = delete;
    // Frees the layer name and the list's nodes; the vertices stay.
    ~t_dxf_chain();

    // Bit 0 of the flags: the last vertex joins the first.
    bool is_closed() const { return (flags & 1) != 0; }
};

// Deletes every vertex of the chain, then the chain. Null does nothing.
void delete_dxf_chain_with_vertices(t_dxf_chain* chain);

#endif
