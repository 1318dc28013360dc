#ifndef ZARN_PROJECT_HOLE_OUTLINES_XML_H
#define ZARN_PROJECT_HOLE_OUTLINES_XML_H

#include <cstdint>

namespace pugi
{
class xml_node;
}

struct t_item_shape;

// The "holes" element of a true-shape layout and of its placed parts: a
// "count" child, then one "hole" child per hole holding its outline. Only
// the outline is stored; a hole's other values keep their defaults.

void write_hole_outlines(pugi::xml_node holes_node, const t_item_shape* holes, int32_t count);
// Frees holes, then reads "count" holes into a new[] block (null and 0 for
// none). The stored count decides how many are read but never exceeds the
// "hole" children present: a negative count reads none, a larger one the
// children there are; a missing holes element or count reads none.
void read_hole_outlines(pugi::xml_node holes_node, t_item_shape*& holes, int32_t& count);

#endif
