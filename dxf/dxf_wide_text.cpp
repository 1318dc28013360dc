#include "dxf/dxf_wide_text.h"

#include "geometry/windows_1252.h"

#include <cstdlib>
#include <string>

t_dxf_wide_text::t_dxf_wide_text(const char* bytes) : text(nullptr)
{
    // A name the file spells in another encoding is read as the data files
    // read one, not lost: the multibyte conversion takes no other text.
    const std::string utf8 = file_text_as_utf8(bytes);
    const size_t length =
        bytes == nullptr ? static_cast<size_t>(-1) : std::mbstowcs(nullptr, utf8.c_str(), 0);
    if (length == static_cast<size_t>(-1))
    {
        text = new wchar_t[1];
        text[0] = L'\0';
        return;
    }
    text = new wchar_t[length + 1];
    std::mbstowcs(text, utf8.c_str(), length + 1);
    text[length] = L'\0';
}

t_dxf_wide_text::~t_dxf_wide_text()
{
    delete[] text;
}
