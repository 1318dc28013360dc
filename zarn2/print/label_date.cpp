/*
 * Writes a time as a local date and supplies the current time through a replaceable clock pointer
 * that is never null.
 */
#include "zarn2/print/label_date.h"

namespace
{

constexpr size_t k_date_capacity = 100;

std::time_t system_now()
{
    return std::time(nullptr);
}

t_label_clock g_clock = system_now;

} // namespace

wxString format_label_date(std::time_t time)
{
    std::tm local = {};
    if (localtime_r(&time, &local) == nullptr)
        return wxString();
    char text[k_date_capacity];
    // strftime returns 0 when the text does not fit, and the length passed on then gives an empty
    // string.
    const size_t length = std::strftime(text, sizeof text, "%x", &local);
    return wxString(text, wxConvLibc, length);
}

t_label_clock set_label_clock(t_label_clock clock)
{
    const t_label_clock previous = g_clock;
    g_clock = clock != nullptr ? clock : system_now;
    return previous;
}

std::time_t label_clock_now()
{
    return g_clock();
}
