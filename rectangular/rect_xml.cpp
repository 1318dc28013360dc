/*
 * Writes and reads single values as child elements of a pugixml node, with limits on reading so
 * that odd text still yields a number. The rectangle writer is built on the integer one.
 */
#include "rectangular/rect_xml.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

void AppendIntChild(pugi::xml_node parent, const char* name, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    parent.append_child(name).text().set(text);
}

void AppendDoubleChild(pugi::xml_node parent, const char* name, double value)
{
    // "%lf" of the largest double has 309 integer digits, a sign, a point and 6 decimals.
    char text[330];
    if (std::isnan(value))
        std::snprintf(text, sizeof text, "nan");
    else if (std::isinf(value))
        std::snprintf(text, sizeof text, value < 0 ? "-inf" : "inf");
    else
    {
        // to_chars writes no terminator, so one byte is held back for it. The longest result, 317
        // characters, fits.
        std::to_chars_result r =
            std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
        *r.ptr = '\0';
    }
    parent.append_child(name).text().set(text);
}

int32_t ReadIntChild(pugi::xml_node parent, const char* name, int32_t fallback)
{
    pugi::xml_node child = parent.child(name);
    if (!child)
        return fallback;
    const char* text = child.child_value();
    // Parsed in 64 bits so that a value beyond int32_t can be seen and clamped: "3000000000" gives
    // 2147483647. An element that exists but is empty gives 0, not fallback.
    long long value = std::strtoll(text, nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

void AppendRectChildren(pugi::xml_node parent, int32_t length, int32_t width, int32_t x1, int32_t y1,
                        int32_t x2, int32_t y2)
{
    AppendIntChild(parent, "length", length);
    AppendIntChild(parent, "width", width);
    AppendIntChild(parent, "top_x", x1);
    AppendIntChild(parent, "top_y", y1);
    AppendIntChild(parent, "bottom_x", x2);
    AppendIntChild(parent, "bottom_y", y2);
}

uint8_t ReadDigitChild(pugi::xml_node parent, const char* name)
{
    // A missing child yields an empty string, not null, so text[0] can be read.
    const char* text = parent.child(name).child_value();
    if (text[0] < '0' || text[0] > '9')
        return 0;
    return static_cast<uint8_t>(text[0] - '0');
}

int32_t IdLow32(uint64_t id)
{
    // Bit 31 becomes the sign: 0x00000001FFFFFFFF gives -1.
    return static_cast<int32_t>(static_cast<uint32_t>(id & 0xFFFFFFFFu));
}
