#ifndef ZARN_ZARN2_PRINT_LABEL_DATE_H
#define ZARN_ZARN2_PRINT_LABEL_DATE_H

#include <ctime>

#include <wx/string.h>

// The date on adhesive labels: the day of time in the local time zone,
// written "%x" (the user's date form); "" when it cannot be written.
wxString format_label_date(std::time_t time);

// Where the label printout takes "today" from: the system clock by default;
// tests install a fixed day. Main thread only.
typedef std::time_t (*t_label_clock)();
// Installs clock; null restores the system clock. Returns the one it replaced.
t_label_clock set_label_clock(t_label_clock clock);
std::time_t label_clock_now();

#endif
