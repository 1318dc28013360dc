#ifndef ZARN_GEOMETRY_HOLE_NESTING_H
#define ZARN_GEOMETRY_HOLE_NESTING_H

#include <cstdint>

struct t_item_shape;

// The tolerance with which records that carry no precision of their own (the
// pieces of saved results, their drawings) are read for how their holes lie.
constexpr double k_hole_nesting_tolerance = 1e-6;

// How the holes of one part lie in each other. A part is cut as drawn, each
// outline taken the even-odd way: a hole that lies inside another hole is
// material again (an island, as a disc left standing in a plate's cut-out),
// a hole inside that island is a hole again, and so on. Holes that cross each
// other have no such reading; the nesting engine leaves such a part out, and
// here they count as lying apart.

// parents[j] := the hole that directly holds hole j (the smallest of those
// that hold it), -1 for a hole that lies in the part's outline alone. Hole i
// holds hole j when j's box lies within i's box, i encloses more area than j,
// and the first point of j (its vertices, the middles of its edges and of
// the chords its arcs are cut into) that lies off i's edge by more than tol
// and the chords' own error lies inside i. A hole without outline holds
// nothing and lies in the outline. Arcs are read from their centre,
// direction and end vertices only. The holes are swept by their boxes, so a
// part's holes cost about their number times the holes beside each.
// Returns whether some hole holds another; parents has count entries.
bool find_hole_parents(const t_item_shape* holes, int32_t count, double tol, int32_t* parents);

// How deep hole j lies: 1 in the outline alone, 2 inside another hole (an
// island, material), 3 inside an island, ... parents as find_hole_parents
// gives them; a chain of parents is never longer than count.
int32_t hole_depth(const int32_t* parents, int32_t count, int32_t j);

// Whether hole j is material (an island): it lies at an even depth.
bool is_island(const int32_t* parents, int32_t count, int32_t j);

// Whether hole a lies (at any depth) inside hole b.
bool lies_inside_hole(const int32_t* parents, int32_t count, int32_t a, int32_t b);

#endif
