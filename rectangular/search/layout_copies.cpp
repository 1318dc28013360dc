#include "rectangular/search/layout_copies.h"

#include <algorithm>

namespace
{

typedef TLayoutCopyBuffers::TSize TSize;

bool SizeBefore(const TSize& a, const TSize& b)
{
    return a.length < b.length || (a.length == b.length && a.width < b.width);
}

// Position of (length, width) in the ascending sizes, or -1.
int32_t FindSize(const std::vector<TSize>& sizes, int32_t length, int32_t width)
{
    const TSize key{length, width};
    const auto at = std::lower_bound(sizes.begin(), sizes.end(), key, SizeBefore);
    if (at == sizes.end() || at->length != length || at->width != width)
        return -1;
    return int32_t(at - sizes.begin());
}

// The sizes an offered piece stands in for: its own, and the swapped one
// when it may rotate. A square's swapped size is its own, and there the
// unturned match wins, so it is listed once.
struct TPieceSizes
{
    int32_t straight = -1;
    int32_t turned = -1;
};

// Looks the sizes up once per run of equal pieces: offered tables come
// sorted, so most pieces repeat their predecessor's size.
class TSizeLookup
{
  public:
    explicit TSizeLookup(const std::vector<TSize>& sizes) : sizes(sizes) {}

    TPieceSizes Of(const TRectDemandPiece& piece)
    {
        const bool may_turn = piece.allow_rotation != 0 && piece.length != piece.width;
        if (!known || piece.length != length || piece.width != width || may_turn != last_may_turn)
        {
            known = true;
            length = piece.length;
            width = piece.width;
            last_may_turn = may_turn;
            last.straight = FindSize(sizes, length, width);
            last.turned = may_turn ? FindSize(sizes, width, length) : -1;
        }
        return last;
    }

  private:
    const std::vector<TSize>& sizes;
    bool known = false;
    int32_t length = 0;
    int32_t width = 0;
    bool last_may_turn = false;
    TPieceSizes last;
};

// The candidates of every size, in offered order, from the pieces unplaced
// when the count starts: a piece placed then stays placed.
void IndexCandidates(TLayoutCopyBuffers& buffers, const int32_t* piece_sheet, const TRectDemandPiece* pieces,
                     int32_t piece_count)
{
    const int32_t size_count = int32_t(buffers.sizes.size());
    std::vector<int32_t>& first = buffers.first;
    first.assign(size_t(size_count) + 1, 0);
    TSizeLookup counting(buffers.sizes);
    for (int32_t j = 0; j < piece_count; ++j)
    {
        if (piece_sheet[j] != -1)
            continue;
        const TPieceSizes of = counting.Of(pieces[j]);
        if (of.straight >= 0)
            ++first[size_t(of.straight) + 1];
        if (of.turned >= 0)
            ++first[size_t(of.turned) + 1];
    }
    for (int32_t s = 0; s < size_count; ++s)
        first[size_t(s) + 1] += first[size_t(s)];

    std::vector<int32_t>& cursor = buffers.cursor;
    cursor.assign(first.begin(), first.end() - 1);
    buffers.candidates.resize(size_t(first[size_t(size_count)]));
    TSizeLookup filling(buffers.sizes);
    for (int32_t j = 0; j < piece_count; ++j)
    {
        if (piece_sheet[j] != -1)
            continue;
        const TPieceSizes of = filling.Of(pieces[j]);
        const uint8_t may_turn = pieces[j].allow_rotation != 0 ? 1 : 0;
        if (of.straight >= 0)
            buffers.candidates[size_t(cursor[size_t(of.straight)]++)] = {j, 0, may_turn};
        if (of.turned >= 0)
            buffers.candidates[size_t(cursor[size_t(of.turned)]++)] = {j, 1, may_turn};
    }
    // Both cursors of a size start at its first candidate.
    cursor.resize(2 * size_t(size_count));
    for (int32_t s = 0; s < size_count; ++s)
    {
        cursor[2 * size_t(s)] = first[size_t(s)];
        cursor[2 * size_t(s) + 1] = first[size_t(s)];
    }
}

// Whether a candidate can take the place of a layout piece of its size that
// lies turned against its offered record: a swapped candidate then lies as
// offered (it may turn anyway), one of the size itself must turn, which a
// square need not.
bool FitsTurnedPlace(const TLayoutCopyBuffers::TCandidate& candidate, const TSize& size)
{
    return candidate.turned || candidate.may_turn || size.length == size.width;
}

} // namespace

int32_t CountLayoutCopies(TSheetLayout& layout, int32_t* piece_sheet, const TRectDemandPiece* pieces,
                          int32_t piece_count, TLayoutCopyBuffers& buffers, const TRunStop* stop)
{
    const int32_t m = layout.num_pieces;
    // Without room for a copy, or with the stop asked (which the first piece
    // of the first copy would see), the count ends before it takes a piece:
    // the index is not built. A layout of a million pieces would spend a
    // good part of a second on it.
    if (m == 0 || int64_t(2) * m > int64_t(layout.offered_count) || StopAsked(stop))
        return 1;

    // The layout's pieces come in runs of one part size: a key per run keeps
    // the sort short.
    std::vector<TSize>& sizes = buffers.sizes;
    sizes.clear();
    for (int32_t i = 0; i < m; ++i)
    {
        const TRectDemandPiece& part = pieces[layout.pieces[i].index];
        if (sizes.empty() || sizes.back().length != part.length || sizes.back().width != part.width)
            sizes.push_back({part.length, part.width});
    }
    std::sort(sizes.begin(), sizes.end(), SizeBefore);
    sizes.erase(std::unique(sizes.begin(), sizes.end(),
                            [](const TSize& a, const TSize& b)
                            { return a.length == b.length && a.width == b.width; }),
                sizes.end());
    buffers.size_of_piece.resize(size_t(m));
    buffers.lies_turned.resize(size_t(m));
    for (int32_t i = 0; i < m; ++i)
    {
        const TRectDemandPiece& part = pieces[layout.pieces[i].index];
        const TRectDemandPiece* before = i > 0 ? &pieces[layout.pieces[i - 1].index] : nullptr;
        if (before != nullptr && before->length == part.length && before->width == part.width)
            buffers.size_of_piece[size_t(i)] = buffers.size_of_piece[size_t(i) - 1];
        else
            buffers.size_of_piece[size_t(i)] = FindSize(sizes, part.length, part.width);
        // The rotated byte tells how the piece lies against its part as the
        // caller gave it; the pre-rotated byte, how it was offered.
        buffers.lies_turned[size_t(i)] = (layout.pieces[i].rotated != 0) != (part.pre_rotated != 0) ? 1 : 0;
    }
    IndexCandidates(buffers, piece_sheet, pieces, piece_count);
    buffers.found.resize(size_t(m));
    buffers.found_turned.resize(size_t(m));

    const TLayoutCopyBuffers::TCandidate* candidates = buffers.candidates.data();
    int32_t* cursor = buffers.cursor.data();
    const int32_t* first = buffers.first.data();
    const uint8_t* lies_turned = buffers.lies_turned.data();
    int32_t* found = buffers.found.data();
    uint8_t* found_turned = buffers.found_turned.data();
    int32_t copies = 1;
    for (int32_t c = 1; int64_t(c + 1) * m <= int64_t(layout.offered_count); ++c)
    {
        for (int32_t i = 0; i < m; ++i)
        {
            const int32_t s = buffers.size_of_piece[size_t(i)];
            const uint8_t turned_place = lies_turned[i];
            const TSize& size = sizes[size_t(s)];
            const int32_t end = first[s + 1];
            int32_t& k = cursor[2 * s + turned_place];
            // A stop ends the count as a piece without a match does, the
            // copies found kept.
            const bool stopped = StopAskedAtStep(stop, i);
            // A candidate that cannot lie in a turned place never can: its
            // cursor passes it for good, as it does a placed one.
            while (!stopped && k < end &&
                   (piece_sheet[candidates[k].piece] != -1 ||
                    (turned_place && !FitsTurnedPlace(candidates[k], size))))
                ++k;
            if (stopped || k == end)
            {
                for (int32_t back = 0; back < i; ++back)
                    piece_sheet[found[back]] = -1;
                return copies;
            }
            const TLayoutCopyBuffers::TCandidate& taken = candidates[k];
            ++k;
            piece_sheet[taken.piece] = c;
            found[i] = taken.piece;
            // A swapped candidate lies turned exactly where the layout piece
            // lies as offered; one of the size itself lies as the layout
            // piece does when it may turn, and a square that may not lies
            // as offered.
            found_turned[i] = taken.turned ? uint8_t(turned_place ? 0 : 1)
                                           : uint8_t(turned_place && taken.may_turn ? 1 : 0);
        }
        for (int32_t i = 0; i < m; ++i)
        {
            const TRectDemandPiece& piece = pieces[found[i]];
            TPlacedPiece& slot = layout.pieces[c * m + i];
            slot = layout.pieces[i];
            slot.index = found[i];
            slot.id = piece.id;
            // As a search writes it: how the piece lies against its part as
            // the caller gave it, by which its edge bands and grindings turn.
            slot.rotated = uint8_t((found_turned[i] != 0) != (piece.pre_rotated != 0) ? 1 : 0);
        }
        copies = c + 1;
    }
    return copies;
}
