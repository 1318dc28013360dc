/*
 * Turns the current local time, or a given one, into text in a fixed-size heap buffer.
 */
#include "geometry/time_stamp.h"

#include <cstddef>

namespace
{

constexpr size_t k_time_stamp_size = 100;

} // namespace

char* format_time_stamp_of(const struct tm& time)
{
    char* text = new char[k_time_stamp_size];
    // After a 0 return the buffer's contents are unspecified.
    if (std::strftime(text, k_time_stamp_size, "%Y_%m_%d_%H_%M_%S", &time) == 0)
        text[0] = '\0';
    return text;
}

char* format_time_stamp()
{
    const time_t now = std::time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    return format_time_stamp_of(local);
}
