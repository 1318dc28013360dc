#ifndef ZARN_PROJECT_TRIM_H
#define ZARN_PROJECT_TRIM_H

#include "geometry/measure.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// The trim margins of a stock sheet or bar: what is cut off each side before
// use, in the sides' order top, left, bottom, right. A plain value; owns
// nothing.
struct t_trim
{
    t_measure top;
    t_measure left;
    t_measure bottom;
    t_measure right;

    // Four zeros.
    t_trim();
    t_trim(const t_measure& top, const t_measure& left, const t_measure& bottom, const t_measure& right);
    // Each text read by t_measure::parse; a text that does not parse keeps
    // what the parser left.
    t_trim(const char* top, const char* left, const char* bottom, const char* right);
    t_trim(const t_trim& other);
    t_trim& operator=(const t_trim& other);
    ~t_trim();

    void set_all(const t_measure& value);
    void swap(t_trim& other);

    // All four sides equal within 1e-6, and its negation.
    bool equals(const t_trim& other) const;
    bool differs(const t_trim& other) const;
    // All four values exactly 0.
    bool is_empty() const;

    // Children "top_thick", "left_thick", "bottom_thick", "right_thick" below
    // node. The reader parses each child present and gives 0 for a missing one;
    // it answers 0 when no finite number starts a child present
    // (t_measure::parse_stored).
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);
    // The trims of a record element (a stock row, a used sheet): its "trim"
    // child when present, else the older elements "trim_top", "trim_left",
    // "trim_bottom" and "trim_right" of the record itself, each 0 when missing.
    // False when no finite number starts a trim present.
    bool read_xml_of_record(pugi::xml_node record);
};

#endif
