#include "rectangular/search/contour_placement.h"

#include "geometry/tolerance.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "rectangular/search/layout_postprocess.h"
#include "rectangular/search/rect_search_layout.h"
#include "rectangular/search/stoppable_records.h"

namespace
{

// A skyline segment is three i32: start, length, height.
inline int32_t SegStart(const int32_t* segments, int32_t i)
{
    return segments[3 * i];
}
inline int32_t SegLength(const int32_t* segments, int32_t i)
{
    return segments[3 * i + 1];
}
inline int32_t SegHeight(const int32_t* segments, int32_t i)
{
    return segments[3 * i + 2];
}

// The run of segments from first on that a piece of extent `extent` (plus c of
// clearance) would rest on: total is the summed length, height the highest
// segment. Fits when the total reaches extent + c, or when the run reaches the
// skyline's end with at least extent.
bool MeasureSpan(const int32_t* segments, int32_t count, int32_t first, int32_t extent, int32_t c,
                 int32_t& height)
{
    const int64_t need = static_cast<int64_t>(extent) + c;
    int64_t total = 0;
    int32_t top = SegHeight(segments, first);
    int32_t j = first;
    while (j < count && total < need)
    {
        total += SegLength(segments, j);
        top = std::max(top, SegHeight(segments, j));
        ++j;
    }
    // When the span ends exactly at extent + c with only the last segment left
    // over, that segment is taken as well.
    if (c >= 1 && total == need && j == count - 1)
    {
        total += SegLength(segments, j);
        top = std::max(top, SegHeight(segments, j));
        ++j;
    }
    height = top;
    return total >= need || (j == count && total >= extent);
}

// The orientations a piece is tried in: its gene's first, then the other when it
// is not square and may turn. Returns how many.
int32_t Orientations(const TRectDemandPiece& piece, uint8_t gene, int32_t* out)
{
    int32_t count = 0;
    out[count++] = gene != 0 ? 1 : 0;
    if (piece.length != piece.width && piece.allow_rotation != 0)
        out[count++] = 1 - out[0];
    return count;
}

// Splits segment i at position p (clamped into the segment): the part before p
// gets height before, the part from p on gets height after. The later segments
// move up by one. False (nothing changed) when the array is full.
bool SplitSegment(int32_t* segments, int32_t& count, int32_t capacity, int32_t i, int32_t p, int32_t before,
                  int32_t after)
{
    if (count + 1 > capacity)
        return false;
    const int32_t start = SegStart(segments, i);
    const int32_t end = start + SegLength(segments, i);
    p = std::max(start, std::min(p, end));
    if (count > i + 1)
        std::memmove(segments + 3 * (i + 2), segments + 3 * (i + 1),
                     static_cast<size_t>(count - i - 1) * 3 * sizeof(int32_t));
    segments[3 * i + 1] = p - start;
    segments[3 * i + 2] = before;
    segments[3 * (i + 1)] = p;
    segments[3 * (i + 1) + 1] = end - p;
    segments[3 * (i + 1) + 2] = after;
    ++count;
    return true;
}

// What a skyline looks like after Reset and every AddPiece when its heights
// never go below 0 (pieces above the area's low edge, cutter not negative):
// segments side by side from 0 to its length, so that their starts and ends
// rise; heights within [0, max_height]; every segment but the first at least
// 1 long and of another height than the one before it. RaiseSkyline then
// finds the segments a piece spans by bisection and normalises only the
// segments it changed and their neighbours, with the result of the scans
// over the whole skyline.

// The first of count segments for which beyond(i) holds, count when none
// does: beyond must hold for every segment after one it holds for.
template <typename Beyond> int32_t FirstSegmentWhere(int32_t count, Beyond beyond)
{
    int32_t low = 0;
    int32_t high = count;
    while (low < high)
    {
        const int32_t middle = low + (high - low) / 2;
        if (beyond(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The first segment whose end lies beyond a (the ends rise).
int32_t FirstEndingAfter(const int32_t* segments, int32_t count, int64_t a)
{
    return FirstSegmentWhere(
        count, [segments, a](int32_t i)
        { return static_cast<int64_t>(SegStart(segments, i)) + SegLength(segments, i) > a; });
}

// The last segment whose start is not beyond a (the starts rise), or -1.
int32_t LastStartingBy(const int32_t* segments, int32_t count, int64_t a)
{
    return FirstSegmentWhere(count, [segments, a](int32_t i) { return SegStart(segments, i) > a; }) - 1;
}

// NormalizeContour of an orderly skyline in which only segments first ..
// last changed: the segments before first and after last are orderly and
// stay as they are, so one pass from the segment before first to the one
// after last, then moving the rest down, gives what NormalizeContour gives.
// total is the skyline's length: side by side within it, a merged length
// never reaches past it.
void NormalizeNear(int32_t* segments, int32_t& count, int32_t first, int32_t last, int32_t total,
                   int32_t max_height)
{
    int32_t kept = first - 1;
    if (kept < 0)
    {
        kept = 0;
        ClampContourSegment(segments, max_height);
        first = 1;
    }
    const int32_t end = std::min(last + 2, count);
    bool merged = false;
    kept = MergeContourSegments(segments, kept, first, end, total, max_height, merged);
    const int32_t moved = count - end;
    if (kept + 1 != end && moved > 0)
        std::memmove(segments + 3 * (kept + 1), segments + 3 * end,
                     static_cast<size_t>(moved) * 3 * sizeof(int32_t));
    count = kept + 1 + moved;
}

// Raises one skyline over a piece spanning a1 .. a2 along the skyline and b1 .. b2
// across it; total is the skyline's length, max_height its largest height.
// orderly says whether the skyline is as described above, and is kept or
// cleared as the skyline stays so or not. Returns the first segment that may
// have changed (count when none did).
int32_t RaiseSkyline(int32_t* segments, int32_t& count, int32_t capacity, int32_t a1, int32_t a2, int32_t b1,
                     int32_t b2, int32_t c, int32_t total, int32_t max_height, bool& orderly)
{
    const int64_t span_end = std::min<int64_t>(static_cast<int64_t>(a2) + c, total);
    const int64_t wanted = static_cast<int64_t>(b2) + c;
    const int32_t raised = static_cast<int32_t>(std::min<int64_t>(wanted, max_height));
    int32_t i_left = -1;
    int32_t h_left = 0;
    int32_t i_last = -1;
    int32_t h_last = 0;
    int32_t h_max = INT32_MIN;
    // A height below 0 would leave a segment of no length in the middle.
    orderly = orderly && raised >= 0;
    int32_t first_changed = 0;
    if (orderly)
    {
        // The segments from i_left's on: those before neither start after
        // a1 nor reach past it.
        i_left = LastStartingBy(segments, count, a1);
        if (i_left >= 0)
            h_left = SegHeight(segments, i_left);
        const int32_t first = FirstEndingAfter(segments, count, a1);
        first_changed = i_left >= 0 ? std::min(i_left, first) : first;
        for (int32_t i = first; i < count && SegStart(segments, i) < span_end; ++i)
        {
            const int32_t height = SegHeight(segments, i);
            h_max = std::max(h_max, height);
            i_last = i;
            h_last = height;
            if (height < wanted)
                segments[3 * i + 2] = raised;
        }
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
        {
            const int32_t start = SegStart(segments, i);
            const int32_t height = SegHeight(segments, i);
            if (start <= a1)
            {
                i_left = i;
                h_left = height;
            }
            const int64_t end = static_cast<int64_t>(start) + SegLength(segments, i);
            if (start < span_end && end > a1)
            {
                h_max = std::max(h_max, height);
                i_last = i;
                h_last = height;
                if (height < wanted)
                    segments[3 * i + 2] = raised;
            }
        }
    }
    if (i_last < 0)
        return count;
    if (i_left >= 0 && h_max <= b1 && SegStart(segments, i_left) != a1)
    {
        // The cutter strip at the piece's leading edge keeps the old height.
        if (SplitSegment(segments, count, capacity, i_left, a1 + c, h_left, SegHeight(segments, i_left)) &&
            i_last >= i_left)
            ++i_last;
    }
    // Behind the piece's cutter strip the old height comes back.
    const bool split = SplitSegment(segments, count, capacity, i_last, static_cast<int32_t>(span_end),
                                    SegHeight(segments, i_last), h_last);
    if (!orderly)
    {
        NormalizeContour(segments, count, total, max_height);
        return 0;
    }
    NormalizeNear(segments, count, first_changed, split ? i_last + 1 : i_last, total, max_height);
    // The segment before the first changed one may have taken in its
    // neighbour.
    return std::max(first_changed - 1, 0);
}

// Appends a placed piece to layout's array and updates the individual's summary
// and the skylines.
void AppendPiece(TContourIndividual& individual, TPlacedPiece* array, const TPlacedPiece& piece, int32_t c,
                 TContourSkylines& skylines)
{
    array[individual.layout.num_pieces++] = piece;
    individual.last_x = std::max(individual.last_x, piece.x2);
    individual.last_y = std::max(individual.last_y, piece.y2);
    individual.covered_area += static_cast<double>(piece.length) * piece.width;
    skylines.AddPiece(piece.x1, piece.y1, piece.x2, piece.y2, c);
}

// Empties the individual's layout and summary; every piece not placed.
void ResetForPlacement(TContourIndividual& individual)
{
    individual.layout.num_pieces = 0;
    individual.layout.num_wastes = 0;
    individual.layout.num_cuts = 0;
    individual.last_x = 0;
    individual.last_y = 0;
    individual.covered_area = 0.0;
    for (int32_t k = 0; k < individual.PieceCount(); ++k)
        individual.placed_flags[k] = 255;
}

// Places piece p of the individual's table with the contour rule and its
// rotation gene; false when it fits nowhere or the piece array is full.
bool PlaceByContour(TContourIndividual& individual, const TRectDemandPiece* pieces, int32_t p,
                    const TRectRepositoryPiece& sheet, TPlacedPiece* array, int32_t c,
                    TContourSkylines& skylines)
{
    if (individual.layout.num_pieces >= individual.capacity)
        return false;
    const TRectDemandPiece& piece = pieces[p];
    int32_t x = 0;
    int32_t y = 0;
    int32_t o = 0;
    if (!FindContourPosition(piece, skylines, sheet, individual.rotation_genes[p], c, x, y, o))
        return false;
    individual.rotation_genes[p] = static_cast<uint8_t>(o);
    individual.placed_flags[p] = 0;
    const int32_t px = o == 0 ? piece.length : piece.width;
    const int32_t py = o == 0 ? piece.width : piece.length;
    TPlacedPiece placed;
    placed.x1 = x;
    placed.y1 = y;
    placed.x2 = x + px;
    placed.y2 = y + py;
    placed.length = px;
    placed.width = py;
    placed.index = piece.index;
    placed.id = piece.id;
    placed.rotated = static_cast<uint8_t>((o + piece.pre_rotated) % 2);
    AppendPiece(individual, array, placed, c, skylines);
    return true;
}

TRectRepositoryPiece WorkSheet(int32_t length, int32_t width)
{
    TRectRepositoryPiece sheet;
    sheet.length = length;
    sheet.width = width;
    return sheet;
}

// Grid lines along one axis: every piece's low edge - c when not negative and high
// edge + c when not beyond extent, plus 0 and extent; sorted, without repeats.
void GridLines(const TSheetLayout& layout, bool along_x, int32_t extent, int32_t c,
               std::vector<int32_t>& lines)
{
    lines.clear();
    lines.push_back(0);
    lines.push_back(extent);
    for (int32_t i = 0; i < layout.num_pieces; ++i)
    {
        const TPlacedPiece& piece = layout.pieces[i];
        const int64_t low = static_cast<int64_t>(along_x ? piece.x1 : piece.y1) - c;
        const int64_t high = static_cast<int64_t>(along_x ? piece.x2 : piece.y2) + c;
        if (low >= 0)
            lines.push_back(static_cast<int32_t>(low));
        if (high <= extent)
            lines.push_back(static_cast<int32_t>(high));
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
}

TWasteRect MakeWaste(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    TWasteRect rect;
    rect.x1 = x1;
    rect.y1 = y1;
    rect.x2 = x2;
    rect.y2 = y2;
    rect.length = x2 - x1;
    rect.width = y2 - y1;
    return rect;
}

// Centre test: the two rectangles overlap across y.
bool OverlapAlongY(const TWasteRect& a, const TWasteRect& b)
{
    const int64_t distance =
        std::llabs((static_cast<int64_t>(a.y1) + a.y2) - (static_cast<int64_t>(b.y1) + b.y2));
    return distance < static_cast<int64_t>(a.width) + b.width;
}

// The cells [lines[a], lines[a + 1]] whose inside the open interval (low, high)
// meets: a in [first, end), empty when first == end.
void ReachedCells(const std::vector<int32_t>& lines, int64_t low, int64_t high, int32_t& first, int32_t& end)
{
    const int32_t cells = lines.size() > 1 ? static_cast<int32_t>(lines.size()) - 1 : 0;
    const auto after_low = std::upper_bound(lines.begin(), lines.end(), low,
                                            [](int64_t value, int32_t line) { return value < line; });
    const auto from_high = std::lower_bound(lines.begin(), lines.end(), high,
                                            [](int32_t line, int64_t value) { return line < value; });
    first = std::max<int32_t>(static_cast<int32_t>(after_low - lines.begin()) - 1, 0);
    end = std::min<int32_t>(static_cast<int32_t>(from_high - lines.begin()), cells);
    if (first > end)
        first = end;
}

// The pieces that reach into some cell, grouped by key (a column in
// [0, slots)) in the order of their index: group a is
// order[offsets[a]] .. order[offsets[a + 1] - 1].
void ByColumn(const std::vector<int32_t>& first, const std::vector<int32_t>& end,
              const std::vector<int32_t>& key, int32_t slots, std::vector<int32_t>& offsets,
              std::vector<int32_t>& order)
{
    offsets.assign(static_cast<size_t>(slots) + 1, 0);
    int32_t reaching = 0;
    for (size_t i = 0; i < key.size(); ++i)
        if (first[i] < end[i])
        {
            ++offsets[static_cast<size_t>(key[i]) + 1];
            ++reaching;
        }
    for (int32_t a = 0; a < slots; ++a)
        offsets[static_cast<size_t>(a) + 1] += offsets[static_cast<size_t>(a)];
    order.resize(static_cast<size_t>(reaching));
    // offsets[a] serves as group a's fill cursor, which leaves it at the group's
    // end; the groups' starts come back by one shift.
    for (size_t i = 0; i < key.size(); ++i)
        if (first[i] < end[i])
            order[static_cast<size_t>(offsets[static_cast<size_t>(key[i])]++)] = static_cast<int32_t>(i);
    for (int32_t a = slots; a > 0; --a)
        offsets[static_cast<size_t>(a)] = offsets[static_cast<size_t>(a) - 1];
    offsets[0] = 0;
}

// Adds delta to the cover of the rows piece p reaches into.
void AddCover(TFreeRectWork& work, int32_t p, int32_t delta)
{
    const size_t k = static_cast<size_t>(p);
    for (int32_t r = work.first_row[k]; r < work.end_row[k]; ++r)
        work.cover[static_cast<size_t>(r)] += delta;
}

// The runs of free cells (rows of cover 0) of the column xa .. xb, each one
// free rectangle: it goes on from the column before when that had a run of
// the same rows (work.open, rising in y as the runs do, so one walk finds
// it), else it starts here. work.open then holds this column's runs.
void AddColumnRuns(TFreeRectWork& work, int32_t xa, int32_t xb)
{
    const std::vector<int32_t>& cover = work.cover;
    const std::vector<int32_t>& ys = work.ys;
    std::vector<TWasteRect>& rects = work.rects;
    work.reopened.clear();
    size_t before = 0;
    size_t r = 0;
    while (r < cover.size())
    {
        if (cover[r] != 0)
        {
            ++r;
            continue;
        }
        const size_t first = r;
        while (r < cover.size() && cover[r] == 0)
            ++r;
        const int32_t ya = ys[first];
        const int32_t yb = ys[r];
        while (before < work.open.size() && rects[static_cast<size_t>(work.open[before])].y1 < ya)
            ++before;
        if (before < work.open.size() && rects[static_cast<size_t>(work.open[before])].y1 == ya &&
            rects[static_cast<size_t>(work.open[before])].y2 == yb)
        {
            TWasteRect& rect = rects[static_cast<size_t>(work.open[before])];
            rect.x2 = xb;
            rect.length = xb - rect.x1;
            work.reopened.push_back(work.open[before]);
        }
        else
        {
            work.reopened.push_back(static_cast<int32_t>(rects.size()));
            rects.push_back(MakeWaste(xa, ya, xb, yb));
        }
    }
    std::swap(work.open, work.reopened);
}

// For every free rectangle, the rectangles that start at its right end and
// overlap it along y. The rectangles rise in (x1, y1) and do not overlap, so
// those starting at one x also rise in y2 and a rectangle's neighbours are
// one run of the array.
void FindRightNeighbours(TFreeRectWork& work)
{
    const std::vector<TWasteRect>& rects = work.rects;
    work.right_first.resize(rects.size());
    work.right_end.resize(rects.size());
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const TWasteRect& rect = rects[i];
        const auto first = std::partition_point(rects.begin(), rects.end(),
                                                [&rect](const TWasteRect& other) {
                                                    return other.x1 < rect.x2 ||
                                                           (other.x1 == rect.x2 && other.y2 <= rect.y1);
                                                });
        auto end = first;
        while (end != rects.end() && end->x1 == rect.x2 && OverlapAlongY(rect, *end))
            ++end;
        work.right_first[i] = static_cast<int32_t>(first - rects.begin());
        work.right_end[i] = static_cast<int32_t>(end - rects.begin());
    }
}

} // namespace

bool TContourSkylines::Allocate(int32_t piece_count, const TRunStop* stop)
{
    Release();
    const int32_t capacity = 5 * (piece_count > 0 ? piece_count : 0) + 1;
    const int32_t values = 3 * capacity;
    x_segments = NewRecords<int32_t>(values, stop);
    y_segments = x_segments != nullptr ? NewRecords<int32_t>(values, stop) : nullptr;
    if (y_segments == nullptr)
    {
        Release();
        return false;
    }
    FillRecords(x_segments, values, 0, nullptr);
    FillRecords(y_segments, values, 0, nullptr);
    segment_capacity = capacity;
    return true;
}

void TContourSkylines::Release()
{
    delete[] x_segments;
    delete[] y_segments;
    x_segments = nullptr;
    y_segments = nullptr;
    segment_capacity = 0;
    x_count = 0;
    y_count = 0;
}

void TContourSkylines::Reset(int32_t area_length, int32_t area_width)
{
    length = area_length;
    width = area_width;
    x_count = 0;
    y_count = 0;
    x_orderly = false;
    y_orderly = false;
    y_floor = 0;
    y_floor_height = INT32_MAX;
    if (segment_capacity < 1)
        return;
    x_segments[0] = 0;
    x_segments[1] = area_length;
    x_segments[2] = 0;
    y_segments[0] = 0;
    y_segments[1] = area_width;
    y_segments[2] = 0;
    x_count = 1;
    y_count = 1;
    x_orderly = area_length >= 1 && area_width >= 1;
    y_orderly = x_orderly;
}

void TContourSkylines::AddPiece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c)
{
    RaiseSkyline(x_segments, x_count, segment_capacity, x1, x2, y1, y2, c, length, width, x_orderly);
    const int32_t changed =
        RaiseSkyline(y_segments, y_count, segment_capacity, y1, y2, x1, x2, c, width, length, y_orderly);
    if (!y_orderly)
    {
        y_floor = 0;
        return;
    }
    // Heights only ever rise: the segments of the floor that the piece did
    // not reach are still too high, and those after it may have become so.
    y_floor = std::min(y_floor, changed);
    while (y_floor < y_count && SegHeight(y_segments, y_floor) > y_floor_height)
        ++y_floor;
}

void TContourSkylines::SetFloorHeight(int32_t height)
{
    y_floor_height = height;
    y_floor = 0;
    while (y_orderly && y_floor < y_count && SegHeight(y_segments, y_floor) > y_floor_height)
        ++y_floor;
}

bool FindContourPosition(const TRectDemandPiece& piece, const TContourSkylines& skylines,
                         const TRectRepositoryPiece& sheet, uint8_t rotation_gene, int32_t c, int32_t& x,
                         int32_t& y, int32_t& orientation)
{
    const int64_t right_end = static_cast<int64_t>(sheet.length) - sheet.trim.right;
    const int64_t far_end = static_cast<int64_t>(sheet.width) - sheet.trim.bottom;
    int32_t best_x = sheet.length;
    int32_t best_y = sheet.width;
    int32_t best_o = 0;
    bool found = false;
    int32_t orientations[2];
    const int32_t tries = Orientations(piece, rotation_gene, orientations);

    for (int32_t t = 0; t < tries; ++t)
    {
        const int32_t o = orientations[t];
        const int32_t px = o == 0 ? piece.length : piece.width;
        const int32_t py = o == 0 ? piece.width : piece.length;
        for (int32_t i = 0; i < skylines.x_count; ++i)
        {
            const int32_t own_height = SegHeight(skylines.x_segments, i);
            if (own_height >= best_y)
                continue;
            // The tests on the segment alone come first: a span rests at
            // least as high as its first segment, and most segments of a
            // long skyline fail them.
            if (far_end < static_cast<int64_t>(own_height) + py)
                continue;
            const int64_t start = SegStart(skylines.x_segments, i);
            // A piece may end within one cutter width of the usable edge, never in
            // the trim.
            const bool along =
                start + px + c <= right_end || (start + px <= right_end && start + px + c >= right_end);
            if (!along)
                continue;
            int32_t top = 0;
            if (!MeasureSpan(skylines.x_segments, skylines.x_count, i, px, c, top))
                continue;
            if (far_end < static_cast<int64_t>(top) + py)
                continue;
            if (top < best_y || (top == best_y && start < best_x))
            {
                best_x = static_cast<int32_t>(start);
                best_y = top;
                best_o = o;
                found = true;
            }
            break;
        }
    }

    for (int32_t t = 0; t < tries; ++t)
    {
        const int32_t o = orientations[t];
        const int32_t px = o == 0 ? piece.length : piece.width;
        const int32_t py = o == 0 ? piece.width : piece.length;
        // The floor's segments are all too high for the piece: the walk
        // would go past them (or stop at the first, as it then stops at the
        // next).
        const int32_t floor =
            skylines.y_orderly && right_end - px <= skylines.y_floor_height ? skylines.y_floor : 0;
        for (int32_t i = floor; i < skylines.y_count; ++i)
        {
            // The segments rise in start, and a candidate above the best so
            // far is never taken: none after this one is.
            const int64_t start = SegStart(skylines.y_segments, i);
            if (start > best_y)
                break;
            if (right_end < static_cast<int64_t>(SegHeight(skylines.y_segments, i)) + px)
                continue;
            const bool along =
                start + py + c <= far_end || (start + py <= far_end && far_end <= start + py + c);
            if (!along)
                continue;
            int32_t left = 0;
            if (!MeasureSpan(skylines.y_segments, skylines.y_count, i, py, c, left))
                continue;
            if (right_end < static_cast<int64_t>(left) + px)
                continue;
            if (start < best_y || (start == best_y && left < best_x))
            {
                best_x = left;
                best_y = static_cast<int32_t>(start);
                best_o = o;
                found = true;
            }
        }
    }

    if (found)
    {
        x = best_x;
        y = best_y;
        orientation = best_o;
    }
    return found;
}

namespace
{

// FindCompactPosition with the clearance test clear (i, x, y), which answers
// as PieceClearOfLaterPieces (source, i, x, y, c).
template <typename t_clear>
bool FindCompactPositionWith(const TSheetLayout& source, int32_t i, const TContourSkylines& skylines,
                             int32_t c, int32_t& x, int32_t& y, const t_clear& clear)
{
    const TPlacedPiece& piece = source.pieces[i];
    const int32_t px = piece.length;
    const int32_t py = piece.width;
    const int64_t length = skylines.length;
    const int64_t width = skylines.width;
    int32_t best_x = skylines.length;
    int32_t best_y = skylines.width;
    bool found = false;

    for (int32_t k = 0; k < skylines.x_count; ++k)
    {
        const int32_t own_height = SegHeight(skylines.x_segments, k);
        if (own_height >= best_y)
            continue;
        // As in FindContourPosition, the tests on the segment alone first.
        if (width < static_cast<int64_t>(own_height) + py)
            continue;
        const int64_t start = SegStart(skylines.x_segments, k);
        if (start + px > length)
            continue;
        if (start + px > piece.x2)
            continue;
        int32_t top = 0;
        if (!MeasureSpan(skylines.x_segments, skylines.x_count, k, px, c, top))
            continue;
        if (width < static_cast<int64_t>(top) + py)
            continue;
        if (!clear(i, static_cast<int32_t>(start), top))
            continue;
        if (top < best_y || (top == best_y && start < best_x))
        {
            best_x = static_cast<int32_t>(start);
            best_y = top;
            found = true;
        }
        break;
    }

    for (int32_t k = 0; k < skylines.y_count; ++k)
    {
        const int64_t start = SegStart(skylines.y_segments, k);
        if (start > best_y)
            break;
        const int64_t own_left = SegHeight(skylines.y_segments, k);
        if (length < own_left + px || own_left + px > piece.x2)
            continue;
        const bool along = start + py + c <= width || (start + py <= width && width <= start + py + c);
        if (!along)
            continue;
        int32_t left = 0;
        if (!MeasureSpan(skylines.y_segments, skylines.y_count, k, py, c, left))
            continue;
        if (length < static_cast<int64_t>(left) + px)
            continue;
        if (static_cast<int64_t>(left) + px > piece.x2)
            continue;
        // The clearance test last: a place no better than the best so far
        // would not be taken whatever it answers.
        if (!(start < best_y || (start == best_y && left < best_x)))
            continue;
        if (!clear(i, left, static_cast<int32_t>(start)))
            continue;
        best_x = left;
        best_y = static_cast<int32_t>(start);
        found = true;
    }

    if (found)
    {
        x = best_x;
        y = best_y;
    }
    return found;
}

} // namespace

bool FindCompactPosition(const TSheetLayout& source, int32_t i, const TContourSkylines& skylines, int32_t c,
                         int32_t& x, int32_t& y)
{
    return FindCompactPositionWith(source, i, skylines, c, x, y,
                                   [&source, c](int32_t k, int32_t at_x, int32_t at_y)
                                   { return PieceClearOfLaterPieces(source, k, at_x, at_y, c); });
}

bool FindCompactPosition(const TSheetLayout& source, int32_t i, const TPieceClearanceIndex& later_pieces,
                         const TContourSkylines& skylines, int32_t c, int32_t& x, int32_t& y)
{
    return FindCompactPositionWith(source, i, skylines, c, x, y,
                                   [&later_pieces, c](int32_t k, int32_t at_x, int32_t at_y)
                                   { return later_pieces.ClearOfLaterPieces(k, at_x, at_y, c); });
}

void DecodeContour(TContourIndividual& individual, const TRectDemandPiece* pieces,
                   const TRectRepositoryPiece& sheet, TPlacedPiece* scratch, int32_t c,
                   TContourSkylines& skylines)
{
    skylines.Reset(sheet.length, sheet.width);
    ResetForPlacement(individual);
    // Where the y-skyline is nearer the far end than the smallest side of
    // any piece, no piece fits: the search for a place starts above.
    int32_t smallest = INT32_MAX;
    for (int32_t k = 0; k < individual.PieceCount(); ++k)
    {
        const TRectDemandPiece& piece = pieces[individual.order[k]];
        smallest = std::min(smallest, std::min(piece.length, piece.width));
    }
    if (smallest != INT32_MAX)
        skylines.SetFloorHeight(static_cast<int32_t>(
            std::max<int64_t>(static_cast<int64_t>(sheet.length) - sheet.trim.right - smallest, INT32_MIN)));
    for (int32_t k = 0; k < individual.PieceCount(); ++k)
        PlaceByContour(individual, pieces, static_cast<int32_t>(individual.order[k]), sheet, scratch, c,
                       skylines);
    individual.x_segment_count = skylines.x_count;
    individual.y_segment_count = skylines.y_count;
    individual.area_max1 = 0.0;
    individual.area_max2 = 0.0;
    individual.area_max3 = 0.0;
}

void CompactLayout(TContourIndividual& target, const TEdgeIndividual& source, const TRectDemandPiece* pieces,
                   int32_t length, int32_t width, int32_t c, TContourSkylines& skylines, TCompactWork& work)
{
    skylines.Reset(length, width);
    ResetForPlacement(target);
    const int32_t n = std::min(target.PieceCount(), source.PieceCount());
    for (int32_t k = 0; k < n; ++k)
    {
        target.order[k] = source.order[k];
        target.rotation_genes[k] = source.rotation_genes[k];
        target.placed_flags[k] = source.placed_flags[k];
    }

    const TSheetLayout& from = source.layout;
    work.later_pieces.Build(from);
    work.by_index.clear();
    for (int32_t i = 0; i < from.num_pieces; ++i)
    {
        const TPlacedPiece& piece = from.pieces[i];
        int32_t x = 0;
        int32_t y = 0;
        if (target.layout.num_pieces < target.capacity &&
            FindCompactPosition(from, i, work.later_pieces, skylines, c, x, y))
        {
            TPlacedPiece moved = piece;
            moved.x1 = x;
            moved.y1 = y;
            moved.x2 = x + piece.length;
            moved.y2 = y + piece.width;
            AppendPiece(target, target.layout.pieces, moved, c, skylines);
            continue;
        }
        // Not re-seated: the normal placement below takes it. The demand
        // piece is the first of its index still flagged placed.
        if (work.by_index.empty())
        {
            work.by_index.reserve(static_cast<size_t>(n));
            for (int32_t p = 0; p < n; ++p)
                work.by_index.emplace_back(pieces[p].index, p);
            std::sort(work.by_index.begin(), work.by_index.end());
        }
        auto it = std::lower_bound(work.by_index.begin(), work.by_index.end(),
                                   std::make_pair(piece.index, INT32_MIN));
        for (; it != work.by_index.end() && it->first == piece.index; ++it)
        {
            if (target.placed_flags[it->second] == 0)
            {
                target.placed_flags[it->second] = 255;
                break;
            }
        }
    }

    if (target.layout.num_pieces < target.PieceCount())
    {
        const TRectRepositoryPiece sheet = WorkSheet(length, width);
        for (int32_t k = 0; k < n; ++k)
        {
            const int32_t p = static_cast<int32_t>(target.order[k]);
            if (target.placed_flags[p] == 255)
                PlaceByContour(target, pieces, p, sheet, target.layout.pieces, c, skylines);
        }
    }
    target.x_segment_count = skylines.x_count;
    target.y_segment_count = skylines.y_count;
    target.area_max1 = 0.0;
    target.area_max2 = 0.0;
    target.area_max3 = 0.0;
}

void CompactLayout(TContourIndividual& target, const TEdgeIndividual& source, const TRectDemandPiece* pieces,
                   int32_t length, int32_t width, int32_t c, TContourSkylines& skylines)
{
    TCompactWork work;
    CompactLayout(target, source, pieces, length, width, c, skylines, work);
}

void BuildWasteRectangles(TContourIndividual& individual, int32_t length, int32_t width, int32_t c,
                          TFreeRectWork& work, const TRunStop* stop)
{
    // A layout of a million pieces takes a while before its first column: a
    // stop is honoured before the grid lines are sorted, before the sweep,
    // between two of its columns and in the cutter gaps below.
    if (StopAsked(stop))
        return;
    const TSheetLayout& layout = individual.layout;
    std::vector<int32_t>& xs = work.xs;
    std::vector<int32_t>& ys = work.ys;
    GridLines(layout, true, length, c, xs);
    GridLines(layout, false, width, c, ys);
    const int32_t columns = static_cast<int32_t>(xs.size()) - 1;
    const int32_t rows = static_cast<int32_t>(ys.size()) - 1;

    // Each piece, grown by c, reaches into a block of cells; the sweep over the
    // columns below adds it to the rows' cover where its block starts and takes
    // it off where the block ends, so a cell costs one look at its row's cover
    // however many pieces the layout holds. Whether a piece reaches into a cell
    // is decided on the cell's inside, not on points of it: a cell one unit
    // thick along a piece's edge has its centre and corners on the edges.
    const int32_t n = layout.num_pieces > 0 ? layout.num_pieces : 0;
    work.first_column.resize(static_cast<size_t>(n));
    work.end_column.resize(static_cast<size_t>(n));
    work.first_row.resize(static_cast<size_t>(n));
    work.end_row.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
    {
        const TPlacedPiece& piece = layout.pieces[i];
        const size_t k = static_cast<size_t>(i);
        ReachedCells(xs, static_cast<int64_t>(piece.x1) - c, static_cast<int64_t>(piece.x2) + c,
                     work.first_column[k], work.end_column[k]);
        ReachedCells(ys, static_cast<int64_t>(piece.y1) - c, static_cast<int64_t>(piece.y2) + c,
                     work.first_row[k], work.end_row[k]);
        if (work.first_row[k] >= work.end_row[k])
            work.end_column[k] = work.first_column[k]; // reaches no cell
    }
    if (StopAsked(stop))
        return;
    const int32_t slots = columns > 0 ? columns + 1 : 1;
    ByColumn(work.first_column, work.end_column, work.first_column, slots, work.start_at, work.starting);
    ByColumn(work.first_column, work.end_column, work.end_column, slots, work.end_at, work.ending);

    // Free cells, column by column; a run of free cells above each other makes
    // one free rectangle, and so do such runs of the same rows side by side.
    work.rects.clear();
    work.cover.assign(static_cast<size_t>(rows > 0 ? rows : 0), 0);
    work.open.clear();
    for (int32_t a = 0; a < columns; ++a)
    {
        if (StopAsked(stop))
            return;
        const size_t column = static_cast<size_t>(a);
        for (int32_t e = work.end_at[column]; e < work.end_at[column + 1]; ++e)
            AddCover(work, work.ending[static_cast<size_t>(e)], -1);
        for (int32_t s = work.start_at[column]; s < work.start_at[column + 1]; ++s)
            AddCover(work, work.starting[static_cast<size_t>(s)], 1);
        AddColumnRuns(work, xs[column], xs[column + 1]);
    }

    // Room for the cutter between free rectangles that meet along a vertical
    // line: of two neighbours, the one with the larger y1, or at equal y1 the
    // one with the smaller y2, gives way by c. Only rectangles that met before
    // any gave way can meet: they do not overlap, so a side that has moved
    // meets nothing but rectangles shrunk to nothing, for which giving way
    // changes nothing.
    std::vector<TWasteRect>& rects = work.rects;
    FindRightNeighbours(work);
    for (size_t i = 0; i < rects.size(); ++i)
    {
        if (StopAsked(stop))
            return;
        const int32_t line = rects[i].x2;
        for (int32_t k = work.right_first[i]; k < work.right_end[i]; ++k)
        {
            if (rects[i].x2 != line)
                break;
            TWasteRect& left = rects[i];
            TWasteRect& right = rects[static_cast<size_t>(k)];
            if (right.x1 != line)
                continue;
            if (left.y1 > right.y1 || (left.y1 == right.y1 && left.y2 < right.y2))
            {
                left.x2 -= c;
                left.length -= c;
                if (left.length < 0)
                {
                    left.length = 0;
                    left.x2 = left.x1;
                }
            }
            else
            {
                right.x1 += c;
                right.length -= c;
                if (right.length < 0)
                {
                    right.length = 0;
                    right.x1 = right.x2;
                }
            }
        }
    }

    int32_t count = static_cast<int32_t>(rects.size());
    if (count > individual.waste_capacity)
    {
        delete[] individual.layout.wastes;
        individual.layout.wastes = new TWasteRect[count];
        individual.waste_capacity = count;
    }
    for (int32_t i = 0; i < count; ++i)
        individual.layout.wastes[i] = rects[static_cast<size_t>(i)];
    RemoveEmptyWastes(individual.layout.wastes, count);
    individual.layout.num_wastes = count;

    individual.free_area = 0.0;
    individual.area_max1 = 0.0;
    individual.area_max2 = 0.0;
    individual.area_max3 = 0.0;
    for (int32_t i = 0; i < count; ++i)
    {
        const TWasteRect& rect = individual.layout.wastes[i];
        const double area = static_cast<double>(rect.length) * rect.width;
        individual.free_area += area;
        KeepLargestAreas(area, individual.area_max1, individual.area_max2, individual.area_max3);
    }
}

void BuildWasteRectangles(TContourIndividual& individual, int32_t length, int32_t width, int32_t c,
                          const TRunStop* stop)
{
    TFreeRectWork work;
    BuildWasteRectangles(individual, length, width, c, work, stop);
}

void KeepLargestAreas(double area, double& max1, double& max2, double& max3)
{
    if (compare_with_tolerance(area, max1, 0.01) > 0)
    {
        max3 = max2;
        max2 = max1;
        max1 = area;
    }
    else if (compare_with_tolerance(area, max2, 0.01) > 0)
    {
        max3 = max2;
        max2 = area;
    }
    else if (compare_with_tolerance(area, max3, 0.01) > 0)
        max3 = area;
}

int32_t PieceRowOrder(const TPlacedPiece& a, const TPlacedPiece& b)
{
    const int64_t dy = std::llabs((static_cast<int64_t>(a.y1) + a.y2) - (static_cast<int64_t>(b.y1) + b.y2));
    if (dy < static_cast<int64_t>(a.width) + b.width)
        return a.x1 < b.x1 ? -1 : 1;
    const int64_t dx = std::llabs((static_cast<int64_t>(a.x1) + a.x2) - (static_cast<int64_t>(b.x1) + b.x2));
    if (dx < static_cast<int64_t>(a.length) + b.length && a.y1 >= b.y1)
        return 1;
    return -1;
}

bool PointInPiece(const TSheetLayout& layout, int32_t x, int32_t y, int32_t margin)
{
    for (int32_t i = 0; i < layout.num_pieces; ++i)
    {
        const TPlacedPiece& piece = layout.pieces[i];
        if (static_cast<int64_t>(piece.x1) - margin < x && x < static_cast<int64_t>(piece.x2) + margin &&
            static_cast<int64_t>(piece.y1) - margin < y && y < static_cast<int64_t>(piece.y2) + margin)
            return true;
    }
    return false;
}

void AddWasteRectangle(TSheetLayout& layout, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    GrowWasteArray(layout, 1);
    layout.wastes[layout.num_wastes++] = MakeWaste(x1, y1, x2, y2);
}
