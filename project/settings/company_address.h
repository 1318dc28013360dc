#ifndef ZARN_PROJECT_COMPANY_ADDRESS_H
#define ZARN_PROJECT_COMPANY_ADDRESS_H

#include "geometry/string_type.h"

namespace pugi
{
class xml_node;
}

// The user's company address (element "my_company"): seven owned texts,
// empty by default; copies are deep.
struct t_company_address
{
    t_string name;
    t_string address_line1;
    t_string address_line2;
    t_string city;
    t_string zip;
    t_string email;
    t_string phone;

    // Empties the seven texts.
    void reset();

    // One child per text; a missing child reads empty. Both return true.
    bool write_xml(pugi::xml_node node) const;
    bool read_xml(pugi::xml_node node);
};

#endif
