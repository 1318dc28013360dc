#ifndef ZARN_DXF_DXF_REPEATED_EDGES_H
#define ZARN_DXF_DXF_REPEATED_EDGES_H

#include "geometry/point.h"
#include "dxf/dxf_near_index.h"

#include <cstdint>
#include <vector>

// One edge of a piece of a drawing (a LINE, an ARC, a polyline's segment or
// bulge) as the repeat test compares it: straight between from and to, or an
// arc turning counter-clockwise from from to to about centre. Drawing units.
struct t_dxf_edge
{
    t_point from;
    t_point to;
    uint8_t is_arc;
    t_point centre;
    double radius;
};

// What the groups of t_dxf_repeated_edges say of an edge outside them.
constexpr int32_t k_edge_alone = -1;     // no other edge repeats it
constexpr int32_t k_edge_too_short = -2; // its ends lie within the linking distance: it repeats nothing
                                         // and nothing repeats it

// Which edges of one import repeat each other: straight edges whose ends lie
// within the linking distance of each other's, in either order; arcs whose
// ends, taken counter-clockwise, lie within it in the same order (so they
// bend to the same side), whose centres lie within it and whose radii differ
// by no more. Only edges of one layer repeat each other unless layers mix.
// Edges that repeat each other, directly or through others, form a group;
// an edge is compared with the first few edges of each group near it (four),
// which every copy of an edge drawn over and over repeats alike.
//
// Edges are numbered from 0 in the order added; all are added, then groups
// are formed once and numbered from 0 in the order of their first edges.
// A linking distance that is not a finite number of 0 or more makes every
// edge alone. The layer names given to add must live until finish. One
// import on one thread. Not copyable.
class t_dxf_repeated_edges
{
  public:
    t_dxf_repeated_edges(double linking_distance, uint32_t allow_mix_layers);
    t_dxf_repeated_edges(const t_dxf_repeated_edges&) = delete;
    t_dxf_repeated_edges& operator=(const t_dxf_repeated_edges&) = delete;

    // The edge's number; only before finish.
    int32_t add(const t_dxf_edge& edge, const char* layer);
    void finish();
    int32_t edge_count() const { return static_cast<int32_t>(group.size()); }
    // After finish: the edge's group, k_edge_alone or k_edge_too_short.
    int32_t group_of(int32_t edge) const { return group[static_cast<size_t>(edge)]; }
    int32_t group_count() const { return groups; }

  private:
    bool repeats(const t_dxf_edge& a, const t_dxf_edge& b) const;
    bool within(const t_point& a, const t_point& b) const;
    int32_t root(int32_t edge);

    double distance;
    bool active; // false: every edge is alone
    bool layers_mix;
    // The first few edges of every group, by their ends (straight) or by
    // their ends and centres (arcs); a later edge is compared with these.
    t_dxf_near_index straight_firsts;
    t_dxf_near_index arc_firsts;
    std::vector<int32_t> compared; // until finish, at each group's top: its edges in the index
    std::vector<t_dxf_edge> edges;
    std::vector<const char*> layers; // until finish
    // Until finish, each edge's parent towards its group's first edge (its
    // own number at the top, k_edge_too_short when it takes no part); then
    // its group.
    std::vector<int32_t> group;
    int32_t groups;
    uint8_t finished;
};

#endif
