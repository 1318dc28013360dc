#include "rectangular/model/sheet_layout.h"

#include <cstring>

#include "rectangular/model/rect_arrays.h"

TSheetLayout::TSheetLayout()
{
    sheet_length = 0;
    sheet_width = 0;
    Init();
}

TSheetLayout::TSheetLayout(const TSheetLayout& source) : TSheetLayout()
{
    *this = source;
}

TSheetLayout::~TSheetLayout()
{
    Clear();
}

void TSheetLayout::Init()
{
    sheet_length = 0;
    sheet_width = 0;
    offered_count = 0;
    pieces = nullptr;
    num_pieces = 0;
    cuts = nullptr;
    num_cuts = 0;
    wastes = nullptr;
    num_wastes = 0;
}

TSheetLayout& TSheetLayout::operator=(const TSheetLayout& source)
{
    if (&source == this)
        return *this;
    delete[] pieces;
    delete[] cuts;
    delete[] wastes;
    pieces = CopyRecords(source.pieces, source.num_pieces);
    cuts = CopyRecords(source.cuts, source.num_cuts);
    wastes = CopyRecords(source.wastes, source.num_wastes);
    num_pieces = source.num_pieces;
    num_cuts = source.num_cuts;
    num_wastes = source.num_wastes;
    offered_count = source.offered_count;
    sheet_length = source.sheet_length;
    sheet_width = source.sheet_width;
    return *this;
}

bool TSheetLayout::operator==(const TSheetLayout& other) const
{
    if (sheet_length != other.sheet_length || sheet_width != other.sheet_width ||
        num_pieces != other.num_pieces || num_cuts != other.num_cuts || num_wastes != other.num_wastes)
        return false;
    for (int32_t i = 0; i < num_cuts; ++i)
        if (cuts[i] != other.cuts[i])
            return false;
    for (int32_t i = 0; i < num_wastes; ++i)
        if (wastes[i] != other.wastes[i])
            return false;
    for (int32_t i = 0; i < num_pieces; ++i)
        if (pieces[i] != other.pieces[i])
            return false;
    return true;
}

void TSheetLayout::Clear()
{
    delete[] pieces;
    delete[] cuts;
    delete[] wastes;
    pieces = nullptr;
    cuts = nullptr;
    wastes = nullptr;
    num_pieces = 0;
    num_cuts = 0;
    num_wastes = 0;
    offered_count = 0;
}

void TSheetLayout::SwapArrays(TPlacedPiece*& piece_holder, TCutLine*& cut_holder, TWasteRect*& waste_holder)
{
    TPlacedPiece* p = pieces;
    pieces = piece_holder;
    piece_holder = p;
    TCutLine* c = cuts;
    cuts = cut_holder;
    cut_holder = c;
    TWasteRect* w = wastes;
    wastes = waste_holder;
    waste_holder = w;
}

bool TSheetLayout::WriteXml(pugi::xml_node) const
{
    return true;
}

bool TSheetLayout::ReadXml(pugi::xml_node)
{
    return true;
}

void TSheetLayout::Dump(FILE* file) const
{
    std::fprintf(file, "L = %d W = %d\n", sheet_length, sheet_width);
    std::fprintf(file, "num pieces = %d\n", num_pieces);
    std::fprintf(file, "num cuts = %d\n", num_cuts);
    for (int32_t i = 0; i < num_cuts; ++i)
        cuts[i].Dump(file);
    std::fprintf(file, "num wastes = %d\n", num_wastes);
    for (int32_t i = 0; i < num_wastes; ++i)
        wastes[i].Dump(file);
}

namespace
{

// Segment s takes in its right neighbour next: its length grows by next's,
// never past total_length.
void AbsorbNext(int32_t* s, const int32_t* next, int32_t total_length)
{
    int64_t length = static_cast<int64_t>(s[1]) + next[1];
    if (s[0] + length > total_length)
        length = static_cast<int64_t>(total_length) - s[0];
    s[1] = static_cast<int32_t>(length);
}

// Whether next stays a segment of its own behind s: it has another height
// and some length.
bool StaysApart(const int32_t* s, const int32_t* next)
{
    return next[2] != s[2] && next[1] >= 1;
}

} // namespace

void ClampContourSegment(int32_t* segment, int32_t max_height)
{
    if (segment[2] < 0 || segment[1] < 1)
    {
        segment[1] = 0;
        segment[2] = 0;
    }
    else if (segment[2] > max_height)
        segment[2] = max_height;
}

int32_t MergeContourSegments(int32_t* segments, int32_t kept, int32_t from, int32_t end, int32_t total_length,
                             int32_t max_height, bool& merged)
{
    for (int32_t i = from; i < end; ++i)
    {
        int32_t* next = segments + 3 * i;
        ClampContourSegment(next, max_height);
        int32_t* s = segments + 3 * kept;
        if (StaysApart(s, next))
        {
            ++kept;
            if (kept != i)
                std::memcpy(segments + 3 * kept, next, 3 * sizeof(int32_t));
            continue;
        }
        AbsorbNext(s, next, total_length);
        merged = true;
    }
    return kept;
}

void NormalizeContour(int32_t* segments, int32_t& count, int32_t total_length, int32_t max_height)
{
    // A skyline is normalised after every piece placed: one pass clamps each
    // segment as it reaches it and merges it into the last one kept, which
    // gives what clamping all and then merging pass after pass gives. A kept
    // segment changes only by taking in later ones, and its length falls
    // below 1 only when it lies past total_length; then, and only then, a
    // further pass has something to merge, and the passes go on as before.
    if (count < 1)
        return;
    ClampContourSegment(segments, max_height);
    bool merged = false;
    const int32_t kept = MergeContourSegments(segments, 0, 1, count, total_length, max_height, merged);
    count = kept + 1;
    bool again = false;
    for (int32_t i = 1; merged && i < count; ++i)
        again = again || segments[3 * i + 1] < 1;

    merged = again;
    while (merged && count >= 2)
    {
        merged = false;
        int32_t i = 0;
        while (i < count - 1)
        {
            int32_t* s = segments + 3 * i;
            int32_t* next = s + 3;
            if (StaysApart(s, next))
            {
                ++i;
                continue;
            }
            AbsorbNext(s, next, total_length);
            std::memmove(next, next + 3, static_cast<size_t>(count - i - 2) * 3 * sizeof(int32_t));
            --count;
            merged = true;
        }
    }
}
