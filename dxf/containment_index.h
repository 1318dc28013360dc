#ifndef ZARN_DXF_CONTAINMENT_INDEX_H
#define ZARN_DXF_CONTAINMENT_INDEX_H

#include "geometry/bounding_box.h"
#include "dxf/contour_containment.h"
#include "dxf/outer_tree.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

struct t_dxf_chain;
struct t_dxf_circle;

// The closed contours and circles of one import while they are sorted into
// outer outlines and holes, with what makes the containment tests of
// contour_containment.h cheap on large drawings: every contour split once,
// boxes that rule out a pair before any point test (a contour's vertices, or
// a circle's centre, must lie in the other item's reach), and a grid of cells
// over the drawing listing the items whose reach touches each cell, so that a
// search looks only at the items near the tested one. The cells follow the
// drawing's shape (a long row of items gets a long row of cells) and are no
// smaller than the usual item, so that items in a row or lying on top of each
// other are listed in a cell or two each.
//
// Each cell lists its items by layer, since an item lies only in items of
// its own layer, and then in rising order of a size that an outer item must
// exceed, so that a search starts past every item too small to hold the
// tested one: nothing lies in a contour unless its highest vertex or centre
// is lower than the contour's top (the point test counts no point at the
// height of an edge's higher end); a circle lies only in a larger circle; a
// contour lies in a circle only when the circle is at least half as wide as
// the contour's vertices; and a circle lies in a contour only when the
// contour has a vertex outside the square inscribed in the circle, so
// outlines nested in each other and equal outlines on top of each other are
// not tested against each other. Items of equal kind and numbers (copies
// that blocks pile up) are listed together, and a search passes over the
// copies of an item it does not lie in. A search that has passed over many
// items of one kind that do not hold the tested one (outlines that overlap
// without lying in each other, or rings whose vertices tell little of their
// size) goes on through a tree of the located items of that kind
// (outer_tree.h), which leaves out whole groups of items that cannot hold it
// by their reach, their top or radius, and for circles in circles by how far
// each reaches beyond its centre in x and in y. An item whose numbers are not
// all finite, or a contour without vertices, is tested against every item of
// its layer, as the plain list tests do.
//
// Items are numbered contours first, in list order, then circles. Items are
// taken out of the sort one by one and never come back; each item keeps the
// place where its search for outer items stopped, and every search skips the
// items taken in runs it remembers, so that no search walks the items taken
// before it again and again. Items that lie in nothing still to sort can be
// marked free and then looked up by place as well.
//
// The index points into the contours and circles and owns none; they must
// outlive it and stay unchanged. Drawing units; one import on one thread.
// Not copyable.
class t_containment_index
{
  public:
    t_containment_index(const std::vector<t_dxf_chain*>& contours, const std::vector<t_dxf_circle*>& circles);
    t_containment_index(const t_containment_index&) = delete;
    t_containment_index& operator=(const t_containment_index&) = delete;

    int32_t item_count() const { return static_cast<int32_t>(items.size()); }
    bool is_contour(int32_t item) const { return item < contour_count; }
    const char* layer_of(int32_t item) const;

    // Whether item lies inside outer by the test of their two kinds: a
    // contour in a contour by its vertices, a circle in a contour by its
    // centre clear of the vertices, a contour in a circle by its vertices'
    // distances, a circle in a circle by the centres' distance. Layers are not
    // looked at.
    bool inside(int32_t item, int32_t outer) const;

    bool taken(int32_t item) const { return taken_items[static_cast<size_t>(item)] != 0; }
    // Takes item out of the sort (and out of the free items).
    void take(int32_t item);

    // An item not taken, on item's own layer, that item lies inside; -1 when
    // there is none. Each call goes on where the last one for item stopped:
    // the items passed over are taken or do not hold item, and stay so. So
    // after the item found has been taken, the next call finds another one,
    // or -1 once item lies in nothing still to sort.
    int32_t next_outer(int32_t item);

    // Marks item, not taken, as free: looked up by free_inside until taken.
    void set_free(int32_t item);
    // The free items that may lie inside outer (the others do not), outer
    // itself left out, in rising number.
    void free_inside(int32_t outer, std::vector<int32_t>& out);

    // The distance by which the containment tests may be off through rounding
    // at coordinates of that size, with the slack of their own tolerances.
    static double rounding_slack(double size);

    // The work of the searches so far: every listed item a search looked
    // at, and every run of taken items it skipped.
    int64_t looked_at() const { return looked; }

  private:
    struct t_item
    {
        const t_dxf_chain* contour;
        const t_dxf_circle* circle;
        std::unique_ptr<t_split_contour> split; // contours only
        // What must lie in another item's reach for this one to be inside it:
        // the contour's vertex box, the circle's centre.
        t_bounding_box probe;
        // No point outside it is inside this item, slack included.
        t_bounding_box reach;
        // No point at this height or above is inside this item: a contour's
        // highest cut point, +infinity for a circle.
        double top;
        // Items of one layer share it, from 0 up in the order of first use.
        int32_t layer;
        // Items of the same kind and the same numbers share it: the same
        // item lies in each of them, or in none.
        int32_t shape;
        uint8_t located; // probe and reach finite and not empty: the boxes and the grid apply
        uint8_t free;
    };

    // Items in cells, each cell's by layer and in each layer from the lowest
    // key up (equal keys by shape, and equal shapes from the highest number
    // down, so that of equal outer items a search finds first the one the
    // sort takes last). Cell c lists items from starts[c] up to
    // starts[c + 1]. skip[k] > k says that the items listed from k up to
    // skip[k] are all taken; skip[k] == k says nothing. Items from k up to
    // other_shape[k] share their shape.
    struct t_listing
    {
        std::vector<size_t> starts;
        std::vector<int32_t> items;
        std::vector<int32_t> layers;
        std::vector<double> keys;
        std::vector<size_t> skip;
        std::vector<size_t> other_shape;
    };

    // Where an item's search for outer items stands: in which listing of
    // its plan, and the range of that listing's cell still to look at; or in
    // the tree of the listing's kind, at from the place after the member
    // found last. passed counts the items of the kind searched that the
    // listing's walk found not to hold the item.
    struct t_cursor
    {
        size_t at;
        size_t end;
        uint8_t plan;
        uint8_t step;
        uint8_t in_tree;
        uint32_t passed;
    };

    // A free item in the lookup: its cell, contours (kind 0) by their
    // highest vertex, circles (kind 1) by their radius.
    struct t_free_key
    {
        size_t cell;
        uint8_t kind;
        double key;
        int32_t item;
        bool operator<(const t_free_key& other) const;
    };

    // The cells an item's reach touches, clamped to the grid.
    struct t_cell_span
    {
        int64_t first_column;
        int64_t first_row;
        int64_t last_column;
        int64_t last_row;
    };

    // containment_index.cpp: the items and the grid.
    void number_layers();
    void number_shapes();
    void locate_in_grid();
    // The number of columns and rows of the grid over extent, and their sizes,
    // for that many located items (at least one).
    void size_grid(int64_t located);
    // Lists the members in every cell of their span (the one cell when
    // one_cell), by key.
    template <typename F>
    void fill_listing(t_listing& listing, const std::vector<int32_t>& members,
                      const std::vector<t_cell_span>& spans, bool one_cell, const F& key_of);
    // The cells that item's reach touches, clamped to the grid.
    void cells_of(const t_item& item, int64_t& first_column, int64_t& first_row, int64_t& last_column,
                  int64_t& last_row) const;
    // The cell that holds p, clamped to the grid.
    void cell_of(const t_point& p, int64_t& column, int64_t& row) const;
    // The cell that holds item's probe's lowest corner: every item that
    // item may lie in reaches over it.
    size_t probe_cell(int32_t item) const;
    // Whether item lies in other's reach (always when either is not located).
    bool may_lie_in(const t_item& item, const t_item& other) const;

    // containment_index_search.cpp: the searches.
    // Chooses the listings item's search goes through.
    void plan_search(int32_t item, t_cursor& cursor) const;
    // Moves cursor to its plan's next listing; false when there is none.
    bool next_listing(int32_t item, t_cursor& cursor) const;
    // Moves cursor past the listings of the kind it searches.
    bool next_kind(int32_t item, t_cursor& cursor) const;
    // Whether cursor searches circles (else contours).
    bool in_circles(const t_cursor& cursor) const;
    // The contour, or circle, not taken that holds located item, through the
    // tree; -1 when there is none.
    int32_t find_in_contours(int32_t item);
    int32_t find_in_circles(int32_t item);
    // outer_tree_planting.cpp: the trees, planted when a search first needs one.
    void plant_tree(bool circles);
    t_listing& listing_of(const t_cursor& cursor);
    // The first place from at up to end whose item is not taken, end when
    // there is none; remembers the runs of taken items it passed.
    size_t first_not_taken(t_listing& listing, size_t at, size_t end);
    t_free_key free_key(int32_t item) const;

    std::vector<t_item> items;
    // Per item, 1 once taken: apart from the items, as the searches look at
    // it most.
    std::vector<uint8_t> taken_items;
    int32_t contour_count;
    // The grid over the reach of the located items.
    t_bounding_box extent;
    int64_t columns;
    int64_t rows;
    double cell_length;
    double cell_width;
    // The listed contours by their top, and by the four sides of their vertex
    // box, each side's distance outwards (highest vertex, minus the lowest,
    // rightmost, minus the leftmost); the listed circles by their radius.
    t_listing by_top;
    t_listing by_side[4];
    t_listing by_radius;
    // Located items whose reach spans too many cells, and items not located:
    // every search looks at them.
    t_listing everywhere;
    // The located contours and circles, each planted when first needed.
    t_outer_tree contour_tree;
    t_outer_tree circle_tree;
    uint8_t contour_tree_planted;
    uint8_t circle_tree_planted;
    // Every item, for the searches of items not located.
    t_listing every_item;
    std::vector<t_cursor> cursors;
    // The free items by place, and the free items not located.
    std::set<t_free_key> free_items;
    std::vector<int32_t> free_anywhere;
    int64_t looked;
};

#endif
