/*
 * Converts a narrow data text to a wxString, re-encoding it first unless it is already UTF-8.
 */
#include "geometry/wx/data_text.h"

#include "geometry/windows_1252.h"

#include <string>

wxString data_text(const char* text)
{
    if (text == nullptr)
        return wxString();
    if (is_utf8_text(text))
        return wxString::FromUTF8(text);
    const std::string utf8 = file_text_as_utf8(text);
    return wxString::FromUTF8(utf8.c_str(), utf8.size());
}
