/*
 * Cleans the text and CDATA nodes below a node in document order, finding its way by parent and
 * sibling links.
 */
#include "geometry/xml_document_texts.h"

#include "geometry/xml_characters.h"

#include <pugixml.hpp>

#include <string>

namespace
{

void clean_text(pugi::xml_node node)
{
    const char* value = node.value();
    if (is_xml_clean_text(value))
        return;
    const std::string clean = xml_clean_text(value);
    node.set_value(clean.c_str());
}

} // namespace

void clean_document_texts(pugi::xml_node node)
{
    if (!node)
        return;
    pugi::xml_node at = node.first_child();
    while (at && at != node)
    {
        if (at.type() == pugi::node_pcdata || at.type() == pugi::node_cdata)
            clean_text(at);
        if (at.first_child())
        {
            at = at.first_child();
            continue;
        }
        // Climbs out of finished branches. Reaching node itself ends the walk, so the siblings of
        // node are not visited.
        while (at != node && !at.next_sibling())
            at = at.parent();
        if (at != node)
            at = at.next_sibling();
    }
}
