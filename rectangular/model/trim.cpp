/*
 * Stores the four sheet margins as integer children of an element and reads them back under the
 * same names.
 */
#include "rectangular/model/trim.h"

#include "geometry/xml_text.h"

bool TTrim::WriteXml(pugi::xml_node element) const
{
    append_int_child(element, "top_thick", top);
    append_int_child(element, "left_thick", left);
    append_int_child(element, "bottom_thick", bottom);
    append_int_child(element, "right_thick", right);
    return true;
}

// Every field is overwritten, so no earlier margin survives a read.
bool TTrim::ReadXml(pugi::xml_node element)
{
    top = read_int_or(element, "top_thick", 0);
    left = read_int_or(element, "left_thick", 0);
    bottom = read_int_or(element, "bottom_thick", 0);
    right = read_int_or(element, "right_thick", 0);
    return true;
}
