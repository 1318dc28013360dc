/*
 * Empties, writes and reads the company address by looping over one table of element names and
 * member pointers, so a further text needs a field and a table row but no new code in the methods.
 */
#include "project/settings/company_address.h"

#include "geometry/xml_text.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

namespace
{
struct t_text_element
{
    const char* name;
    t_string t_company_address::*text;
};

// The order of the rows is the order in which write_xml adds the children; read_xml asks for them
// by name.
constexpr t_text_element k_texts[] = {
    {"name", &t_company_address::name},
    {"address_line1", &t_company_address::address_line1},
    {"address_line2", &t_company_address::address_line2},
    {"city", &t_company_address::city},
    {"zip", &t_company_address::zip},
    {"email", &t_company_address::email},
    {"phone", &t_company_address::phone},
};
} // namespace

void t_company_address::reset()
{
    for (const t_text_element& e : k_texts)
        (this->*e.text).clear();
}

bool t_company_address::write_xml(pugi::xml_node node) const
{
    for (const t_text_element& e : k_texts)
        append_text_child(node, e.name, (this->*e.text).text);
    return true;
}

bool t_company_address::read_xml(pugi::xml_node node)
{
    for (const t_text_element& e : k_texts)
        read_string_or(node, e.name, this->*e.text, "");
    return true;
}
