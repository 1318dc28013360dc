/*
 * Writes a layout rectangle as six integer children and narrows 64-bit ids to 32 bits.
 */
#include "rectangular/model/rect_xml.h"

#include "geometry/xml_text.h"

void AppendRectChildren(pugi::xml_node parent, int32_t length, int32_t width, int32_t x1, int32_t y1,
                        int32_t x2, int32_t y2)
{
    append_int_child(parent, "length", length);
    append_int_child(parent, "width", width);
    append_int_child(parent, "top_x", x1);
    append_int_child(parent, "top_y", y1);
    append_int_child(parent, "bottom_x", x2);
    append_int_child(parent, "bottom_y", y2);
}

int32_t IdLow32(uint64_t id)
{
    // 0x100000005 gives 5 and 0xFFFFFFFF gives -1; ids differing only above bit 31 become equal.
    return static_cast<int32_t>(static_cast<uint32_t>(id & 0xFFFFFFFFu));
}
