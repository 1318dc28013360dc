/*
 * Writes and reads the outlines of a layout's holes together with their count. The reader frees
 * the old block first and then returns early when nothing is to be read, so holes and count must
 * be valid on entry and are null and 0 on those exits.
 */
#include "project/results/hole_outlines_xml.h"

#include "geometry/item_shape.h"
#include "geometry/xml_text.h"
#include "project/results/child_records_xml.h"

#include <pugixml.hpp>

void write_hole_outlines(pugi::xml_node holes_node, const t_item_shape* holes, int32_t count)
{
    append_int_child(holes_node, "count", count);
    for (int32_t i = 0; i < count; ++i)
        holes[i].shape.write_xml(holes_node.append_child("hole"));
}

void read_hole_outlines(pugi::xml_node holes_node, t_item_shape*& holes, int32_t& count)
{
    delete[] holes;
    holes = nullptr;
    count = 0;
    const pugi::xml_node count_node = holes_node.child("count");
    if (!count_node)
        return;
    // The stored count sizes an allocation: a file must not choose it beyond
    // the holes it actually holds.
    const int32_t stored = text_to_int(count_node.child_value());
    const int32_t present = count_children(holes_node, "hole");
    // The smaller number wins: stored 5 with 3 present reads 3, stored 2 with 3 present reads 2,
    // and stored -1 reads none.
    const int32_t n = stored < present ? stored : present;
    if (n < 1)
        return;
    holes = new t_item_shape[n];
    count = n;
    pugi::xml_node hole = holes_node.child("hole");
    for (int32_t i = 0; i < n; ++i, hole = hole.next_sibling("hole"))
        holes[i].shape.read_xml(hole);
}
