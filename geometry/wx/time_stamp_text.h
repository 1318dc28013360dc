#ifndef ZARN_GEOMETRY_WX_TIME_STAMP_TEXT_H
#define ZARN_GEOMETRY_WX_TIME_STAMP_TEXT_H

#include <wx/string.h>

// The time-stamp text of format_time_stamp as a wxString.
wxString make_timestamp_text();

#endif
