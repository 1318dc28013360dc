/*
 * Tests a cut's segment against a rectangle, compares cuts and prints them; the rectangle tests
 * take the end points alone, so the kerf beyond the segment is not counted.
 */
#include "rectangular/model/cut_line.h"

#include "rectangular/model/rect_bounds.h"

void TCutLine::Init()
{
    x1 = y1 = x2 = y2 = 0;
    thickness = 0;
    stage = 0;
    spare = 0;
    cut_count = 0;
}

static bool Within(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v <= hi;
}

static bool StrictlyWithin(int32_t v, int32_t lo, int32_t hi)
{
    return v > lo && v < hi;
}

bool TCutLine::IsInside(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const
{
    return CornersWithin(x1, y1, x2, y2, rx1, ry1, rx2, ry2);
}

bool TCutLine::CrossesInterior(int32_t rx1, int32_t ry1, int32_t rx2, int32_t ry2) const
{
    // A vertical cut at x = 40 from y = 0 to 50 crosses the rectangle (0, 0)-(100, 50) by this
    // test, though its ends touch the border; at x = 0 it runs along a side and both tests fail.
    bool inside_x = StrictlyWithin(x1, rx1, rx2) && StrictlyWithin(x2, rx1, rx2) && Within(y1, ry1, ry2) &&
                    Within(y2, ry1, ry2);
    bool inside_y = Within(x1, rx1, rx2) && Within(x2, rx1, rx2) && StrictlyWithin(y1, ry1, ry2) &&
                    StrictlyWithin(y2, ry1, ry2);
    return inside_x || inside_y;
}

bool TCutLine::operator==(const TCutLine& other) const
{
    // Cuts that compare equal may still differ in stage, spare and cut_count.
    return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2 &&
           thickness == other.thickness;
}

bool TCutLine::WriteXml(pugi::xml_node) const
{
    return true;
}

bool TCutLine::ReadXml(pugi::xml_node)
{
    return true;
}

void TCutLine::Dump(FILE* file) const
{
    std::fprintf(file, "topX = %d topY = %d BottomX = %d BottomY = %d thick = %d\n", x1, y1, x2, y2,
                 thickness);
}
