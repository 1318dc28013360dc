#ifndef ZARN_PROJECT_GRINDING_H
#define ZARN_PROJECT_GRINDING_H

#include "geometry/measure.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// The grinding allowance of a part's four sides (top, left, bottom, right).
// rotated says that the values were turned for a piece placed a quarter turn
// round; it is never stored. A plain value; owns nothing.
struct t_grinding
{
    t_measure top;
    t_measure left;
    t_measure bottom;
    t_measure right;
    uint8_t rotated;

    // Four zeros, not rotated.
    t_grinding();
    t_grinding(const t_measure& top, const t_measure& left, const t_measure& bottom, const t_measure& right);
    // Each text read by t_measure::parse.
    t_grinding(const char* top, const char* left, const char* bottom, const char* right);
    t_grinding(const t_grinding& other);
    // With rotated set, other's values with the forward turn (whatever other's
    // own flag says); else a plain copy. rotated := the argument.
    t_grinding(const t_grinding& other, uint8_t rotated);
    t_grinding& operator=(const t_grinding& other);
    ~t_grinding();

    // With flag set, turns forward, at every call: it does not look at the
    // current flag and never turns back. rotated := flag.
    void set_rotated(uint8_t flag);
    // With flag set, turns backward. rotated := flag.
    void turn_back(uint8_t flag);
    void swap(t_grinding& other);

    // The four values equal within 1e-6 (rotated not compared), and its negation.
    bool equals(const t_grinding& other) const;
    bool differs(const t_grinding& other) const;
    // All four values exactly 0.
    bool is_empty() const;

    // Children "top_thick", "left_thick", "bottom_thick", "right_thick". The
    // reader parses each child present, gives 0 for a missing one and leaves
    // rotated alone; it answers 0 when no finite number starts a child
    // present (t_measure::parse_stored).
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);
};

#endif
