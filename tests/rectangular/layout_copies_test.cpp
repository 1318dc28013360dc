#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rectangular/search/layout_copies.h"
#include "tests/rectangular/stop_looks.h"
#include "tests/support/rectangular/layout_checks.h"

namespace
{

// An offered piece as the frame hands it to the core: its size as offered,
// its rotation byte, and whether the grain rule offered it turned (length
// and width already swapped, pre_rotated 1).
struct Offered
{
    int32_t length, width;
    uint8_t allow_rotation;
    uint8_t pre_rotated = 0;
};

// A layout piece: the offered piece it stands on, and whether it lies turned
// against that piece's offered record.
struct LayoutPiece
{
    int32_t piece;
    uint8_t turned;
};

// An offer table with a layout on it, as the core holds them when it counts:
// the layout's own pieces and the ones listed as placed elsewhere have copy
// number 0, every other piece -1, and the layout's piece array has room for
// offered_count records. A layout piece's rotated byte is written as a
// search writes it: how the piece lies against its part as the caller gave
// it, so turned against its offered record unless it was offered turned.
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
            piece.pre_rotated = offered[j].pre_rotated;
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
            const bool turned = placed[i].turned != 0;
            record.x2 = record.x1 + (turned ? part.width : part.length);
            record.y2 = record.y1 + (turned ? part.length : part.width);
            record.length = record.x2 - record.x1;
            record.width = record.y2 - record.y1;
            record.rotated = uint8_t(turned != (part.pre_rotated != 0) ? 1 : 0);
            record.index = placed[i].piece;
            record.id = part.id;
            piece_sheet[size_t(placed[i].piece)] = 0;
        }
        for (int32_t j : placed_elsewhere)
            piece_sheet[size_t(j)] = 0;
    }
};

// How an offered piece can lie on a layout piece's rectangle: -1 not at all,
// 0 as offered, 1 turned against its offered record. It is a stand-in when
// it has the size of the layout piece's part, or may turn and has that size
// swapped; it lies as offered when its length and width are the rectangle's
// along x and y, and turned when it may turn and they are the rectangle's
// swapped. A square fits both ways: it then lies as the layout piece does
// if it may, else as offered.
int32_t WayToLie(const TRectDemandPiece& piece, const TRectDemandPiece& part, const TPlacedPiece& place,
                 bool place_turned)
{
    const bool may_turn = piece.allow_rotation != 0;
    const bool same = piece.length == part.length && piece.width == part.width;
    const bool swapped = may_turn && piece.length == part.width && piece.width == part.length;
    if (!same && !swapped)
        return -1;
    const int32_t along_x = place.x2 - place.x1;
    const int32_t along_y = place.y2 - place.y1;
    const bool as_offered = piece.length == along_x && piece.width == along_y;
    const bool turned = may_turn && piece.width == along_x && piece.length == along_y;
    if (as_offered && turned)
        return place_turned ? 1 : 0;
    if (as_offered)
        return 0;
    return turned ? 1 : -1;
}

// The plain count, from the rule rather than from an index: every piece of
// every copy walks the offered pieces from the first one and takes the
// first unplaced one that can lie on its rectangle; the slot gets that
// piece's own rotated byte.
int32_t ReferenceCount(TSheetLayout& layout, std::vector<int32_t>& piece_sheet,
                       const std::vector<TRectDemandPiece>& pieces, const std::vector<LayoutPiece>& placed)
{
    const int32_t m = layout.num_pieces;
    if (m == 0)
        return 1;
    int32_t copies = 1;
    for (int32_t c = 1; (c + 1) * m <= layout.offered_count; ++c)
    {
        std::vector<int32_t> taken;
        std::vector<int32_t> ways;
        for (int32_t i = 0; i < m; ++i)
        {
            const TRectDemandPiece& part = pieces[size_t(layout.pieces[i].index)];
            int32_t match = -1;
            int32_t way = -1;
            for (size_t j = 0; j < pieces.size() && match < 0; ++j)
            {
                if (piece_sheet[j] != -1)
                    continue;
                way = WayToLie(pieces[j], part, layout.pieces[i], placed[size_t(i)].turned != 0);
                if (way >= 0)
                    match = int32_t(j);
            }
            if (match < 0)
            {
                for (int32_t back : taken)
                    piece_sheet[size_t(back)] = -1;
                return copies;
            }
            piece_sheet[size_t(match)] = c;
            taken.push_back(match);
            ways.push_back(way);
        }
        for (int32_t i = 0; i < m; ++i)
        {
            const TRectDemandPiece& piece = pieces[size_t(taken[size_t(i)])];
            TPlacedPiece& slot = layout.pieces[c * m + i];
            slot = layout.pieces[i];
            slot.index = taken[size_t(i)];
            slot.id = piece.id;
            slot.rotated = uint8_t((ways[size_t(i)] == 1) != (piece.pre_rotated != 0) ? 1 : 0);
        }
        copies = c + 1;
    }
    return copies;
}

// The offered pieces as parts: the size the caller gave (the offered one
// turned back when the grain rule offered it turned) and the ways it may
// lie: as offered always, turned against that only when it may turn.
std::vector<layout_checks::TCheckPart> OfferedParts(const std::vector<TRectDemandPiece>& pieces)
{
    std::vector<layout_checks::TCheckPart> parts;
    for (const TRectDemandPiece& piece : pieces)
    {
        const bool pre = piece.pre_rotated != 0;
        const bool may_turn = piece.allow_rotation != 0;
        layout_checks::TCheckPart part;
        part.length = pre ? piece.width : piece.length;
        part.width = pre ? piece.length : piece.width;
        part.as_given = !pre || may_turn;
        part.turned = pre || may_turn;
        parts.push_back(part);
    }
    return parts;
}

// Every copy's pieces lie as their rotated bytes say and as their parts may.
void ExpectCopiesLieAsTheirPartsMay(const Offer& offer, int32_t copies)
{
    const std::vector<layout_checks::TCheckPart> parts = OfferedParts(offer.pieces);
    const int32_t m = offer.layout.num_pieces;
    for (int32_t c = 0; c < copies; ++c)
    {
        layout_checks::TCheckLayout copy;
        for (int32_t i = 0; i < m; ++i)
        {
            const TPlacedPiece& p = offer.layout.pieces[c * m + i];
            copy.pieces.push_back({p.x1, p.y1, p.x2, p.y2, p.rotated, p.index, p.id});
        }
        EXPECT_TRUE(layout_checks::CheckOrientations(copy, parts)) << "copy " << c;
    }
}

// Counts the same offer with CountLayoutCopies and with the plain walk and
// compares the copy count, every copy number and every slot of the layout;
// every copy's pieces lie as their parts may.
void ExpectSameAsPlainWalk(const std::vector<Offered>& offered, const std::vector<LayoutPiece>& placed,
                           int32_t offered_count, TLayoutCopyBuffers& buffers, int32_t expected_copies = -1,
                           const std::vector<int32_t>& placed_elsewhere = {})
{
    Offer fast(offered, placed, offered_count, placed_elsewhere);
    Offer plain(offered, placed, offered_count, placed_elsewhere);
    const int32_t copies = CountLayoutCopies(fast.layout, fast.piece_sheet.data(), fast.pieces.data(),
                                             int32_t(fast.pieces.size()), buffers);
    const int32_t reference = ReferenceCount(plain.layout, plain.piece_sheet, plain.pieces, placed);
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
    ExpectCopiesLieAsTheirPartsMay(fast, copies);
}

// A case of the two fault tables: the count, and for every copy after the
// layout the offered piece and the rotated byte of each slot.
struct CopyCase
{
    const char* why;
    std::vector<Offered> offered;
    std::vector<LayoutPiece> layout;
    int32_t copies;
    std::vector<std::vector<int32_t>> pieces;  // per copy from 1: the offered piece of each slot
    std::vector<std::vector<uint8_t>> rotated; // per copy from 1: the rotated byte of each slot
};

void ExpectCopies(const CopyCase& c)
{
    SCOPED_TRACE(c.why);
    Offer offer(c.offered, c.layout, int32_t(c.offered.size()));
    TLayoutCopyBuffers buffers;
    const int32_t copies = CountLayoutCopies(offer.layout, offer.piece_sheet.data(), offer.pieces.data(),
                                             int32_t(offer.pieces.size()), buffers);
    ASSERT_EQ(c.copies, copies);
    const int32_t m = int32_t(c.layout.size());
    std::vector<int32_t> sheet(c.offered.size(), -1);
    for (const LayoutPiece& p : c.layout)
        sheet[size_t(p.piece)] = 0;
    for (int32_t k = 1; k < copies; ++k)
    {
        SCOPED_TRACE("copy " + std::to_string(k));
        for (int32_t i = 0; i < m; ++i)
        {
            const TPlacedPiece& slot = offer.layout.pieces[k * m + i];
            EXPECT_EQ(c.pieces[size_t(k) - 1][size_t(i)], slot.index) << "slot " << i;
            EXPECT_EQ(c.rotated[size_t(k) - 1][size_t(i)], slot.rotated) << "slot " << i;
            sheet[size_t(c.pieces[size_t(k) - 1][size_t(i)])] = k;
        }
    }
    EXPECT_EQ(sheet, offer.piece_sheet) << "copy numbers";
    ExpectCopiesLieAsTheirPartsMay(offer, copies);
    ExpectSameAsPlainWalk(c.offered, c.layout, int32_t(c.offered.size()), buffers, c.copies);
}

std::vector<Offered> Repeat(const Offered& piece, int32_t n)
{
    return std::vector<Offered>(size_t(n), piece);
}

std::vector<Offered> Join(std::vector<std::vector<Offered>> parts)
{
    std::vector<Offered> all;
    for (const std::vector<Offered>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<int32_t> Range(int32_t first, int32_t n)
{
    std::vector<int32_t> numbers;
    for (int32_t k = 0; k < n; ++k)
        numbers.push_back(first + k);
    return numbers;
}

std::vector<int32_t> Then(std::vector<int32_t> a, const std::vector<int32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<LayoutPiece> Lying(const std::vector<int32_t>& pieces, uint8_t turned)
{
    std::vector<LayoutPiece> layout;
    for (int32_t p : pieces)
        layout.push_back({p, turned});
    return layout;
}

std::vector<LayoutPiece> Then(std::vector<LayoutPiece> a, const std::vector<LayoutPiece>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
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
        {"squares match unturned; one that may not turn lies as offered in a turned square's place",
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

// The job of a follow-the-contour run: row A (206 x 280, may turn, 2 pieces)
// and row B (the same size, may not turn, 30 pieces) on boards of 1000 x 700.
// The first layout held 7 B and both A turned; its copy put B pieces into
// A's places, turned, and wrote them rotated 1. A grained job did the same:
// where a piece of grain 0 (free to turn on a grained sheet) lay turned, a
// copy put a piece that must follow the sheet's grain.
TEST(LayoutCopies, ACopyNeverTurnsAPieceThatMayNotTurn)
{
    const Offered row_a{206, 280, 1};
    const Offered row_b{206, 280, 0};
    const Offered sq{250, 250, 1};
    const Offered sq_fix{250, 250, 0};
    const Offered r{300, 200, 1};
    const Offered r_fix_t{200, 300, 0}; // r's size swapped, may not turn
    // 138 x 381 on a sheet of grain 2, as the grain rule offers them: grain 0
    // free to turn, grain 2 as given only.
    const Offered grain_0{138, 381, 1};
    const Offered grain_2{138, 381, 0};
    const std::vector<CopyCase> cases = {
        {"A x 2 then B x 30, the layout 7 B as given and both A turned: no B takes a turned place",
         Join({Repeat(row_a, 2), Repeat(row_b, 30)}),
         Then(Lying(Range(2, 7), 0), Lying({0, 1}, 1)),
         1,
         {},
         {}},
        {"B x 30 then A x 6: the A left over take the turned places while they last",
         Join({Repeat(row_b, 30), Repeat(row_a, 6)}),
         Then(Lying(Range(0, 7), 0), Lying({30, 31}, 1)),
         3,
         {Then(Range(7, 7), {32, 33}), Then(Range(14, 7), {34, 35})},
         {{0, 0, 0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 1, 1}}},
        {"both A as given: B pieces take their places, as given",
         Join({Repeat(row_a, 2), Repeat(row_b, 30)}),
         Then(Lying(Range(2, 7), 0), Lying({0, 1}, 0)),
         3,
         {Range(9, 9), Range(18, 9)},
         {std::vector<uint8_t>(9, 0), std::vector<uint8_t>(9, 0)}},
        {"where a grain 0 piece lay turned, grain 2 pieces are passed over for grain 0 ones",
         {grain_0, grain_2, grain_2, grain_0},
         {{0, 1}},
         2,
         {{3}},
         {{1}}},
        {"a square that may not turn takes a turned square's place lying as offered",
         {sq, sq_fix, sq_fix, sq},
         {{0, 1}},
         4,
         {{1}, {2}, {3}},
         {{0}, {0}, {1}}},
        {"a piece of the swapped size that may not turn stays out, even where it would lie as offered: "
         "a copy takes a piece of the part's size, or one that may turn",
         {r, r_fix_t, r_fix_t},
         {{0, 1}},
         1,
         {},
         {}},
    };
    for (const CopyCase& c : cases)
        ExpectCopies(c);
}

// A piece the grain rule offered turned (length and width swapped,
// pre_rotated 1) lies turned against its part: a search writes it rotated 1
// when it lies as offered. A copy that put it in the place of a piece
// offered as given wrote the place's byte, 0, and its edge bands were then
// laid on the wrong edges; the other way round the byte was 1 for a piece
// lying as given.
TEST(LayoutCopies, ACopyWritesTheRotatedByteOfThePieceItTakes)
{
    // On a sheet of grain 2: a part of 381 x 138 with grain 2 (offered as
    // given), a part of 138 x 381 with grain 1 (offered turned, so 381 x 138
    // as well) and one with grain 0 (free to turn).
    const Offered as_given{381, 138, 0};
    const Offered offered_turned{381, 138, 0, 1};
    const Offered grain_0{138, 381, 1};
    const std::vector<CopyCase> cases = {
        {"an offered-turned piece in the place of a piece offered as given: rotated 1",
         {as_given, offered_turned, offered_turned},
         {{0, 0}},
         3,
         {{1}, {2}},
         {{1}, {1}}},
        {"a piece offered as given in the place of an offered-turned one: rotated 0",
         {offered_turned, as_given, as_given},
         {{0, 0}},
         3,
         {{1}, {2}},
         {{0}, {0}}},
        {"a grain 0 piece turned into an offered-turned piece's place: rotated 1",
         {offered_turned, grain_0, grain_0},
         {{0, 0}},
         3,
         {{1}, {2}},
         {{1}, {1}}},
        {"an offered-turned piece in its own kind's place keeps rotated 1",
         {offered_turned, offered_turned, as_given},
         {{0, 0}},
         3,
         {{1}, {2}},
         {{1}, {0}}},
    };
    for (const CopyCase& c : cases)
        ExpectCopies(c);
}

TEST(LayoutCopies, RandomOffersGiveThePlainWalksChoices)
{
    // Few sizes, among them swaps of each other, a square, equal sizes that
    // differ in the rotation byte and pieces the grain rule offered turned,
    // so that cursors of different sizes meet on the same turnable pieces
    // and pieces of one size differ in how they may lie.
    const Offered kinds[] = {{300, 200, 0},    {200, 300, 0},    {300, 200, 1}, {200, 300, 1},
                             {200, 300, 0, 1}, {300, 200, 1, 1}, {150, 150, 0}, {150, 150, 1},
                             {150, 150, 0, 1}, {400, 120, 1},    {120, 400, 0}, {500, 500, 1}};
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
        // A search turns only a piece that may turn.
        std::vector<LayoutPiece> layout;
        for (int32_t i = 0; i < m; ++i)
        {
            const Offered& piece = offered[size_t(order[size_t(i)])];
            layout.push_back({order[size_t(i)], uint8_t(piece.allow_rotation != 0 ? random() % 2 : 0)});
        }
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

// The stop is looked at before the first piece of each copy and every 4,096
// pieces of one: asked while a copy is made, it lets a small layout's copy
// be finished and kept, and gives up a large layout's copy at the next look,
// its pieces unplaced again. The layout and the copies before stay.
TEST(LayoutCopies, AStopEndsTheCountWithTheCopiesFoundSoFar)
{
    // The count looks at the stop once before it starts, then with every
    // k_steps_between_stop_polls-th piece of each copy (its first among
    // them). The stop is raised at one of those looks, part way through.
    static_assert(k_steps_between_stop_polls == 4096, "the looks below are counted for 4096");
    const Offered a{500, 400, 1};
    struct Case
    {
        const char* why;
        int32_t layout_pieces;
        int32_t offered;
        int32_t raise_at; // the look that sees the stop, 1 the first
        int32_t copies;   // the layout and the copies kept
    };
    const std::vector<Case> cases = {
        {"one piece a copy: the stop comes with copy 1024's piece; copies 1 to 1023 are kept", 1, 3072, 1025,
         1024},
        {"5000 pieces a copy: the stop comes with copy 2's 4097th piece; copy 1 is kept, copy 2 given up",
         5000, 20000, 5, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::vector<LayoutPiece> layout;
        for (int32_t i = 0; i < c.layout_pieces; ++i)
            layout.push_back({i, 0});
        Offer offer(Repeat(a, c.offered), layout, c.offered);
        TRunStop stop{0};
        TStopLooks looks;
        looks.stop = &stop;
        looks.raise_at = c.raise_at;
        TLayoutCopyBuffers buffers;
        int32_t copies = 0;
        {
            TStopLookCounter counter(looks);
            copies = CountLayoutCopies(offer.layout, offer.piece_sheet.data(), offer.pieces.data(), c.offered,
                                       buffers, &stop);
        }
        ASSERT_EQ(1, stop.load()) << "the stop was raised part way";
        EXPECT_EQ(0, looks.after) << "the look that saw the stop was the count's last";
        EXPECT_EQ(c.copies, copies);
        // Copy k took pieces k x m to k x m + m - 1, and none after the
        // copies kept holds a copy number.
        const int32_t m = c.layout_pieces;
        int32_t misplaced = 0;
        for (int32_t j = 0; j < c.offered; ++j)
            misplaced += offer.piece_sheet[size_t(j)] != (j < copies * m ? j / m : -1);
        EXPECT_EQ(0, misplaced);
        int32_t wrong_slots = 0;
        for (int32_t s = m; s < copies * m; ++s)
            wrong_slots += offer.layout.pieces[s].index != s || offer.layout.pieces[s].rotated != 0;
        EXPECT_EQ(0, wrong_slots);
    }
}
