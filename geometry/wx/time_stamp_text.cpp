/*
 * Copies the text of format_time_stamp into a wxString and frees the original.
 */
#include "geometry/wx/time_stamp_text.h"

#include "geometry/time_stamp.h"

#include <memory>

wxString make_timestamp_text()
{
    std::unique_ptr<char[]> text(format_time_stamp());
    return wxString::FromUTF8(text.get());
}
