/*
 * Tests text against the XML 1.0 character set and filters it. Test and filter both step through
 * the text with decode_utf8 and ask is_xml_character about each code point; the filter first
 * converts its input with file_text_as_utf8.
 */
#include "geometry/xml_characters.h"

#include "geometry/code_point.h"
#include "geometry/windows_1252.h"

bool is_xml_character(uint32_t code_point)
{
    if (code_point < 0x20)
        return code_point == 0x09 || code_point == 0x0A || code_point == 0x0D;
    if (code_point <= 0xD7FF)
        return true;
    // U+D800 to U+DFFF are UTF-16 surrogates, not characters.
    if (code_point < 0xE000)
        return false;
    if (code_point <= 0xFFFD)
        return true;
    return code_point >= 0x10000 && code_point <= 0x10FFFF;
}

bool is_xml_clean_text(const char* text)
{
    if (text == nullptr)
        return true;
    for (const char* s = text; *s != '\0';)
    {
        uint32_t code_point = k_no_code_point;
        s += decode_utf8(s, &code_point);
        if (code_point == k_no_code_point || !is_xml_character(code_point))
            return false;
    }
    return true;
}

std::string xml_clean_text(const char* text)
{
    const std::string utf8 = file_text_as_utf8(text);
    std::string clean;
    clean.reserve(utf8.size());
    for (const char* s = utf8.c_str(); *s != '\0';)
    {
        uint32_t code_point = k_no_code_point;
        const size_t length = decode_utf8(s, &code_point);
        // Copying the source bytes, not re-encoding the code point, keeps allowed characters byte
        // for byte.
        if (is_xml_character(code_point))
            clean.append(s, length);
        s += length;
    }
    return clean;
}
