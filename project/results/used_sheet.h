#ifndef ZARN_PROJECT_USED_SHEET_H
#define ZARN_PROJECT_USED_SHEET_H

#include "geometry/measure.h"
#include "geometry/string_type.h"
#include "project/results/measure_point.h"
#include "project/job/trim.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

struct t_stock_item;

// The stock sheet a rectangular layout is cut from: its full size (the trims
// included), the corners of the area the layout covers, and what the layout
// keeps of the stock item. Owns its two strings; copies are deep (member by
// member). stock_index points into the controller's stock list of the run
// that made the layout; files do not hold it, so a layout read from a file
// has -1 and callers check it before indexing.
struct t_used_sheet
{
    t_measure length; // along x
    t_measure width;  // along y
    t_measure_point usable_top;
    t_measure_point usable_bottom;
    double sheet_price;
    int8_t grain; // -1 none
    t_trim trim;
    int32_t priority;
    t_string label;
    t_string material;
    int32_t stock_index; // -1 none
    int32_t id;          // -1 none

    // Sizes 0, corners (0, 0), price 0, grain -1, trims 0, priority 0, empty
    // texts, stock_index and id -1.
    t_used_sheet();
    t_used_sheet(const t_used_sheet& other) = default;
    t_used_sheet& operator=(const t_used_sheet& other) = default;
    ~t_used_sheet();

    // Sizes and price within tol, material and label equal without regard to
    // case, trims equal (within 1e-6), priority and grain equal.
    bool equals(const t_used_sheet& other, double tol) const;

    // The stock item the sheet stands for: sizes, grain, label, id, material,
    // price, trim and priority from the sheet; row_index -1, quantity 1,
    // use_it 1, a sheet item. The other fields of out stay as they were.
    void to_stock_item(t_stock_item& out) const;

    // Children "length", "width", "trim", "grain", "material", "label",
    // "priority", "id", "sheet_price". The reader takes the usable area as
    // the whole sheet, reads the trims also from the older elements, keeps
    // label and material when missing, and gives grain -1 for a missing or
    // empty element. Each returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);
};

#endif
