#include "geometry/windows_1252.h"

#include "geometry/code_point.h"

namespace
{

// The characters of the bytes 0x80 to 0x9F; 0 where the code page has none.
const uint16_t k_bytes_80_to_9f[32] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x0000, 0x017D, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
};

} // namespace

uint32_t windows_1252_code_point(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    const uint32_t c = k_bytes_80_to_9f[byte - 0x80];
    return c != 0 ? c : k_no_code_point;
}

size_t decode_utf8_or_windows_1252(const char* s, uint32_t* code_point)
{
    const size_t length = decode_utf8(s, code_point);
    if (*code_point == k_no_code_point)
        *code_point = windows_1252_code_point(static_cast<unsigned char>(s[0]));
    return length;
}

bool is_utf8_text(const char* text)
{
    if (text == nullptr)
        return true;
    for (const char* s = text; *s != '\0';)
    {
        uint32_t code_point = k_no_code_point;
        s += decode_utf8(s, &code_point);
        if (code_point == k_no_code_point)
            return false;
    }
    return true;
}

std::string file_text_as_utf8(const char* text)
{
    if (text == nullptr)
        return std::string();
    if (is_utf8_text(text))
        return text;
    std::string utf8;
    for (const char* s = text; *s != '\0'; ++s)
    {
        const unsigned char byte = static_cast<unsigned char>(*s);
        uint32_t c = windows_1252_code_point(byte);
        // An undefined byte keeps a character of its own, so that no two
        // texts are read as one.
        if (c == k_no_code_point)
            c = byte;
        // Every character of the code page lies below U+10000.
        if (c < 0x80)
            utf8 += static_cast<char>(c);
        else if (c < 0x800)
        {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}
