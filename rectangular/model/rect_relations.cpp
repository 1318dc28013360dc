/*
 * Answers two geometric questions: whether two cuts continue each other across a third, and which
 * of two free rectangles has fewer short sides.
 */
#include "rectangular/model/rect_relations.h"

namespace
{

// a ends where crossing runs across a's line and b starts right behind its kerf.
bool JoinsBehind(const TCutLine& a, const TCutLine& b, const TCutLine& crossing)
{
    if (a.IsHorizontal())
    {
        // The crossing cut may be stored in either direction, so its ends are put in order first.
        const int32_t low = crossing.y1 < crossing.y2 ? crossing.y1 : crossing.y2;
        const int32_t high = crossing.y1 < crossing.y2 ? crossing.y2 : crossing.y1;
        // If a ends at x 500 and the crossing cut is 4 thick, b must start at 504; the 64-bit sum
        // cannot overflow.
        return crossing.IsVertical() && crossing.x1 == a.x2 && low <= a.y1 && a.y1 <= high &&
               static_cast<int64_t>(a.x2) + crossing.thickness == b.x1;
    }
    const int32_t low = crossing.x1 < crossing.x2 ? crossing.x1 : crossing.x2;
    const int32_t high = crossing.x1 < crossing.x2 ? crossing.x2 : crossing.x1;
    return crossing.IsHorizontal() && crossing.y1 == a.y2 && low <= a.x1 && a.x1 <= high &&
           static_cast<int64_t>(a.y2) + crossing.thickness == b.y1;
}

int32_t SidesBelow(const TWasteRect& r, int32_t threshold)
{
    // A side equal to the threshold does not count as below it.
    return (r.length < threshold ? 1 : 0) + (r.width < threshold ? 1 : 0);
}

} // namespace

bool CutsJoinAcrossCut(const TCutLine& a, const TCutLine& b, const TCutLine& crossing)
{
    const bool same_line = (a.IsHorizontal() && b.IsHorizontal() && a.y1 == b.y1) ||
                           (a.IsVertical() && b.IsVertical() && a.x1 == b.x1);
    if (!same_line || (a.IsHorizontal() && a.IsVertical()))
        return false;
    // Trying both orders makes the sequence of a and b irrelevant, but each must run from its
    // lower to its higher coordinate.
    return JoinsBehind(a, b, crossing) || JoinsBehind(b, a, crossing);
}

int32_t CompareBySidesBelow(const TWasteRect& a, const TWasteRect& b, int32_t threshold)
{
    const int32_t sa = SidesBelow(a, threshold);
    const int32_t sb = SidesBelow(b, threshold);
    if (sa < sb)
        return -1;
    return sa > sb ? 1 : 0;
}
