#ifndef ZARN_PROJECT_BAR_PIECE_H
#define ZARN_PROJECT_BAR_PIECE_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

struct t_part;

// One piece cut from a bar: the part's length and end angles as entered
// (original_a1, original_a2, degrees, 90 a square cut), the angles as the
// piece lies on the bar after the engine's turns about x, y and z, and where
// it starts along the bar. Owns its strings; copies are deep (member by
// member). row_index is not stored in files.
struct t_bar_piece
{
    t_measure length;
    t_string label;
    double original_a1;
    double original_a2;
    double a1;
    double a2;
    uint8_t rotated_ox;
    uint8_t rotated_oy;
    uint8_t rotated_oz;
    t_string customer;
    int32_t priority;  // stored; the bar phase leaves it 0
    int32_t row_index; // the part's index in the controller's parts list; -1 none
    int32_t id;        // the part's id; -1 none
    int32_t color;     // 0x00BBGGRR
    t_measure start_x;

    // Length 0, empty texts, four square angles, no turns, priority 0,
    // row_index and id -1, white, start_x 0.
    t_bar_piece();
    t_bar_piece(const t_bar_piece& other) = default;
    t_bar_piece& operator=(const t_bar_piece& other) = default;
    ~t_bar_piece();
    // Exchanges every field with other's, the texts' buffers included:
    // nothing is copied or allocated.
    void swap(t_bar_piece& other);

    // Lengths equal (within 1e-6), label and customer equal without regard to
    // case, a1 and a2 within 1e-6, the three turns and the colour equal.
    bool equals(const t_bar_piece& other) const;
    // True when the piece was cut from part: lengths equal, label and
    // customer equal without regard to case, the entered angles within 1e-6
    // of the part's, colours equal.
    bool matches_part(const t_part& part) const;
    // The bar part the piece was cut from, one of it: length, label,
    // customer and row_index from the piece, width 0, the entered angles,
    // used, a bar item. Fields of out not named here stay as they were.
    void to_part(t_part& out) const;

    // Children "length", "a1", "original_a1", "a2", "original_a2",
    // "rotated_ox", "rotated_oy", "rotated_oz", "priority", "label",
    // "customer", "color", "id", "start_x". Missing angles read 90, a missing
    // colour white, a missing id -1, missing texts keep the field, the turns
    // the digit of their first character. Each returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);
};

#endif
