/*
 * Stores the four trim widths as integer children of an XML element and reads them back by the
 * same names, which must therefore match in both methods; both return true unconditionally.
 */
#include "rectangular/trim.h"

#include "rectangular/rect_xml.h"

bool TTrim::WriteXml(pugi::xml_node element) const
{
    AppendIntChild(element, "top_thick", top);
    AppendIntChild(element, "left_thick", left);
    AppendIntChild(element, "bottom_thick", bottom);
    AppendIntChild(element, "right_thick", right);
    return true;
}

bool TTrim::ReadXml(pugi::xml_node element)
{
    top = ReadIntChild(element, "top_thick", 0);
    left = ReadIntChild(element, "left_thick", 0);
    bottom = ReadIntChild(element, "bottom_thick", 0);
    right = ReadIntChild(element, "right_thick", 0);
    return true;
}
