#include "geometry/xml_text.h"

#include "geometry/xml_characters.h"

#include <pugixml.hpp>

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>

namespace
{
// One "C" locale for the process, made on first use and kept until exit, so
// that reading never depends on what setlocale did to the process.
locale_t c_locale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

int finish(char* destination, size_t size, const char* text, size_t length)
{
    if (size == 0)
        return 0;
    if (length >= size)
        length = size - 1;
    std::memcpy(destination, text, length);
    destination[length] = '\0';
    return static_cast<int>(length);
}

int non_finite(char* destination, size_t size, double v)
{
    if (std::isnan(v))
        return finish(destination, size, "nan", 3);
    return v < 0 ? finish(destination, size, "-inf", 4) : finish(destination, size, "inf", 3);
}

void append_pcdata(pugi::xml_node node, const char* name, const char* text)
{
    node.append_child(name).append_child(pugi::node_pcdata).set_value(text);
}
} // namespace

int format_real(char* destination, size_t size, double v)
{
    if (!std::isfinite(v))
        return non_finite(destination, size, v);
    char text[k_real_text_size];
    std::to_chars_result r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 6);
    return finish(destination, size, text, static_cast<size_t>(r.ptr - text));
}

int format_real_short(char* destination, size_t size, double v)
{
    if (!std::isfinite(v))
        return non_finite(destination, size, v);
    // "%lg": six significant digits; exponent form when the exponent is below
    // -4 or at least 6; trailing zeros and a trailing point dropped.
    char text[k_real_text_size];
    if (v == 0.0)
        return finish(destination, size, std::signbit(v) ? "-0" : "0", std::signbit(v) ? 2 : 1);
    char probe[64];
    std::to_chars_result r = std::to_chars(probe, probe + sizeof probe, v, std::chars_format::scientific, 5);
    // The probe is not terminated: the exponent is read within its length only.
    const char* e = static_cast<const char*>(std::memchr(probe, 'e', static_cast<size_t>(r.ptr - probe)));
    int exponent = 0;
    if (e)
    {
        const char* digits = e + 1;
        if (*digits == '+')
            ++digits;
        std::from_chars(digits, r.ptr, exponent);
    }
    size_t length;
    if (exponent < -4 || exponent >= 6)
    {
        // Mantissa without trailing zeros, then the exponent with at least two digits.
        size_t mantissa = static_cast<size_t>(e - probe);
        while (mantissa > 0 && probe[mantissa - 1] == '0')
            --mantissa;
        if (mantissa > 0 && probe[mantissa - 1] == '.')
            --mantissa;
        std::memcpy(text, probe, mantissa);
        length = mantissa;
        text[length++] = 'e';
        text[length++] = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            text[length++] = '0';
        std::to_chars_result er = std::to_chars(text + length, text + sizeof text, magnitude);
        length = static_cast<size_t>(er.ptr - text);
    }
    else
    {
        r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 5 - exponent);
        length = static_cast<size_t>(r.ptr - text);
        if (std::memchr(text, '.', length))
        {
            while (length > 0 && text[length - 1] == '0')
                --length;
            if (length > 0 && text[length - 1] == '.')
                --length;
        }
    }
    return finish(destination, size, text, length);
}

int format_int(char* destination, size_t size, int64_t v)
{
    char text[k_int_text_size];
    std::to_chars_result r = std::to_chars(text, text + sizeof text, v);
    return finish(destination, size, text, static_cast<size_t>(r.ptr - text));
}

void append_int_child(pugi::xml_node node, const char* name, int64_t value)
{
    char text[k_int_text_size];
    format_int(text, sizeof text, value);
    append_pcdata(node, name, text);
}

void append_real_child(pugi::xml_node node, const char* name, double value)
{
    char text[k_real_text_size];
    format_real(text, sizeof text, value);
    append_pcdata(node, name, text);
}

namespace
{

// A text that the files' reader would drop: not empty and made only of
// blanks, tabs and line feeds. A text that also holds a carriage return is
// kept: the save writes that as a reference (project/xml_document_save.cpp).
bool only_blanks(const char* text)
{
    if (*text == '\0')
        return false;
    for (; *text != '\0'; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n')
            return false;
    return true;
}

} // namespace

void append_text_child(pugi::xml_node node, const char* name, const char* text)
{
    const char* value = text ? text : "";
    // A text may hold what no XML 1.0 file may: a control character pasted
    // into a cell, a byte of another encoding read from a text import. pugixml
    // would write a control character as a reference ("&#07;") and pass the
    // rest on, and every other reader refuses the whole file for it. Only
    // here do the data files take their texts, so they are cleaned here; a
    // clean text, which is every ordinary one, is written byte for byte as
    // before.
    std::string cleaned;
    if (!is_xml_clean_text(value))
    {
        cleaned = xml_clean_text(value);
        value = cleaned.c_str();
    }
    // pugixml, reading with its default options as every data file is read,
    // drops an element's text that is only blanks, tabs and line feeds: a
    // label " " came back empty after a save and open. A CDATA section it
    // keeps whole, so such a text is written as one; every other text is
    // written as it always was.
    if (only_blanks(value))
        node.append_child(name).append_child(pugi::node_cdata).set_value(value);
    else
        append_pcdata(node, name, value);
}

bool text_to_real_prefix(const char* text, double* value, const char** end)
{
    if (!text)
    {
        if (value)
            *value = 0.0;
        if (end)
            *end = text;
        return false;
    }
    char* stop = nullptr;
    const double v = strtod_l(text, &stop, c_locale());
    if (value)
        *value = v;
    if (end)
        *end = stop;
    return stop != text;
}

bool text_to_real_prefix_in_range(const char* text, double* value, const char** end)
{
    errno = 0;
    const bool read = text_to_real_prefix(text, value, end);
    return read && errno != ERANGE;
}

double text_to_real(const char* text)
{
    double v = 0.0;
    text_to_real_prefix(text, &v, nullptr);
    return v;
}

int64_t text_to_int64(const char* text)
{
    if (!text)
        return 0;
    // strtoll saturates at the int64 range on overflow.
    return std::strtoll(text, nullptr, 10);
}

int32_t text_to_int(const char* text)
{
    const int64_t v = text_to_int64(text);
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

namespace
{

// The child's real, when the child exists and its value is finite: "nan",
// "inf" or "1e999" in a file read as a missing child, so that no reader hands
// a non-finite number to the geometry or the engines.
bool read_finite_child(pugi::xml_node node, const char* name, double& value)
{
    pugi::xml_node child = node.child(name);
    if (!child)
        return false;
    const double v = text_to_real(child.child_value());
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace

double read_real_or(pugi::xml_node node, const char* name, double if_missing)
{
    double value = if_missing;
    read_finite_child(node, name, value);
    return value;
}

int32_t read_int_or(pugi::xml_node node, const char* name, int32_t if_missing)
{
    pugi::xml_node child = node.child(name);
    return child ? text_to_int(child.child_value()) : if_missing;
}

int64_t read_int64_or(pugi::xml_node node, const char* name, int64_t if_missing)
{
    pugi::xml_node child = node.child(name);
    return child ? text_to_int64(child.child_value()) : if_missing;
}

uint8_t read_flag_or(pugi::xml_node node, const char* name, uint8_t if_missing)
{
    pugi::xml_node child = node.child(name);
    return child ? (text_to_int(child.child_value()) > 0 ? 1 : 0) : if_missing;
}

uint8_t read_digit_or_zero(pugi::xml_node node, const char* name)
{
    const char* text = node.child(name).child_value();
    if (text[0] < '0' || text[0] > '9')
        return 0;
    return static_cast<uint8_t>(text[0] - '0');
}

bool read_digit_keep(pugi::xml_node node, const char* name, uint8_t& value)
{
    const char* text = node.child(name).child_value();
    if (text[0] < '0' || text[0] > '9')
        return false;
    value = static_cast<uint8_t>(text[0] - '0');
    return true;
}

bool read_char_minus_zero_keep(pugi::xml_node node, const char* name, int8_t& value)
{
    const char* text = node.child(name).child_value();
    if (text[0] == '\0')
        return false;
    value = static_cast<int8_t>(text[0] - '0');
    return true;
}

bool read_real_keep(pugi::xml_node node, const char* name, double& value)
{
    return read_finite_child(node, name, value);
}

bool read_int_keep(pugi::xml_node node, const char* name, int32_t& value)
{
    pugi::xml_node child = node.child(name);
    if (!child)
        return false;
    value = text_to_int(child.child_value());
    return true;
}

const char* read_text_or_empty(pugi::xml_node node, const char* name)
{
    return node.child(name).child_value();
}
