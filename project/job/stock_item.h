#ifndef ZARN_PROJECT_STOCK_ITEM_H
#define ZARN_PROJECT_STOCK_ITEM_H

#include "geometry/measure.h"
#include "geometry/string_type.h"
#include "project/job/shape_ref.h"
#include "project/job/trim.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// One line of the inventory: a sheet or a bar, how many, of which material, at
// what price and priority, with its trims and, for a shaped sheet, its
// outline. Owns its strings and its shape (through shape); copies are deep.
// With a shape, length and width are the main outline's box after reading.
// kind and the two format bytes are in no file form.
// The tolerance within which a stock item's reals compare equal (same_except_quantity).
constexpr double k_stock_tolerance = 1e-6;

struct t_stock_item
{
    uint8_t kind; // k_item_bar or k_item_sheet
    t_measure length;
    t_measure width;
    int32_t quantity;
    int8_t grain; // -1 none
    t_string label;
    int32_t id;
    int32_t row_index; // position in its list or grid; -1 none
    t_string material; // compared without regard to case
    double price;      // of one piece
    t_trim trim;
    int32_t priority;
    uint8_t use_it;        // 0: left out of optimisation
    t_shape_ref shape;     // none for rectangles and bars
    uint8_t length_format; // 0: bar results write the bar's length as a fraction
    uint8_t width_format;

    // A sheet, quantity 1, grain -1, id and row_index -1, use_it 1, formats 2;
    // everything else empty or 0.
    t_stock_item();
    t_stock_item(const t_stock_item& other);
    t_stock_item& operator=(const t_stock_item& other);
    ~t_stock_item();

    // Exchanges every field with other, owned buffers included; nothing is copied.
    void swap(t_stock_item& other);

    // Equal in everything but quantity, id and row_index: sizes, grain,
    // use_it, material and label (case ignored), price within 1e-6, trims,
    // priority, kind, shape and the format bytes.
    bool same_except_quantity(const t_stock_item& other) const;

    // A bar, or without shape a length or width of exactly 0.
    bool is_linear() const;
    // Not a bar; without shape both sizes above 0, with one a plain
    // rectangular outline without holes.
    bool is_rectangular() const;
    // Has a shape and is neither linear nor rectangular.
    bool is_true_shape() const;
    bool is_two_dimensional() const;
    // The item takes part in a run: use_it set and at least one piece; a
    // quantity of 0 or less leaves it out as if use_it were off.
    bool takes_part() const;

    // Rounds the first of length, width (down) and the four trims (up) that is
    // off the denominator n; true when one changed.
    bool round_to_denominator(int32_t n);

    // The children of a "row" element: the full form the program saves and
    // the older rectangular and linear forms; read_xml reads any of them into
    // a freshly constructed item. Each returns 1; read_xml returns a
    // t_row_read (row_read.h): 1 for a row read, another code for a row not to
    // be used because a length, width or trim in it is not a valid number.
    int32_t write_xml(pugi::xml_node row) const;
    int32_t write_xml_rectangular(pugi::xml_node row) const;
    int32_t write_xml_linear(pugi::xml_node row) const;
    int32_t read_xml(pugi::xml_node row);
};

#endif
