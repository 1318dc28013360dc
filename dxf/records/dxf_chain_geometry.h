#ifndef ZARN_DXF_RECORDS_DXF_CHAIN_GEOMETRY_H
#define ZARN_DXF_RECORDS_DXF_CHAIN_GEOMETRY_H

struct t_dxf_chain;
struct t_polygon;

// The box of a closed chain: starts at +1.7e308 for the minimums and -1.7e308
// for the maximums (what an empty chain gives) and is widened by every vertex
// and by the box of every arc edge, which runs to the next vertex cyclically.
void chain_bounding_box(const t_dxf_chain& chain, double& min_x, double& min_y, double& max_x, double& max_y);

// Replaces the polygon's contour by the chain's: one vertex (user value 0) and
// one edge per chain vertex, an arc vertex giving an arc edge to the next
// vertex (cyclically) with its centre, radius, angles, sweep and direction.
// Area, perimeter and box are left to be computed on request.
void chain_to_polygon(t_polygon& polygon, const t_dxf_chain& chain);

#endif
