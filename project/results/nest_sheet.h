#ifndef ZARN_PROJECT_NEST_SHEET_H
#define ZARN_PROJECT_NEST_SHEET_H

#include "geometry/item_shape.h"
#include "geometry/shape.h"
#include "geometry/string_type.h"
#include "project/results/nest_part.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

struct t_stock_item;
struct t_stock_list;
struct t_technical_parameters;

// One distinct layout of the true-shape phase, standing for quantity equal
// sheets: the sheet's outline and holes and the parts placed on it, in
// drawing units. Owns pieces (one new[] block of num_pieces records) and
// holes (num_holes records), each null exactly when its count is 0, and
// main_shape's geometry. Not copyable. index points into the controller's
// stock list (-1 none); get_stock_item checks it.
struct t_nest_sheet
{
    double area_covered; // placed area / sheet area, 0 to 1, as the engine reports it
    t_nest_part* pieces;
    int32_t num_pieces;
    int32_t quantity; // 1 when made; +1 for every equal layout merged into it
    uint8_t accepted; // while set the view allows no hand editing; not stored
    t_shape main_shape;
    t_item_shape* holes;
    int32_t num_holes;
    t_string material;
    t_string label;
    double trim;
    int32_t index;
    double solution_cost; // the engine reports no cost: 0 unless set by hand
    int32_t priority;

    // No parts or holes, an empty outline, numbers 0, empty texts, index -1.
    t_nest_sheet();
    t_nest_sheet(const t_nest_sheet&) = delete;
    t_nest_sheet& operator=(const t_nest_sheet&) = delete;
    ~t_nest_sheet();

    // A new array of num_pieces default parts in place of the old one (freed;
    // none, and num_pieces 0, for a count below 1), and quantity 1: the
    // layout of one sheet whose parts the caller fills in.
    void allocate_pieces();

    // Sheet outlines equal within tol, as many holes and parts, material and
    // label equal without regard to case, trim and solution_cost within tol,
    // priority equal, holes and parts equal one by one in order.
    // area_covered, quantity and index are not compared.
    bool equals(const t_nest_sheet& other, double tol) const;

    // For every part, the number of other parts with a hole whose box holds
    // the part's outline box (within tol); a part counts each other part
    // once, however many of its holes hold it. Uses the stored boxes.
    void count_parts_in_holes(double tol);

    // The share of the sheet that part covers, as the nesting run counts it
    // into area_covered: the part's outline area less its holes' over the
    // sheet's outline area less its holes'. 0 for a sheet without area.
    double covered_share(const t_nest_part& part) const;

    // The stock item at index copied into out; false, and out untouched,
    // when index lies outside the list.
    bool get_stock_item(const t_stock_list& stock, t_stock_item& out) const;

    // Children "main_shape", "holes", "trim", "num_pieces", "pieces" (one
    // "piece" each), "area_covered", "quantity", "material", "label",
    // "priority", "solution_cost", "index". The reader keeps the outline when
    // "main_shape" is missing, sizes the parts by the elements present (the
    // stored count is never read), keeps material and label when missing and
    // reads a missing quantity as 0 and a missing index as -1. accepted is
    // left alone. Each returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);
};

// Whether some hole of holder has a box that holds box (within tol): how a
// part, or an island of one, counts as lying in holder's hole.
bool lies_in_a_hole_of(const t_bounding_box& box, const t_nest_part& holder, double tol);

// The nesting counts of sheet as a run leaves them: count_parts_in_holes
// with the nesting precision of parameters. Every count after the run (a
// project read, a part moved, removed or placed by its properties) is made
// here, so that the parts nested in holes stay the same ones.
void recount_parts_in_holes(t_nest_sheet& sheet, const t_technical_parameters& parameters);

#endif
