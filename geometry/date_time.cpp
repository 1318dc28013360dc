/*
 * Holds a local calendar time as seven integers and carries it to and from XML children and a
 * dash-separated text. A new object takes the current time, and the readers then overwrite its
 * fields in place. The text reader walks from dash to dash in the order the writer used, so the
 * two must change together.
 */
#include "geometry/date_time.h"

#include "geometry/xml_text.h"

#include <cstdio>
#include <cstring>

namespace
{

constexpr size_t k_dash_text_size = 100;

// Reads the piece of text up to (not including) dash with "%d" into *field.
void read_piece(const char* text, const char* dash, int32_t* field)
{
    char piece[32];
    size_t n = static_cast<size_t>(dash - text);
    // A longer piece is cut to 31 characters, leaving room for the terminator.
    if (n >= sizeof piece)
        n = sizeof piece - 1;
    std::memcpy(piece, text, n);
    piece[n] = '\0';
    int value = 0;
    // A piece with no number, such as the empty one between two adjacent dashes, leaves the field
    // unchanged.
    if (std::sscanf(piece, "%d", &value) == 1)
        *field = value;
}

} // namespace

t_date_time::t_date_time()
{
    fill();
}

t_date_time::~t_date_time()
{
    clear();
}

struct tm t_date_time::fill()
{
    const time_t now = std::time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    set(local);
    return local;
}

void t_date_time::set(const struct tm& time)
{
    // Values keep the struct tm conventions: year counts from 1900 and mon from 0, so January 2024
    // is 124 and 0.
    year = time.tm_year;
    mon = time.tm_mon;
    mday = time.tm_mday;
    hour = time.tm_hour;
    min = time.tm_min;
    sec = time.tm_sec;
    isdst = time.tm_isdst;
}

void t_date_time::clear()
{
    year = mon = mday = hour = min = sec = isdst = 0;
}

void t_date_time::write_xml(pugi::xml_node element) const
{
    const struct
    {
        const char* name;
        int32_t value;
    } fields[] = {{"year", year}, {"mon", mon}, {"mday", mday},  {"hour", hour},
                  {"min", min},   {"sec", sec}, {"isdst", isdst}};
    for (const auto& f : fields)
        append_int_child(element, f.name, f.value);
}

bool t_date_time::read_xml(pugi::xml_node element)
{
    const struct
    {
        const char* name;
        int32_t* field;
    } fields[] = {{"year", &year}, {"mon", &mon}, {"mday", &mday},  {"hour", &hour},
                  {"min", &min},   {"sec", &sec}, {"isdst", &isdst}};
    for (const auto& f : fields)
        *f.field = read_int_or(element, f.name, 0);
    return true;
}

char* t_date_time::to_dash_text() const
{
    // The caller owns the array and frees it with delete[]. Seven numbers of at most 11
    // characters, seven dashes and the terminator need 85 bytes, within the 100.
    char* text = new char[k_dash_text_size];
    std::snprintf(text, k_dash_text_size, "%d-%d-%d-%d-%d-%d-%d-", year, mon, mday, hour, min, sec, isdst);
    return text;
}

bool t_date_time::from_dash_text(const char* text)
{
    if (text == nullptr)
        return false;
    int32_t* const fields[] = {&year, &mon, &mday, &hour, &min, &sec};
    const char* piece = text;
    for (int32_t* field : fields)
    {
        const char* dash = std::strchr(piece, '-');
        // Fields read before the missing dash stay set: "124-5-" stores year 124 and mon 5, then
        // returns false.
        if (dash == nullptr)
            return false;
        read_piece(piece, dash, field);
        // This 1 survives only when a later dash is missing; a full read sets isdst again below.
        if (field == &year)
            isdst = 1;
        piece = dash + 1;
    }
    const char* dash = std::strchr(piece, '-');
    // The seventh value is optional and counts only with its closing dash: "124-0-15-9-30-0-1-"
    // gives 1, while without the last dash isdst is 0. Both return true.
    isdst = 0;
    if (dash != nullptr)
        read_piece(piece, dash, &isdst);
    return true;
}
