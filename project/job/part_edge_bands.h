#ifndef ZARN_PROJECT_PART_EDGE_BANDS_H
#define ZARN_PROJECT_PART_EDGE_BANDS_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// The edge band on each side of a part (top, left, bottom, right): a band name
// (empty for none) and its thickness. A turn moves each name together with its
// thickness. rotated says that the sides were turned for a piece placed a
// quarter turn round; it is never stored. Owns its four name strings; copies
// are deep.
struct t_part_edge_bands
{
    t_string top_name;
    t_string left_name;
    t_string bottom_name;
    t_string right_name;
    t_measure top_thick;
    t_measure left_thick;
    t_measure bottom_thick;
    t_measure right_thick;
    uint8_t rotated;

    // Empty names, zero thicknesses, not rotated.
    t_part_edge_bands();
    // The names in the order top, left, bottom, right; zero thicknesses.
    t_part_edge_bands(const char* top, const char* left, const char* bottom, const char* right);
    t_part_edge_bands(const t_part_edge_bands& other);
    // With rotated set, other's sides with the forward turn; else a plain
    // copy. rotated := the argument.
    t_part_edge_bands(const t_part_edge_bands& other, uint8_t rotated);
    t_part_edge_bands& operator=(const t_part_edge_bands& other);
    ~t_part_edge_bands();

    // Only when flag differs from rotated: set turns forward, clear turns
    // backward; rotated := flag. Calling it twice with the same flag turns once.
    void set_rotated(uint8_t flag);
    // Set: turns backward and rotated := 1; clear: only rotated := 0.
    void turn_back(uint8_t flag);
    void swap(t_part_edge_bands& other);

    // The four names equal without regard to case; thicknesses and rotated are
    // not compared. differs is its negation.
    bool equals(const t_part_edge_bands& other) const;
    bool differs(const t_part_edge_bands& other) const;
    // All four names empty.
    bool is_empty() const;
    // top, separator, left, separator, bottom, separator, right.
    t_string describe(char separator) const;

    // Children "top_name", "top_thick", "left_name", ... "right_thick". The
    // reader takes a name only from a child present (keeps it otherwise),
    // parses each thickness present and gives 0 for a missing one; rotated
    // stays.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);

  private:
    void turn_forward();
    void turn_backward();
};

#endif
