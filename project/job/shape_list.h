#ifndef ZARN_PROJECT_SHAPE_LIST_H
#define ZARN_PROJECT_SHAPE_LIST_H

#include "geometry/bounding_box.h"
#include "geometry/list.h"
#include "geometry/point.h"

#include <cstdint>
#include <cstdio>

struct t_shape;
struct t_shape_list_entry;
struct t_shape_ref;
struct t_shape_with_holes;

// The shape editor's loose outlines. entries owns every t_shape_list_entry
// (and through it its outline); selection is owned, its items point into
// entries; highlighted points into entries or is null. box is derived and only
// update_bounding_box recomputes it. Coordinates in drawing units. Main thread
// only.
struct t_shape_list
{
    t_list entries;
    t_list* selection;
    t_shape_list_entry* highlighted;
    t_bounding_box box;

    // No entries, an empty selection, highlighted null, the empty box.
    t_shape_list();
    t_shape_list(const t_shape_list&) = delete;
    // Copies of the other's entries that are not hidden, in order; empty
    // selection, highlighted null, the other's box as it is.
    t_shape_list& operator=(const t_shape_list& other);
    // The same list as the copy above, made of other's own entries instead of
    // copies: hidden ones are deleted, the rest move over in order; other is
    // left without entries, selection or highlighted entry, its box as it was.
    void take_from(t_shape_list& other);
    ~t_shape_list();

    // Deletes every entry with its outline, empties the selection,
    // highlighted null; the box stays.
    void clear();
    // Clears, then one entry for a copy of the main outline and one per hole,
    // in hole order. Returns 1; a reference without shape leaves the list empty.
    int32_t assign_shape_with_holes(const t_shape_ref& reference);

    // Box of every outline, hidden ones included; length and width 0 and both
    // corners at the origin for an empty list.
    void update_bounding_box();
    // The first entry, hidden ones skipped, whose outline passes within
    // distance of p (arc edges measured with arc_tolerance); null when none.
    t_shape_list_entry* find_near_point(const t_point& p, double distance, double arc_tolerance) const;

    // The selection node holding entry, null when it is not selected.
    t_list_node* find_selected(const t_shape_list_entry* entry) const;
    // The same, and *previous := the node before it (null for the first).
    t_list_node* find_selected_with_previous(const t_shape_list_entry* entry, t_list_node** previous) const;
    // Unselects a selected entry, selects any other; null does nothing.
    void toggle_selection(t_shape_list_entry* entry);
    void clear_selection();
    // Deletes the selected entries with their outlines, keeping the others'
    // order; empties the selection and sets highlighted to null.
    void delete_selected();
    void translate_selected(double dx, double dy);

    // Only on a non-empty list: every polygon outline of at least 2 vertices
    // made counter-clockwise; every polygon's arcs refreshed from its vertices.
    void make_counter_clockwise(double tolerance);
    void update_arcs(double tolerance);

    // Text form: a line with the number of entries that are not hidden, then
    // every entry's outline, hidden ones included.
    void write_text(FILE* out) const;
    // Clears, reads a count and then per entry one further number (unused),
    // appending an entry with an empty outline for each; it reads no geometry.
    // Stops at the first number that is not there; false then.
    bool read_text(FILE* in);
};

// The outline that becomes the main outline of the shape made from entries:
// the one with the largest box area (length x width, strictly larger than the
// best so far, starting from 0, so the first of equal areas wins and empty
// boxes never do), hidden entries included. Every outline's box is recomputed
// on the way. Null when no outline has an area.
t_shape* largest_outline(const t_list& entries);

// Makes one shape from loose outlines: the largest outline (largest_outline)
// becomes the main outline, copies of all the others, hidden ones too, become
// its holes in list order. *out receives a new shape, which the caller owns,
// and is left as it was for an empty list or when no outline has an area.
// Entries without an outline are skipped. Returns 1.
int32_t make_shape_with_holes(const t_list& entries, t_shape_with_holes** out);

#endif
