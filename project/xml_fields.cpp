#include "project/xml_fields.h"

#include "geometry/measure.h"
#include "geometry/string_type.h"
#include "geometry/xml_text.h"

#include <pugixml.hpp>

void append_measure_child(pugi::xml_node node, const char* name, const t_measure& value)
{
    char text[k_measure_text_size];
    value.format(text);
    append_text_child(node, name, text);
}

void append_string_child(pugi::xml_node node, const char* name, const t_string& value)
{
    append_text_child(node, name, value.text);
}

bool read_measure_keep(pugi::xml_node node, const char* name, t_measure& value)
{
    const pugi::xml_node child = node.child(name);
    if (!child)
        return false;
    value.parse(child.child_value());
    return true;
}

void read_measure_or_zero(pugi::xml_node node, const char* name, t_measure& value)
{
    if (!read_measure_keep(node, name, value))
        value = t_measure();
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
