#include "geometry/xml_text.h"

#include <cstdio>
#include <cstdlib>

void append_int_child(pugi::xml_node node, const char* name, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    node.append_child(name).append_child(pugi::node_pcdata).set_value(text);
}

void append_real_child(pugi::xml_node node, const char* name, double value)
{
    // "%lf" of the largest double has 309 integer digits, a sign, a point and 6 decimals.
    char text[330];
    std::snprintf(text, sizeof text, "%lf", value);
    node.append_child(name).append_child(pugi::node_pcdata).set_value(text);
}

int32_t text_to_int(const char* text)
{
    const long long v = std::strtoll(text, nullptr, 10);
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}
