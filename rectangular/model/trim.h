#ifndef ZARN_RECTANGULAR_TRIM_H
#define ZARN_RECTANGULAR_TRIM_H

#include <cstdint>

#include <pugixml.hpp>

// Margins at the four edges of a stock sheet that pieces may not occupy, in
// engine units.
struct TTrim
{
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;

    TTrim() : top(0), left(0), bottom(0), right(0) {}
    explicit TTrim(int32_t value) : top(value), left(value), bottom(value), right(value) {}
    TTrim(int32_t top_, int32_t left_, int32_t bottom_, int32_t right_)
        : top(top_), left(left_), bottom(bottom_), right(right_)
    {
    }

    bool operator==(const TTrim& other) const
    {
        return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
    }
    bool operator!=(const TTrim& other) const { return !(*this == other); }

    // Children "top_thick", "left_thick", "bottom_thick", "right_thick"; true.
    bool WriteXml(pugi::xml_node element) const;
    // The same four children, 0 when missing; true.
    bool ReadXml(pugi::xml_node element);
};

#endif
