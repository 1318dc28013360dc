#ifndef ZARN_DXF_CONTAINMENT_INDEX_H
#define ZARN_DXF_CONTAINMENT_INDEX_H

#include "geometry/bounding_box.h"
#include "dxf/contour_containment.h"

#include <cstdint>
#include <memory>
#include <vector>

struct t_dxf_chain;
struct t_dxf_circle;

// The closed contours and circles of one import while they are sorted into
// outer outlines and holes, with what makes the containment tests of
// contour_containment.h cheap on large drawings: every contour split once,
// boxes that rule out a pair before any point test (a contour's vertices, or
// a circle's centre, must lie in the other item's reach), and a grid of cells
// over the drawing listing the items whose reach touches each cell, so that a
// test looks only at the items near the tested one. The cells follow the
// drawing's shape (a long row of items gets a long row of cells) and are no
// smaller than the usual item, so that items in a row or lying on top of each
// other are listed in a cell or two each. A circle lies only in a larger
// circle, so each cell lists its circles from the largest down and a circle's
// tests stop where the circles are no larger than it: equal circles, however
// many lie on top of each other, are never tested against each other. Nothing
// lies in a contour unless its highest vertex or centre is lower than the
// contour's top (the point test counts no point at the height of an edge's
// higher end), so each cell lists its contours from the highest top down,
// and once more by their highest vertex from the lowest up: equal contours
// on top of each other are not tested against each other either. An item
// whose numbers are not all finite, or a contour without vertices, is tested
// against every item, as the plain list tests do.
//
// Items are numbered contours first, in list order, then circles. Each item
// is in one place: still to sort, taken as a hole of the outline being built,
// or done. The index points into the contours and circles and owns none; they
// must outlive it and stay unchanged. Drawing units; one import on one
// thread. Not copyable.
class t_containment_index
{
  public:
    enum t_place : uint8_t
    {
        k_to_sort = 0,
        k_hole = 1,
        k_done = 2
    };

    // Every item starts to be sorted.
    t_containment_index(const std::vector<t_dxf_chain*>& contours, const std::vector<t_dxf_circle*>& circles);
    t_containment_index(const t_containment_index&) = delete;
    t_containment_index& operator=(const t_containment_index&) = delete;

    int32_t item_count() const { return static_cast<int32_t>(items.size()); }
    bool is_contour(int32_t item) const { return item < contour_count; }
    const char* layer_of(int32_t item) const;
    t_place place_of(int32_t item) const { return items[static_cast<size_t>(item)].place; }
    void set_place(int32_t item, t_place place) { items[static_cast<size_t>(item)].place = place; }

    // Whether item lies inside outer by the test of their two kinds: a
    // contour in a contour by its vertices, a circle in a contour by its
    // centre clear of the vertices, a contour in a circle by its vertices'
    // distances, a circle in a circle by the centres' distance. Layers are not
    // looked at.
    bool inside(int32_t item, int32_t outer) const;
    // Whether item lies inside another item of that place on its own layer.
    bool inside_any_on_layer(int32_t item, t_place place) const;
    // The items of that place that may lie inside outer (the others do not),
    // outer itself left out, in rising number.
    void candidates_inside(int32_t outer, t_place place, std::vector<int32_t>& out) const;
    // The work of the two searches above so far: every item a search looked
    // at, once for each time it was reached.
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
        uint8_t located; // probe and reach finite and not empty: the boxes and the grid apply
        t_place place;
    };

    void locate_in_grid();
    // The number of columns and rows of the grid over extent, and their sizes,
    // for that many located items (at least one).
    void size_grid(int64_t located);
    // The cells that item's reach touches, clamped to the grid.
    void cells_of(const t_item& item, int64_t& first_column, int64_t& first_row, int64_t& last_column,
                  int64_t& last_row) const;
    // The cell that holds p, clamped to the grid.
    void cell_of(const t_point& p, int64_t& column, int64_t& row) const;
    // Whether item lies in other's reach (always when either is not located).
    bool may_lie_in(const t_item& item, const t_item& other) const;
    // The size by which a cell orders its items: a circle's radius, +infinity
    // for a contour.
    double listed_radius(int32_t item) const;

    std::vector<t_item> items;
    int32_t contour_count;
    // The grid over the reach of the located items.
    t_bounding_box extent;
    int64_t columns;
    int64_t rows;
    double cell_length;
    double cell_width;
    // The items listed in each cell, row by row: cell c lists cell_items from
    // cell_starts[c] up to cell_starts[c + 1], the contours first from the
    // highest top down, then the circles from the largest radius down (equal
    // ones in rising number). cell_radii holds each listed item's
    // listed_radius, cell_tops its top.
    std::vector<size_t> cell_starts;
    std::vector<int32_t> cell_items;
    std::vector<double> cell_radii;
    std::vector<double> cell_tops;
    // The contours of each cell again, from the lowest highest vertex up
    // (equal ones in rising number): cell c lists low_items from
    // low_starts[c] up to low_starts[c + 1]; low_heights holds each one's
    // highest vertex.
    std::vector<size_t> low_starts;
    std::vector<int32_t> low_items;
    std::vector<double> low_heights;
    // Located items whose reach spans too many cells, and items not located:
    // every search looks at them.
    std::vector<int32_t> everywhere;
    // Marks of one search, so that an item listed in several cells counts once.
    mutable std::vector<uint32_t> seen;
    mutable uint32_t search;
    mutable int64_t looked;
};

#endif
