#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rectangular/search/layout_copies.h"

namespace
{

struct Offered
{
    int32_t length, width;
    uint8_t allow_rotation;
};

// A layout piece: the offered piece it stands on and its rotated byte.
struct LayoutPiece
{
    int32_t piece;
    uint8_t rotated;
};

// An offer table with a layout on it, as the core holds them when it counts:
// the layout's own pieces and the ones listed as placed elsewhere have copy
// number 0, every other piece -1, and the layout's piece array has room for
// offered_count records.
struct Offer
{
    std::vector<TRectDemandPiece> pieces;
    std::vector<int32_t> piece_sheet;
    TSheetLayout layout;

    Offer(const std::vector<Offered>& offered, const std::vector<LayoutPiece>& placed, int32_t offered_count,
          const std::vector<int32_t>& placed_elsewhere = {})
    {
        for (size_t j = 0; j < offered.size(); ++j)
        {
            TRectDemandPiece piece;
            piece.length = offered[j].length;
            piece.width = offered[j].width;
            piece.allow_rotation = offered[j].allow_rotation;
            piece.index = int32_t(j);
            piece.id = 9000 + j;
            pieces.push_back(piece);
        }
        piece_sheet.assign(offered.size(), -1);
        layout.offered_count = offered_count;
        layout.pieces = new TPlacedPiece[offered_count > 0 ? offered_count : 1];
        layout.num_pieces = int32_t(placed.size());
        for (size_t i = 0; i < placed.size(); ++i)
        {
            const TRectDemandPiece& part = pieces[size_t(placed[i].piece)];
            TPlacedPiece& record = layout.pieces[i];
            record.x1 = int32_t(i) * 1000;
            record.y1 = 7;
            const bool turned = placed[i].rotated != 0;
            record.x2 = record.x1 + (turned ? part.width : part.length);
            record.y2 = record.y1 + (turned ? part.length : part.width);
            record.length = record.x2 - record.x1;
            record.width = record.y2 - record.y1;
            record.rotated = placed[i].rotated;
            record.index = placed[i].piece;
            record.id = part.id;
            piece_sheet[size_t(placed[i].piece)] = 0;
        }
        for (int32_t j : placed_elsewhere)
            piece_sheet[size_t(j)] = 0;
    }
};

// The plain count: every piece of every copy walks the offered pieces from
// the first one.
int32_t ReferenceCount(TSheetLayout& layout, std::vector<int32_t>& piece_sheet,
                       const std::vector<TRectDemandPiece>& pieces)
{
    const int32_t m = layout.num_pieces;
    if (m == 0)
        return 1;
    int32_t copies = 1;
    for (int32_t c = 1; (c + 1) * m <= layout.offered_count; ++c)
    {
        std::vector<int32_t> taken;
        std::vector<uint8_t> turned;
        for (int32_t i = 0; i < m; ++i)
        {
            const TRectDemandPiece& part = pieces[size_t(layout.pieces[i].index)];
            int32_t match = -1;
            uint8_t match_turned = 0;
            for (size_t j = 0; j < pieces.size() && match < 0; ++j)
            {
                if (piece_sheet[j] != -1)
                    continue;
                if (pieces[j].length == part.length && pieces[j].width == part.width)
                    match = int32_t(j);
                else if (pieces[j].allow_rotation != 0 && pieces[j].length == part.width &&
                         pieces[j].width == part.length)
                {
                    match = int32_t(j);
                    match_turned = 1;
                }
            }
            if (match < 0)
            {
                for (int32_t back : taken)
                    piece_sheet[size_t(back)] = -1;
                return copies;
            }
            piece_sheet[size_t(match)] = c;
            taken.push_back(match);
            turned.push_back(match_turned);
        }
        for (int32_t i = 0; i < m; ++i)
        {
            TPlacedPiece& slot = layout.pieces[c * m + i];
            slot = layout.pieces[i];
            slot.index = taken[size_t(i)];
            slot.id = pieces[size_t(taken[size_t(i)])].id;
            slot.rotated =
                turned[size_t(i)] ? uint8_t(layout.pieces[i].rotated ? 0 : 1) : layout.pieces[i].rotated;
        }
        copies = c + 1;
    }
    return copies;
}

// Counts the same offer with CountLayoutCopies and with the plain walk and
// compares the copy count, every copy number and every slot of the layout.
void ExpectSameAsPlainWalk(const std::vector<Offered>& offered, const std::vector<LayoutPiece>& placed,
                           int32_t offered_count, TLayoutCopyBuffers& buffers, int32_t expected_copies = -1,
                           const std::vector<int32_t>& placed_elsewhere = {})
{
    Offer fast(offered, placed, offered_count, placed_elsewhere);
    Offer plain(offered, placed, offered_count, placed_elsewhere);
    const int32_t copies = CountLayoutCopies(fast.layout, fast.piece_sheet.data(), fast.pieces.data(),
                                             int32_t(fast.pieces.size()), buffers);
    const int32_t reference = ReferenceCount(plain.layout, plain.piece_sheet, plain.pieces);
    if (expected_copies >= 0)
    {
        EXPECT_EQ(expected_copies, reference) << "the case's own count";
    }
    EXPECT_EQ(reference, copies);
    EXPECT_EQ(plain.piece_sheet, fast.piece_sheet);
    for (int32_t s = 0; s < offered_count; ++s)
    {
        SCOPED_TRACE("slot " + std::to_string(s));
        const TPlacedPiece& want = plain.layout.pieces[s];
        const TPlacedPiece& got = fast.layout.pieces[s];
        EXPECT_EQ(want.index, got.index);
        EXPECT_EQ(want.id, got.id);
        EXPECT_EQ(want.rotated, got.rotated);
        EXPECT_TRUE(want == got) << "corners";
    }
}

} // namespace

TEST(LayoutCopies, HandMadeOffersGiveThePlainWalksChoices)
{
    const Offered a{500, 400, 0};
    const Offered b{1000, 600, 0};
    const Offered r{300, 200, 1};     // may turn
    const Offered r_t{200, 300, 1};   // r's size swapped, may turn
    const Offered r_fix{200, 300, 0}; // r's size swapped, may not turn
    const Offered sq{250, 250, 1};
    const Offered sq_fix{250, 250, 0};
    const Offered unset{200, 300, 255}; // rotation not given counts as allowed
    struct Case
    {
        const char* why;
        std::vector<Offered> offered;
        std::vector<LayoutPiece> layout;
        int32_t copies;
        int32_t offered_count; // -1: as many as offered
    };
    const std::vector<Case> cases = {
        {"A, A, B with A x 5 and B x 3: one more copy, one A and one B left",
         {a, a, a, a, a, b, b, b},
         {{0, 0}, {1, 0}, {5, 0}},
         2,
         -1},
        {"mixed sizes interleaved in offered order", {b, a, b, a, a, b, a, b, a, a}, {{1, 0}, {0, 0}}, 4, -1},
        {"swapped sizes that may turn stand in, in offered order",
         {r, r_t, r, r_t, r_t, r},
         {{0, 0}, {2, 1}},
         3,
         -1},
        {"swapped sizes that may not turn never stand in", {r, r_fix, r, r_fix, r_fix, r}, {{0, 0}}, 3, -1},
        {"a layout holding a size and its swap shares the turnable pieces",
         {r, r_t, r_t, r, r_t, r, r_fix, r_t, r},
         {{1, 1}, {0, 0}, {2, 0}},
         3,
         -1},
        {"squares match unturned even when they may turn",
         {sq, sq_fix, sq, sq, sq_fix, sq},
         {{2, 1}, {0, 0}},
         3,
         -1},
        {"rotation not given counts as allowed", {r, unset, unset, r}, {{0, 0}}, 4, -1},
        {"the unfinished last copy is rolled back: A x 4, B x 2 for A, B",
         {a, a, b, a, a, b},
         {{0, 0}, {2, 0}},
         2,
         -1},
        {"a copy whose first piece has no match takes nothing", {a, b, b, b, b, b}, {{0, 0}, {1, 0}}, 1, -1},
        {"the offered count bounds the copies", {a, a, a, a, a, a}, {{0, 0}}, 3, 3},
        {"no piece in the layout: the layout alone", {a, b}, {}, 1, -1},
        {"a turned layout piece's stand-in turned back is unturned", {r_t, r, r_t, r}, {{1, 1}}, 4, -1},
    };
    TLayoutCopyBuffers buffers; // shared, as the core keeps them from sheet to sheet
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const int32_t offered_count = c.offered_count >= 0 ? c.offered_count : int32_t(c.offered.size());
        ExpectSameAsPlainWalk(c.offered, c.layout, offered_count, buffers, c.copies);
    }
}

TEST(LayoutCopies, RandomOffersGiveThePlainWalksChoices)
{
    // Few sizes, among them swaps of each other and a square, so that
    // cursors of different sizes meet on the same turnable pieces.
    const Offered kinds[] = {{300, 200, 0}, {200, 300, 0}, {300, 200, 1}, {200, 300, 1}, {150, 150, 0},
                             {150, 150, 1}, {400, 120, 1}, {120, 400, 0}, {500, 500, 1}};
    const int32_t kind_count = int32_t(sizeof(kinds) / sizeof(kinds[0]));
    std::mt19937 random(112);
    TLayoutCopyBuffers buffers;
    for (int32_t round = 0; round < 400; ++round)
    {
        const int32_t n = 1 + int32_t(random() % 60);
        const int32_t used_kinds = 1 + int32_t(random() % uint32_t(kind_count));
        const int32_t first_kind = int32_t(random() % uint32_t(kind_count));
        std::vector<Offered> offered;
        for (int32_t j = 0; j < n; ++j)
            offered.push_back(kinds[(first_kind + int32_t(random() % uint32_t(used_kinds))) % kind_count]);
        std::vector<int32_t> order(size_t(n), 0);
        for (int32_t j = 0; j < n; ++j)
            order[size_t(j)] = j;
        std::shuffle(order.begin(), order.end(), random);
        const int32_t m = 1 + int32_t(random() % uint32_t(std::min(n, 8)));
        std::vector<LayoutPiece> layout;
        for (int32_t i = 0; i < m; ++i)
            layout.push_back({order[size_t(i)], uint8_t(random() % 2)});
        // Pieces a search left placed beyond the layout are never taken.
        std::vector<int32_t> placed_elsewhere;
        if (random() % 3 == 0)
            for (int32_t j = m; j < n; ++j)
                if (random() % 4 == 0)
                    placed_elsewhere.push_back(order[size_t(j)]);
        const int32_t offered_count = random() % 4 == 0 ? int32_t(random() % uint32_t(n + 1)) : n;
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectSameAsPlainWalk(offered, layout, std::max(offered_count, m), buffers, -1, placed_elsewhere);
    }
}

TEST(LayoutCopies, AStopEndsTheCountWithTheCopiesFoundSoFar)
{
    // The stop is looked at before the first piece of each copy: raised
    // before the count, it leaves the layout alone and every other piece
    // unplaced.
    const Offered a{500, 400, 1};
    Offer offer({a, a, a, a}, {{0, 0}}, 4);
    TLayoutCopyBuffers buffers;
    TRunStop stop{1};
    EXPECT_EQ(
        1, CountLayoutCopies(offer.layout, offer.piece_sheet.data(), offer.pieces.data(), 4, buffers, &stop));
    EXPECT_EQ((std::vector<int32_t>{0, -1, -1, -1}), offer.piece_sheet);
}
