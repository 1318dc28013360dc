#include "dxf/dxf_wide_text.h"

#include <cstdlib>

t_dxf_wide_text::t_dxf_wide_text(const char* bytes) : text(nullptr)
{
    const size_t length = bytes == nullptr ? static_cast<size_t>(-1) : std::mbstowcs(nullptr, bytes, 0);
    if (length == static_cast<size_t>(-1))
    {
        text = new wchar_t[1];
        text[0] = L'\0';
        return;
    }
    text = new wchar_t[length + 1];
    std::mbstowcs(text, bytes, length + 1);
    text[length] = L'\0';
}

t_dxf_wide_text::~t_dxf_wide_text()
{
    delete[] text;
}
