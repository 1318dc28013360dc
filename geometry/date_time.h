#ifndef ZARN_GEOMETRY_DATE_TIME_H
#define ZARN_GEOMETRY_DATE_TIME_H

#include <cstdint>
#include <ctime>

#include <pugixml.hpp>

// A local time as the C library breaks it down, stored without adjustment:
// years since 1900, months 0 .. 11.
struct t_date_time
{
    int32_t year;
    int32_t mon;
    int32_t mday;
    int32_t hour;
    int32_t min;
    int32_t sec;
    int32_t isdst;

    // The current local time.
    t_date_time();
    ~t_date_time();

    // Sets the fields to the current local time and returns it broken down.
    struct tm fill();
    // Copies the fields of a broken-down time.
    void set(const struct tm& time);
    // All seven fields 0.
    void clear();

    // Appends the children "year", "mon", "mday", "hour", "min", "sec" and
    // "isdst" to element, each with its value as "%d".
    void write_xml(pugi::xml_node element) const;
    // Reads the seven children; a missing child gives 0. Always true.
    bool read_xml(pugi::xml_node element);

    // The seven fields as "%d", each followed by '-' (e.g. "124-2-7-14-5-9-0-").
    // The caller owns the text and frees it with delete[].
    char* to_dash_text() const;
    // Reads a dash text back; false as soon as a piece lacks its '-' (the fields
    // read so far stay). isdst becomes 1 once the year is read and at the end
    // takes the seventh piece when it ends in '-', else 0.
    bool from_dash_text(const char* text);
};

#endif
