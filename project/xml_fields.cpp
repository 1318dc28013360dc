#include "project/xml_fields.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/measure.h"
#include "geometry/string_type.h"
#include "geometry/xml_text.h"

#include <pugixml.hpp>

int8_t read_first_digit_or(pugi::xml_node node, const char* name, int8_t if_missing)
{
    if (!node.child(name))
        return if_missing;
    // An empty text would give the terminator's code minus '0'; 0 is the
    // first choice of every dialog that edits these codes.
    int8_t value = 0;
    read_char_minus_zero_keep(node, name, value);
    return value;
}

bool read_measure_or(pugi::xml_node node, const char* name, t_measure& value, const t_measure& if_missing)
{
    pugi::xml_node child = node.child(name);
    if (!child)
    {
        value = if_missing;
        return true;
    }
    // The measure parser reads with the thread's locale. A text that does not
    // parse keeps what was read of it; the caller decides what a refusal means.
    t_c_numeric_scope c_numbers;
    return value.parse_stored(child.child_value());
}

bool read_measure_keep(pugi::xml_node node, const char* name, t_measure& value)
{
    pugi::xml_node child = node.child(name);
    if (!child)
        return false;
    // The measure parser reads with the thread's locale.
    t_c_numeric_scope c_numbers;
    value.parse(child.child_value());
    return true;
}

void read_measure_or_older(pugi::xml_node node, const char* name, const char* older_name, t_measure& value,
                           const t_measure& if_missing)
{
    if (node.child(name))
        read_measure_or(node, name, value, if_missing);
    else
        read_measure_or(node, older_name, value, if_missing);
}

void append_measure_child(pugi::xml_node node, const char* name, const t_measure& value)
{
    // The measure formatter writes with the thread's locale.
    t_c_numeric_scope c_numbers;
    char text[k_measure_text_size];
    value.format(text);
    append_text_child(node, name, text);
}

void read_string_or(pugi::xml_node node, const char* name, t_string& value, const char* if_missing)
{
    pugi::xml_node child = node.child(name);
    value = child ? child.child_value() : if_missing;
}

void append_string_child(pugi::xml_node node, const char* name, const t_string& value)
{
    append_text_child(node, name, value.text);
}

bool read_string_keep(pugi::xml_node node, const char* name, t_string& value)
{
    const pugi::xml_node child = node.child(name);
    if (!child)
        return false;
    value = child.child_value();
    return true;
}

int8_t clamp_to_signed_byte(int32_t value)
{
    if (value < INT8_MIN)
        return INT8_MIN;
    if (value > INT8_MAX)
        return INT8_MAX;
    return static_cast<int8_t>(value);
}

int8_t grain_from_text(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return -1;
    return clamp_to_signed_byte(text_to_int(text));
}
