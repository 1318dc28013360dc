/*
 * Gives a free rectangle its starting values, its containment and equality tests, and its XML and
 * text output.
 */
#include "rectangular/model/waste_rect.h"

#include "rectangular/model/rect_bounds.h"
#include "rectangular/model/rect_xml.h"

TWasteRect TWasteRect::WholeSheet(int32_t length, int32_t width)
{
    // The constructor has run Init, so the near corner is already 0, 0 and only the far corner and
    // the sizes need setting.
    TWasteRect whole;
    whole.x2 = length;
    whole.y2 = width;
    whole.length = length;
    whole.width = width;
    return whole;
}

void TWasteRect::Init()
{
    x1 = y1 = x2 = y2 = 0;
    length = width = 0;
    stage = 0;
    strip = 0;
    top_cut = left_cut = bottom_cut = right_cut = 0;
    source_rect = -1;
}

bool TWasteRect::IsInside(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const
{
    return CornersWithin(x1, y1, x2, y2, rx1, ry1, rx2, ry2);
}

// Sizes, stage, strip and cut indices do not count, so rectangles from different splits are equal
// when their corners are.
bool TWasteRect::operator==(const TWasteRect& other) const
{
    return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
}

bool TWasteRect::WriteXml(pugi::xml_node element) const
{
    AppendRectChildren(element, length, width, x1, y1, x2, y2);
    return true;
}

bool TWasteRect::ReadXml(pugi::xml_node)
{
    return true;
}

void TWasteRect::Dump(FILE* file) const
{
    std::fprintf(file, "topX = %d topY = %d BottomX = %d BottomY = %d W = %d H = %d\n", x1, y1, x2, y2,
                 length, width);
}
