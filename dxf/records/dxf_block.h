#ifndef ZARN_DXF_RECORDS_DXF_BLOCK_H
#define ZARN_DXF_RECORDS_DXF_BLOCK_H

#include "geometry/list.h"
#include "dxf/records/dxf_left_out.h"
#include "dxf/records/dxf_left_out_ends.h"

// The content of one BLOCK definition of a DXF file being read. Owns its name
// (new[], null until set), the five lists and every record in them, and the
// vertices of every chain. clear releases all of it and leaves the five list
// pointers null; the destructor clears. Made with new, destroyed with delete.
struct t_dxf_block
{
    char* name;
    // The base point (group 10): the point of the block that an insert puts
    // on its insertion point. Z is kept, not used.
    double base_x;
    double base_y;
    double base_z;
    t_list* lines;   // of t_dxf_line
    t_list* arcs;    // of t_dxf_arc
    t_list* circles; // of t_dxf_circle
    t_list* chains;  // of t_dxf_chain
    // of t_dxf_insert, in file order: the blocks this one places wherever it
    // is placed itself
    t_list* inserts;
    // What the definition holds that the import does not read; each insert
    // of the block leaves it out once more.
    t_dxf_left_out left_out;
    // Where those of them that could be a piece of an outline end, in the
    // block's coordinates.
    t_dxf_left_out_ends left_out_ends;

    // Name null, base point 0, five new empty lists, nothing left out.
    t_dxf_block();
    t_dxf_block(const t_dxf_block&) = delete;
    t_dxf_block& operator=(const t_dxf_block&) = delete;
    ~t_dxf_block();

    // Frees the name; deletes every line, arc, circle, chain (each chain's
    // vertices first) and insert, and the five lists, which become null.
    void clear();
};

#endif
