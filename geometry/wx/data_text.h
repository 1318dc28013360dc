#ifndef ZARN_GEOMETRY_WX_DATA_TEXT_H
#define ZARN_GEOMETRY_WX_DATA_TEXT_H

#include <wx/string.h>

// A data text (a record's text, or one taken from a file, a drawing or the
// clipboard; NUL-terminated UTF-8, null reads as empty) as the toolkit shows
// it. The file readers give the records UTF-8 only, but no text that is not
// must ever reach the toolkit: wxString::FromUTF8 makes it the empty text,
// and a sequence past U+10FFFF stops the program on an assert. Such a text
// reads as the file readers read one (file_text_as_utf8,
// geometry/windows_1252.h). Every place that turns a data text into a
// wxString goes through here; the program's own message texts need not.
wxString data_text(const char* text);

#endif
