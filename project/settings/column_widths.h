#ifndef ZARN_PROJECT_COLUMN_WIDTHS_H
#define ZARN_PROJECT_COLUMN_WIDTHS_H

#include <cstdint>

namespace pugi
{
class xml_node;
}

// The pixel widths of a grid's columns: widths[0] is the row-label width,
// widths[c + 1] that of column c. count says how many widths are in use
// (0 to N); readers take only that many. A plain value.
template <int32_t N> struct t_column_widths
{
    static constexpr int32_t capacity = N;
    int32_t widths[N];
    int32_t count;

    t_column_widths() : widths(), count(0) {}
};

// XML form of a width list: one child "w<k>" per width in use, without the
// count. The helpers take the list's array, count and capacity, so that one
// pair serves every capacity; a count outside [0, capacity] is taken as the
// nearest end.
void write_column_widths(pugi::xml_node node, const int32_t* widths, int32_t count, int32_t capacity);
// Width k (k below the count) becomes the child "w<k>" when that child is
// present; the count never changes.
void read_column_widths(pugi::xml_node node, int32_t* widths, int32_t count, int32_t capacity);

#endif
