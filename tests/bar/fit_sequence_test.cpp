/*
 * Checks how a sequence of pieces is laid along one bar: which pieces are placed, how they are
 * turned, and how much length they take. run_fit turns a short list of lengths and angles into a
 * demand table and an order, calls FitSequence or one of its variants, and keeps the count,
 * sequence and laid pieces in a Fit. The tests compare the dispatcher with the variant for each
 * set of allowed turns, check blade, piece limit and leftover limits on square pieces, and check
 * which end of a mitred piece leads.
 */
#include "bar/bar_filler.h"
#include "bar/bar_piece.h"
#include "bar/demand_piece.h"
#include "bar/fit_sequence.h"
#include "bar/mitre_geometry.h"
#include "bar/piece_sequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The angles default to 90 at both ends, so a piece given by length alone is square.
struct Piece
{
    int32_t length;
    double angle1 = 90.0;
    double angle2 = 90.0;
};

struct Fit
{
    // Starts at -1 so that a fit which never writes its count cannot pass for one that placed
    // nothing.
    int32_t count = -1;
    TPieceSequence sequence;
    std::vector<TBarPiece> result;
};

using FitFunction = void (*)(const TBarFiller&, int32_t, const TDemandPiece*, TPieceSequence&, int32_t&,
                             TBarPiece*);

// Fits the pieces in their table order (or the given order) with fit.
void run_fit(const TBarFiller& filler, const std::vector<Piece>& pieces, Fit& out,
             FitFunction fit = FitSequence, uint8_t flip_first = 0, std::vector<int32_t> order = {})
{
    std::vector<TDemandPiece> table(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        table[i].length = pieces[i].length;
        table[i].angle1 = pieces[i].angle1;
        table[i].angle2 = pieces[i].angle2;
    }
    // No order given means table order. The number of entries to fit comes from the order, not the
    // table, so an order may be longer than the list of pieces, as in the test with an unset
    // entry.
    if (order.empty())
        for (size_t i = 0; i < pieces.size(); ++i)
            order.push_back(static_cast<int32_t>(i));
    const int32_t n = static_cast<int32_t>(order.size());
    out.sequence.Allocate(n);
    for (int32_t i = 0; i < n; ++i)
        out.sequence.order[i] = order[static_cast<size_t>(i)];
    out.sequence.flip_first = flip_first;
    // One entry more than the order, so the buffer has an element even when there is nothing to
    // fit.
    out.result.assign(order.size() + 1, TBarPiece());
    fit(filler, n, table.data(), out.sequence, out.count, out.result.data());
}

struct Turns
{
    uint8_t ox, oy, oz;
    bool operator==(const Turns& o) const { return ox == o.ox && oy == o.oy && oz == o.oz; }
};

Turns turns_of(const TBarPiece& p)
{
    return {p.Ox, p.Oy, p.Oz};
}

std::ostream& operator<<(std::ostream& out, const Turns& t)
{
    // The casts make the flags print as numbers; a uint8_t would go to the stream as a character.
    return out << "{Ox " << int(t.ox) << ", Oy " << int(t.oy) << ", Oz " << int(t.oz) << "}";
}

TEST(FitSequence, DispatchPicksTheVariantOfTheAllowedTurns)
{
    const Turns none{0, 0, 0}, ox{1, 0, 0}, oy{0, 1, 0}, oz{0, 0, 1}, ox_oz{1, 0, 1}, oy_oz{0, 1, 1};
    struct Case
    {
        const char* why;
        uint8_t ox, oy, oz;
        FitFunction variant;
        Turns first, second;
    };
    // A first piece (30, 150) with equal folds, flip_first set, then (120, 60).
    const Case cases[] = {
        {"no turn: the second starts at 120 behind 150", 0, 0, 0, FitSequenceNoRotation, none, none},
        {"Ox: the flipped first ends at 30, so 120 already lies opposite", 1, 0, 0, FitSequenceOx, ox, none},
        {"Oy: equal costs both ways, A kept", 0, 1, 0, FitSequenceOy, oy, none},
        {"Oz: the flipped first ends at 30, A starts opposite at 120", 0, 0, 1, FitSequenceOz, oz, none},
        {"Ox and Oy: equal folds turn the first; the second turns over", 1, 1, 0, FitSequenceOxOy, oy, ox},
        {"Ox and Oz: the first takes both; the second turns over", 1, 0, 1, FitSequenceOxOz, ox_oz, ox},
        {"Oy and Oz: the second turns with both", 0, 1, 1, FitSequenceOyOz, oy, oy_oz},
        {"all three: equal folds leave the first as it is", 1, 1, 1, FitSequenceOxOyOz, none, ox},
    };
    // Two pieces of 300 in a bar of 1000 fit however they are turned, so the cases differ in their
    // turns and not in the count.
    const std::vector<Piece> pieces = {{300, 30.0, 150.0}, {300, 120.0, 60.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TBarFiller filler;
        filler.BarLength = 1000;
        filler.Width = 10;
        filler.BladeWidth = 2;
        filler.SpaceBetweenCuts = 5.0;
        filler.OxRotationAllowed = c.ox;
        filler.OyRotationAllowed = c.oy;
        filler.OzRotationAllowed = c.oz;
        Fit dispatched, direct;
        run_fit(filler, pieces, dispatched, FitSequence, 1);
        // The same input goes straight to the variant expected for these flags. Equal count, turns
        // of the second piece and occupied length tie the dispatcher to that variant, while the
        // expected turns above fix the result itself.
        run_fit(filler, pieces, direct, c.variant, 1);
        ASSERT_EQ(2, dispatched.count);
        EXPECT_EQ(c.first, turns_of(dispatched.result[0]));
        EXPECT_EQ(c.second, turns_of(dispatched.result[1]));
        EXPECT_EQ(direct.count, dispatched.count);
        EXPECT_EQ(turns_of(direct.result[1]), turns_of(dispatched.result[1]));
        EXPECT_EQ(direct.sequence.occupied_length, dispatched.sequence.occupied_length);
        for (int32_t k = 0; k < 2; ++k)
            EXPECT_EQ(k, dispatched.result[static_cast<size_t>(k)].demand_index);
    }
}

TEST(FitSequence, SquarePiecesAndTheLimits)
{
    struct Case
    {
        const char* why;
        std::vector<Piece> pieces;
        // Zero for max_pieces means no limit. With the two waste limits set, a leftover is
        // accepted up to max_garbage or from min_reused on: for 50 and 500, a rest of 700 passes
        // and one of 200 or 400 does not.
        int32_t blade, max_pieces, max_garbage, min_reused;
        int32_t count, placed;
        // Includes the blade between pieces but not one after the last: three 300s with blade 10
        // occupy 900 + 2 * 10 = 920, while the placed length is 900.
        double occupied;
        std::vector<int32_t> placed_indices;
    };
    const Case cases[] = {
        {"three 300s with blade 10", {{300}, {300}, {300}}, 10, 0, 0, 0, 3, 900, 920.0, {0, 1, 2}},
        {"a limit of 2 passes over the third", {{300}, {300}, {300}}, 10, 2, 0, 0, 2, 600, 610.0, {0, 1}},
        {"a piece that does not fit is passed over, a shorter one still placed",
         {{600}, {500}, {300}},
         0,
         0,
         0,
         0,
         2,
         900,
         900.0,
         {0, 2}},
        {"cut back to the last acceptable leftover: 700 after the 300 is reusable, 200 is neither",
         {{300}, {500}},
         0,
         0,
         50,
         500,
         1,
         300,
         300.0,
         {0}},
        {"no prefix acceptable: nothing placed", {{600}, {300}}, 0, 0, 50, 500, 0, 0, 0.0, {}},
        {"the first piece is laid even when longer than the bar",
         {{1200}, {100}},
         0,
         0,
         0,
         0,
         1,
         1200,
         1200.0,
         {0}},
        {"nothing to fit", {}, 0, 0, 0, 0, 0, 0, 0.0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TBarFiller filler;
        filler.BarLength = 1000;
        filler.BladeWidth = c.blade;
        filler.MaxPiecesPerBar = c.max_pieces;
        filler.MaxGarbageWaste = c.max_garbage;
        filler.MinReusedWaste = c.min_reused;
        Fit fit;
        run_fit(filler, c.pieces, fit);
        // Ends the test on a wrong count, because the loop below indexes the expected pieces by
        // the fitted count.
        ASSERT_EQ(c.count, fit.count);
        EXPECT_EQ(c.placed, fit.sequence.placed_length);
        EXPECT_DOUBLE_EQ(c.occupied, fit.sequence.occupied_length);
        for (int32_t k = 0; k < fit.count; ++k)
            EXPECT_EQ(c.placed_indices[static_cast<size_t>(k)],
                      fit.result[static_cast<size_t>(k)].demand_index);
    }
}

TEST(FitSequence, ThreeSquare300sLeaveSeventy)
{
    TBarFiller filler;
    filler.BarLength = 1000;
    filler.BladeWidth = 10;
    Fit fit;
    run_fit(filler, {{300}, {300}, {300}}, fit);
    TDemandPiece last;
    last.length = 300;
    double without_blade = 0.0;
    // The pieces occupy 920, and the cut behind the last one takes 10 more, which leaves 70.
    // Without any blade the rest is 1000 - 900 = 100.
    EXPECT_DOUBLE_EQ(70.0,
                     EndWaste(0, 1000, 10, fit.sequence, fit.result.data(), fit.count, last, without_blade));
    EXPECT_DOUBLE_EQ(100.0, without_blade);
}

TEST(FitSequence, AnOrderEndsAtItsFirstUnsetEntry)
{
    TBarFiller filler;
    filler.BarLength = 1000;
    Fit fit;
    // The -1 comes first, so the valid entries 0 and 1 behind it must not be reached, although
    // both pieces would fit the bar.
    run_fit(filler, {{300}, {300}}, fit, FitSequence, 0, {-1, 0, 1});
    EXPECT_EQ(0, fit.count);
    EXPECT_EQ(0, fit.sequence.placed_length);
    EXPECT_EQ(0.0, fit.sequence.occupied_length);
    EXPECT_EQ(0.0, fit.sequence.net_length);
}

TEST(FitSequence, AllTurnsChooseTheCheaperLeadingEnd)
{
    struct Case
    {
        const char* why;
        int32_t width;
        double space;
        Turns second;
    };
    // Behind a far end of 135, a piece (135, 90): A leads with 135 turned over
    // to 45 and shares the cut; B leads with its square end.
    const Case cases[] = {
        {"A saves a width of overlap", 10, 0.0, {1, 0, 0}},
        {"A saves the space", 0, 5.0, {1, 0, 0}},
        {"equal costs: B, whose fold 90 is above 45", 0, 0.0, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        // The turn flags keep the filler's defaults here; the expected results need both Ox and Oy
        // to be allowed.
        TBarFiller filler;
        filler.BarLength = 2000;
        // Width and space are the two costs being weighed. Each of the first two cases sets one of
        // them to 0 so that the other decides alone, and the third sets both to 0 to reach the
        // tie.
        filler.Width = c.width;
        filler.BladeWidth = 4;
        filler.SpaceBetweenCuts = c.space;
        Fit fit;
        run_fit(filler, {{500, 90.0, 135.0}, {500, 135.0, 90.0}}, fit);
        ASSERT_EQ(2, fit.count) << c.why;
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((Turns{0, 0, 0}), turns_of(fit.result[0]))
            << c.why << ": the first piece keeps its far end at 135";
        EXPECT_EQ(c.second, turns_of(fit.result[1])) << c.why;
    }
}

} // namespace
