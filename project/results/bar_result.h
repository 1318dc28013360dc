#ifndef ZARN_PROJECT_BAR_RESULT_H
#define ZARN_PROJECT_BAR_RESULT_H

#include "geometry/measure.h"
#include "geometry/string_type.h"
#include "project/results/bar_piece.h"
#include "project/job/trim.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

struct t_stock_item;

// One distinct cutting pattern of the bar phase, standing for quantity equal
// bars. Owns pieces (one new[] block of num_pieces records, null exactly when
// num_pieces is 0) and its strings; copies are deep. length is the stock
// bar's length with its trims. stock_index and bar_number belong to the run
// that made the bar and are not stored: a bar read from a file has -1 in
// both, and callers check stock_index before indexing.
struct t_bar_result
{
    t_measure utilized_length; // the sum of the pieces' lengths
    t_measure waste;           // the leftover as the engine reports it
    t_bar_piece* pieces;
    int32_t num_pieces;
    t_measure garbage_waste; // the waste when below the minimal useful size, else 0
    int32_t quantity;        // 1 when made; +1 for every equal bar merged into it
    uint8_t accepted;        // 1 while accepted into the stock; not stored
    t_measure length;
    t_measure width;
    t_string material;
    double solution_cost; // the cost of one such bar
    double bar_price;
    t_string label;
    int32_t priority;
    int32_t stock_index; // -1 none
    int32_t id;          // the stock item's id; -1 none
    t_trim trim;         // the bar phase fills left and right
    int32_t bar_number;  // the engine's number of the bar; -1 none

    // No pieces, measures, counts, prices and priority 0, empty texts,
    // stock_index, id and bar_number -1, trims 0.
    t_bar_result();
    t_bar_result(const t_bar_result& other);
    // Deep; assigning a bar to itself does nothing.
    t_bar_result& operator=(const t_bar_result& other);
    ~t_bar_result();

    // The same pattern, all within 1e-6: material and label equal without
    // regard to case; length, width, utilized_length and bar_price; as many
    // pieces; the trims; then piece i of each, by position: length, label and
    // customer (case ignored), a1, a2 and row_index. The waste is not compared.
    bool equals(const t_bar_result& other) const;

    // The stock item the bar stands for: length, width, label, material,
    // price, trim, priority and id from the bar, row_index its stock_index,
    // quantity 1, grain 0, used, kind 2. The other fields of out stay.
    void to_stock_item(t_stock_item& out) const;

    // The pattern as one line: each piece's length, or with with_labels and
    // a label "(length label)", joined by "+". Without group, pieces with a
    // mitred end are left out; with group, a run of k >= 2 equal neighbours
    // is written once as "k x term". Empty when no piece gives a term.
    void pattern_text(t_string& out, uint8_t group, uint8_t with_labels) const;

    // Children "length", "width", "num_pieces", "pieces" (one "piece" each),
    // "utilized_length", "quantity", "material", "label", "priority",
    // "waste", "garbage_waste", "bar_price", "solution_cost", "id", "trim".
    // The reader sizes the pieces by the elements present (the stored count
    // is never read), keeps material and label when missing, reads a missing
    // quantity as 0 and, without "trim", the older "trim_left" and
    // "trim_right" (top and bottom stay). accepted is left alone. Each
    // returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);
};

#endif
