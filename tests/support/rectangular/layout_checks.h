#ifndef ZARN_TESTS_SUPPORT_RECTANGULAR_LAYOUT_CHECKS_H
#define ZARN_TESTS_SUPPORT_RECTANGULAR_LAYOUT_CHECKS_H

// Validity checkers for rectangular sheet layouts, for any test that has a
// layout in hand (read back from the engine or taken from a search): pieces do
// not overlap, stay inside the sheet minus its trims, keep the blade width
// between them, the cuts form a guillotine tree of the sheet that crosses no
// piece, the free rectangles stay off the pieces, and every piece lies as its
// rotated byte says and as its part may lie. Each checker answers a
// gtest AssertionResult naming the first fault, so
// EXPECT_TRUE(CheckNoOverlap(layout)) prints what went wrong.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rectangular/model/sheet_layout.h"
#include "rectangular/model/trim.h"

namespace layout_checks
{

struct TCheckPiece
{
    int32_t x1, y1, x2, y2;
    uint8_t rotated;
    int32_t part_index;
    uint64_t id;
};

struct TCheckCut
{
    int32_t x1, y1, x2, y2;
    int32_t thickness;
    int32_t stage;
};

struct TCheckWaste
{
    int32_t x1, y1, x2, y2;
};

// One sheet layout in plain form: x along the sheet length, y along its width.
struct TCheckLayout
{
    int32_t length = 0;
    int32_t width = 0;
    TTrim trim;
    std::vector<TCheckPiece> pieces;
    std::vector<TCheckCut> cuts;
    std::vector<TCheckWaste> wastes; // the free rectangles
};

inline TCheckLayout FromSheetLayout(const TSheetLayout& layout, const TTrim& trim)
{
    TCheckLayout out;
    out.length = layout.sheet_length;
    out.width = layout.sheet_width;
    out.trim = trim;
    for (int32_t i = 0; i < layout.num_pieces; ++i)
    {
        const TPlacedPiece& p = layout.pieces[i];
        out.pieces.push_back({p.x1, p.y1, p.x2, p.y2, p.rotated, p.index, p.id});
    }
    for (int32_t i = 0; i < layout.num_cuts; ++i)
    {
        const TCutLine& c = layout.cuts[i];
        out.cuts.push_back({c.x1, c.y1, c.x2, c.y2, c.thickness, c.stage});
    }
    for (int32_t i = 0; i < layout.num_wastes; ++i)
    {
        const TWasteRect& w = layout.wastes[i];
        out.wastes.push_back({w.x1, w.y1, w.x2, w.y2});
    }
    return out;
}

inline std::string Describe(const TCheckPiece& p)
{
    std::ostringstream text;
    text << "piece (" << p.x1 << ", " << p.y1 << ")-(" << p.x2 << ", " << p.y2 << ") id " << p.id;
    return text.str();
}

inline std::string Describe(const TCheckCut& c)
{
    std::ostringstream text;
    text << "cut (" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ") thickness " << c.thickness;
    return text.str();
}

inline std::string Describe(const TCheckWaste& w)
{
    std::ostringstream text;
    text << "free rectangle (" << w.x1 << ", " << w.y1 << ")-(" << w.x2 << ", " << w.y2 << ")";
    return text.str();
}

// Distance between the two intervals [a1, a2] and [b1, b2]; negative when
// they overlap by more than a point.
inline int64_t Gap(int32_t a1, int32_t a2, int32_t b1, int32_t b2)
{
    return b1 >= a2 ? int64_t(b1) - a2 : (a1 >= b2 ? int64_t(a1) - b2 : -1);
}

// Every piece has a positive size and no two pieces share area.
inline ::testing::AssertionResult CheckNoOverlap(const TCheckLayout& layout)
{
    for (size_t i = 0; i < layout.pieces.size(); ++i)
    {
        const TCheckPiece& a = layout.pieces[i];
        if (a.x2 <= a.x1 || a.y2 <= a.y1)
            return ::testing::AssertionFailure() << "empty " << Describe(a);
        for (size_t j = i + 1; j < layout.pieces.size(); ++j)
        {
            const TCheckPiece& b = layout.pieces[j];
            if (Gap(a.x1, a.x2, b.x1, b.x2) < 0 && Gap(a.y1, a.y2, b.y1, b.y2) < 0)
                return ::testing::AssertionFailure() << Describe(a) << " overlaps " << Describe(b);
        }
    }
    return ::testing::AssertionSuccess();
}

// Every piece lies within the sheet minus its four trims.
inline ::testing::AssertionResult CheckInsideTrimmedSheet(const TCheckLayout& layout)
{
    const int32_t x_min = layout.trim.left;
    const int32_t y_min = layout.trim.top;
    const int32_t x_max = layout.length - layout.trim.right;
    const int32_t y_max = layout.width - layout.trim.bottom;
    for (const TCheckPiece& p : layout.pieces)
        if (p.x1 < x_min || p.y1 < y_min || p.x2 > x_max || p.y2 > y_max)
            return ::testing::AssertionFailure() << Describe(p) << " leaves the usable area (" << x_min
                                                 << ", " << y_min << ")-(" << x_max << ", " << y_max << ")";
    return ::testing::AssertionSuccess();
}

// Any two pieces are apart by at least the blade width along x or along y.
inline ::testing::AssertionResult CheckBladeGaps(const TCheckLayout& layout, int32_t blade)
{
    for (size_t i = 0; i < layout.pieces.size(); ++i)
        for (size_t j = i + 1; j < layout.pieces.size(); ++j)
        {
            const TCheckPiece& a = layout.pieces[i];
            const TCheckPiece& b = layout.pieces[j];
            if (Gap(a.x1, a.x2, b.x1, b.x2) < blade && Gap(a.y1, a.y2, b.y1, b.y2) < blade)
                return ::testing::AssertionFailure()
                       << Describe(a) << " and " << Describe(b) << " are closer than the blade " << blade;
        }
    return ::testing::AssertionSuccess();
}

// Every free rectangle has a positive size, lies within the sheet minus its
// trims and keeps at least gap from every piece along x or along y (gap 0: it
// shares no area with a piece). A follow-contour layout's free rectangles
// keep the cutter thickness from the pieces, so that they can be cut out.
inline ::testing::AssertionResult CheckFreeRectangles(const TCheckLayout& layout, int32_t gap)
{
    const int32_t x_min = layout.trim.left;
    const int32_t y_min = layout.trim.top;
    const int32_t x_max = layout.length - layout.trim.right;
    const int32_t y_max = layout.width - layout.trim.bottom;
    for (const TCheckWaste& w : layout.wastes)
    {
        if (w.x2 <= w.x1 || w.y2 <= w.y1)
            return ::testing::AssertionFailure() << "empty " << Describe(w);
        if (w.x1 < x_min || w.y1 < y_min || w.x2 > x_max || w.y2 > y_max)
            return ::testing::AssertionFailure() << Describe(w) << " leaves the usable area (" << x_min
                                                 << ", " << y_min << ")-(" << x_max << ", " << y_max << ")";
        for (const TCheckPiece& p : layout.pieces)
            if (Gap(w.x1, w.x2, p.x1, p.x2) < gap && Gap(w.y1, w.y2, p.y1, p.y2) < gap)
                return ::testing::AssertionFailure()
                       << Describe(w) << " comes closer than " << gap << " to " << Describe(p);
    }
    return ::testing::AssertionSuccess();
}

// How a part may lie on one sheet: its length and width as the caller gave
// them, and whether it may lie so (length along x) and turned (length along
// y).
struct TCheckPart
{
    int32_t length = 0;
    int32_t width = 0;
    bool as_given = true;
    bool turned = false;
};

// The part of that size on a sheet of sheet_grain, by its rotation flag and
// the grain rule (grain -1 none, 0 either way, 1 and 2 the two directions): a
// sheet without grain, or a part without grain on a grained one, lets it lie
// as given, and turned when allow_rotation is nonzero; a part and a sheet of
// the same direction, only as given; of different directions, only turned;
// a grain 0 on either side, either way whatever the flag.
inline TCheckPart PartOnSheet(int32_t length, int32_t width, uint8_t allow_rotation, int8_t grain,
                              int8_t sheet_grain)
{
    TCheckPart part;
    part.length = length;
    part.width = width;
    if (sheet_grain == -1 || (grain == -1 && sheet_grain != 0))
    {
        part.turned = allow_rotation != 0;
    }
    else if (grain != 0 && sheet_grain != 0)
    {
        part.as_given = grain == sheet_grain;
        part.turned = grain != sheet_grain;
    }
    else
    {
        part.turned = true;
    }
    return part;
}

// Every piece lies as its rotated byte says, by which its edge bands and
// grindings are turned: rotated 0 with its part's length along x and width
// along y, rotated 1 with them swapped (a square either way); and it lies in
// a way its part may lie. parts is indexed by the pieces' part_index.
inline ::testing::AssertionResult CheckOrientations(const TCheckLayout& layout,
                                                    const std::vector<TCheckPart>& parts)
{
    for (const TCheckPiece& p : layout.pieces)
    {
        if (p.part_index < 0 || size_t(p.part_index) >= parts.size())
            return ::testing::AssertionFailure() << Describe(p) << " names no part (" << p.part_index << ")";
        const TCheckPart& part = parts[size_t(p.part_index)];
        const bool turned = p.rotated != 0;
        const int32_t along_x = turned ? part.width : part.length;
        const int32_t along_y = turned ? part.length : part.width;
        if (p.x2 - p.x1 != along_x || p.y2 - p.y1 != along_y)
            return ::testing::AssertionFailure()
                   << Describe(p) << " written rotated " << int(p.rotated) << " lies otherwise: its part is "
                   << part.length << " x " << part.width;
        if (turned ? !part.turned : !part.as_given)
            return ::testing::AssertionFailure()
                   << Describe(p) << " lies " << (turned ? "turned" : "as given")
                   << ", which its part may not";
    }
    return ::testing::AssertionSuccess();
}

struct TRegion
{
    int32_t x1, y1, x2, y2;
};

inline bool Within(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TRegion& r)
{
    return x1 >= r.x1 && x2 <= r.x2 && y1 >= r.y1 && y2 <= r.y2;
}

inline bool Spans(const TCheckCut& c, const TRegion& r)
{
    if (c.y1 == c.y2 && c.x1 != c.x2)
        return c.x1 == r.x1 && c.x2 == r.x2 && c.y1 >= r.y1 && c.y1 <= r.y2;
    return c.x1 == c.x2 && c.y1 == r.y1 && c.y2 == r.y2 && c.x1 >= r.x1 && c.x1 <= r.x2;
}

inline ::testing::AssertionResult SplitRegion(const TCheckLayout& layout, const TRegion& region,
                                              const std::vector<size_t>& cuts,
                                              const std::vector<size_t>& pieces)
{
    if (cuts.empty())
        return ::testing::AssertionSuccess();
    size_t chosen = cuts.size();
    for (size_t k = 0; k < cuts.size() && chosen == cuts.size(); ++k)
        if (Spans(layout.cuts[cuts[k]], region))
            chosen = k;
    if (chosen == cuts.size())
        return ::testing::AssertionFailure()
               << "no cut spans the region (" << region.x1 << ", " << region.y1 << ")-(" << region.x2 << ", "
               << region.y2 << "), for example " << Describe(layout.cuts[cuts[0]]);
    const TCheckCut& cut = layout.cuts[cuts[chosen]];
    TRegion low = region;
    TRegion high = region;
    if (cut.y1 == cut.y2 && cut.x1 != cut.x2)
    {
        low.y2 = cut.y1;
        high.y1 = cut.y1 + cut.thickness < region.y2 ? cut.y1 + cut.thickness : region.y2;
    }
    else
    {
        low.x2 = cut.x1;
        high.x1 = cut.x1 + cut.thickness < region.x2 ? cut.x1 + cut.thickness : region.x2;
    }
    std::vector<size_t> low_cuts, high_cuts, low_pieces, high_pieces;
    for (size_t k = 0; k < cuts.size(); ++k)
    {
        if (k == chosen)
            continue;
        const TCheckCut& c = layout.cuts[cuts[k]];
        if (Within(c.x1, c.y1, c.x2, c.y2, low))
            low_cuts.push_back(cuts[k]);
        else if (Within(c.x1, c.y1, c.x2, c.y2, high))
            high_cuts.push_back(cuts[k]);
        else
            return ::testing::AssertionFailure() << Describe(c) << " crosses " << Describe(cut);
    }
    for (size_t index : pieces)
    {
        const TCheckPiece& p = layout.pieces[index];
        if (Within(p.x1, p.y1, p.x2, p.y2, low))
            low_pieces.push_back(index);
        else if (Within(p.x1, p.y1, p.x2, p.y2, high))
            high_pieces.push_back(index);
        else
            return ::testing::AssertionFailure() << Describe(cut) << " cuts into " << Describe(p);
    }
    ::testing::AssertionResult result = SplitRegion(layout, low, low_cuts, low_pieces);
    if (!result)
        return result;
    return SplitRegion(layout, high, high_cuts, high_pieces);
}

// The cuts form a guillotine tree of the whole sheet: some cut runs across
// the sheet from edge to edge, every other cut lies wholly on one side of it
// and the same holds recursively on both sides; no cut, its thickness
// included, runs into a piece. A layout without cuts passes.
inline ::testing::AssertionResult CheckGuillotineCuts(const TCheckLayout& layout)
{
    std::vector<size_t> cuts(layout.cuts.size());
    std::vector<size_t> pieces(layout.pieces.size());
    for (size_t k = 0; k < cuts.size(); ++k)
        cuts[k] = k;
    for (size_t k = 0; k < pieces.size(); ++k)
        pieces[k] = k;
    for (const TCheckCut& c : layout.cuts)
        if ((c.x1 != c.x2 && c.y1 != c.y2) || c.x1 > c.x2 || c.y1 > c.y2 || c.thickness < 0)
            return ::testing::AssertionFailure() << Describe(c) << " is not an axis-parallel segment";
    return SplitRegion(layout, TRegion{0, 0, layout.length, layout.width}, cuts, pieces);
}

} // namespace layout_checks

#endif
