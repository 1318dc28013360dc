#include "dxf/dxf_text_encoding.h"

#include <cstdint>

namespace
{

// The characters of code page 1250's bytes 0x80 to 0xFF; 0 where a byte
// stands for none.
const uint16_t k_cp1250_upper_half[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr uint32_t k_replacement_character = 0xFFFD;

// The character starting at text[i] and the number of bytes it takes; a byte
// that starts no valid sequence (a stray continuation byte, a cut or overlong
// sequence, a surrogate, a value beyond U+10FFFF) reads as U+FFFD alone.
uint32_t decode_utf8(const unsigned char* text, size_t& length)
{
    const unsigned char lead = text[0];
    length = 1;
    if (lead < 0x80)
        return lead;
    size_t more = 0;
    uint32_t c = 0;
    uint32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        more = 1;
        c = lead & 0x1F;
        smallest = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        more = 2;
        c = lead & 0x0F;
        smallest = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        more = 3;
        c = lead & 0x07;
        smallest = 0x10000;
    }
    else
        return k_replacement_character;
    for (size_t k = 1; k <= more; ++k)
    {
        // A terminator is no continuation byte, so a cut sequence stops here.
        if ((text[k] & 0xC0) != 0x80)
            return k_replacement_character;
        c = (c << 6) | (text[k] & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return k_replacement_character;
    length = more + 1;
    return c;
}

// The character as the file holds it.
std::string encode_character(uint32_t c)
{
    if (c < 0x20)
        return " ";
    if (c < 0x80)
        return std::string(1, static_cast<char>(c));
    for (int i = 0; i < 128; ++i)
        if (k_cp1250_upper_half[i] == c)
            return std::string(1, static_cast<char>(0x80 + i));
    if (c > 0xFFFF)
        c = k_replacement_character;
    static const char digits[] = "0123456789ABCDEF";
    std::string escaped = "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4)
        escaped += digits[(c >> shift) & 0xF];
    return escaped;
}

} // namespace

std::string dxf_text_value(const char* utf8)
{
    std::string value;
    if (utf8 == nullptr)
        return value;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(utf8);
    size_t i = 0;
    while (text[i] != 0)
    {
        size_t length = 1;
        const std::string piece = encode_character(decode_utf8(text + i, length));
        if (value.size() + piece.size() > k_dxf_value_size)
            break;
        value += piece;
        i += length;
    }
    return value;
}

std::string dxf_layer_name(const char* utf8)
{
    std::string name = dxf_text_value(utf8);
    if (name.empty())
        name = "0";
    return name;
}
