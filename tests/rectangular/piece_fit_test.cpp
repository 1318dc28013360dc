/*
 * Checks when a piece fits a free rectangle, given cutter, break distances and sheet trims, and
 * how fitting pieces are picked from a demand table. The first part is a table of single decisions
 * close to their limits. The second part lets SelectFittingPieces write its choice, count and
 * capacity, and then puts most choices through the fit test again, so the two functions have to
 * agree. The small builders at the top fill just the fields these checks need.
 */
#include "rectangular/search/piece_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Stores the far corner as well as the size; both must agree, since edge rules need the corner and
// fit rules the size.
TWasteRect Rect(int32_t x1, int32_t y1, int32_t length, int32_t width)
{
    TWasteRect r;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x1 + length;
    r.y2 = y1 + width;
    r.length = length;
    r.width = width;
    return r;
}

TRectDemandPiece Piece(int32_t length, int32_t width, uint8_t allow_rotation = 0)
{
    TRectDemandPiece p;
    p.length = length;
    p.width = width;
    p.allow_rotation = allow_rotation;
    return p;
}

TRectRepositoryPiece Sheet(int32_t length, int32_t width, TTrim trim = TTrim())
{
    TRectRepositoryPiece s;
    s.length = length;
    s.width = width;
    s.trim = trim;
    return s;
}

TRectangularParameters Params(int32_t cutter, int32_t break_length, int32_t break_width)
{
    TRectangularParameters p;
    p.cutter_thickness = cutter;
    p.minimal_break_length_2d = break_length;
    p.minimal_break_width = break_width;
    return p;
}

// One decision of the fit test. Orientation 1 puts the piece's width on x and its length on y. The
// trims are given in the order top, left, bottom, right.
struct FitCase
{
    const char* why;
    int32_t piece_length, piece_width;
    int32_t orientation;
    TWasteRect rect;
    TTrim trim;
    int32_t cutter, break_length, break_width;
    bool fits;
};

TEST(PieceFitsInWaste, CasesTable)
{
    // The sheet is 3000 x 2000; the free rectangle of most cases lies inside it,
    // away from every edge.
    const TWasteRect inner = Rect(100, 100, 1000, 500);
    // Trim cases need a rectangle that touches the sheet edge. At the left edge a trim of 10
    // leaves 990, so 986 + 4 fits and 996 does not. At the right edge a trim of 20 takes the place
    // of the cut: 980 leaves 20 and fits, 985 leaves 15 and does not.
    const std::vector<FitCase> cases = {
        {"room for the cut behind the piece", 996, 100, 0, inner, TTrim(), 4, 0, 0, true},
        {"remainder of one unit vanishes in the cut", 997, 100, 0, inner, TTrim(), 4, 0, 0, true},
        {"exact length", 1000, 100, 0, inner, TTrim(), 4, 0, 0, true},
        {"one unit too long", 1001, 100, 0, inner, TTrim(), 4, 0, 0, false},
        {"break 50: leftover narrower than the break", 947, 100, 0, inner, TTrim(), 4, 50, 0, false},
        {"break 50: leftover just under the break", 995, 100, 0, inner, TTrim(), 4, 50, 0, false},
        {"break 50: room for cut and break", 946, 100, 0, inner, TTrim(), 4, 50, 0, true},
        {"break 50: remainder within one cutter width", 996, 100, 0, inner, TTrim(), 4, 50, 0, true},
        {"break length applies on x only", 100, 460, 0, inner, TTrim(), 4, 50, 0, true},
        {"break width applies on y", 100, 460, 0, inner, TTrim(), 4, 0, 50, false},
        {"turned piece: length on y", 100, 600, 1, inner, TTrim(), 4, 0, 0, true},
        {"turned piece too long on y", 600, 100, 1, inner, TTrim(), 4, 0, 0, false},
        {"leading trim at the sheet's left edge shortens the rectangle", 996, 100, 0, Rect(0, 100, 1000, 500),
         TTrim(0, 10, 0, 0), 4, 0, 0, false},
        {"leading trim at the left edge: 10 shorter still fits", 986, 100, 0, Rect(0, 100, 1000, 500),
         TTrim(0, 10, 0, 0), 4, 0, 0, true},
        {"left trim ignored away from the edge", 996, 100, 0, inner, TTrim(0, 10, 0, 0), 4, 0, 0, true},
        {"trailing trim at the right edge, first rule", 980, 100, 0, Rect(2000, 100, 1000, 500),
         TTrim(0, 0, 0, 20), 4, 0, 0, true},
        {"trailing trim at the right edge: between trim and cutter rule", 985, 100, 0,
         Rect(2000, 100, 1000, 500), TTrim(0, 0, 0, 20), 4, 0, 0, false},
        {"top trim at the sheet's top edge", 100, 496, 0, Rect(100, 0, 1000, 500), TTrim(5, 0, 0, 0), 4, 0, 0,
         false},
        {"bottom trim at the sheet's bottom edge", 100, 490, 0, Rect(100, 1500, 1000, 500),
         TTrim(0, 0, 10, 0), 4, 0, 0, true},
        {"bottom trim larger than cut plus break", 100, 491, 0, Rect(100, 1500, 1000, 500),
         TTrim(0, 0, 10, 0), 4, 0, 0, false},
        {"break of -1 (not given) lowers the allowance", 997, 100, 0, inner, TTrim(), 4, -1, 0, true},
    };
    for (const FitCase& c : cases)
    {
        TRectangularParameters params = Params(c.cutter, c.break_length, c.break_width);
        // The piece keeps allow_rotation 0 even in the turned cases: the test answers for the
        // orientation it is given, and whether turning is allowed is for the caller to decide.
        EXPECT_EQ(PieceFitsInWaste(Piece(c.piece_length, c.piece_width), c.rect, c.orientation,
                                   Sheet(3000, 2000, c.trim), params),
                  c.fits)
            << c.why;
    }
}

// Every chosen piece, as written (turned ones already swapped), fits unrotated.
void ExpectChosenFit(const TRectDemandPiece* out, int32_t n, const TWasteRect& rect,
                     const TRectRepositoryPiece& sheet, const TRectangularParameters& params)
{
    for (int32_t i = 0; i < n; ++i)
        EXPECT_TRUE(PieceFitsInWaste(out[i], rect, 0, sheet, params)) << "chosen piece " << i;
}

// A run of equal pieces is cut off once its area would exceed the sheet: 1000 * 1000 / (500 * 500)
// = 4, so six of the ten are left out.
TEST(SelectFittingPieces, AreaCapPerRun)
{
    std::vector<TRectDemandPiece> offered(10, Piece(500, 500));
    for (int32_t i = 0; i < 10; ++i)
        offered[i].index = i;
    TRectRepositoryPiece sheet = Sheet(1000, 1000);
    TWasteRect rect = Rect(0, 0, 1000, 1000);
    TRectangularParameters params = Params(0, 0, 0);
    // Sized for all offered pieces, since the number chosen is known only after the call.
    std::vector<TRectDemandPiece> out(10);
    // Start at -1, a value the function cannot return as a count, to show that both are written.
    int32_t count = -1, capacity = -1;
    SelectFittingPieces(offered.data(), 10, rect, out.data(), count, capacity, sheet, params);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(capacity, 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(out[i].index, i) << "taken in table order";
    ExpectChosenFit(out.data(), count, rect, sheet, params);
}

TEST(SelectFittingPieces, CapacityFillsTheSheetWithTheSmallestRunsFirst)
{
    // Runs of areas 900, 100 and 400, five pieces each, on a sheet of area 2000:
    // capacity 5 (area 500) + ceil(1500 / 400) = 4, and then the area is used up.
    std::vector<TRectDemandPiece> offered;
    for (int32_t i = 0; i < 5; ++i)
        offered.push_back(Piece(30, 30));
    for (int32_t i = 0; i < 5; ++i)
        offered.push_back(Piece(10, 10));
    for (int32_t i = 0; i < 5; ++i)
        offered.push_back(Piece(20, 20));
    TRectRepositoryPiece sheet = Sheet(50, 40);
    TWasteRect rect = Rect(0, 0, 50, 40);
    TRectangularParameters params = Params(0, 0, 0);
    std::vector<TRectDemandPiece> out(offered.size());
    int32_t count = 0, capacity = 0;
    SelectFittingPieces(offered.data(), 15, rect, out.data(), count, capacity, sheet, params);
    // The cap holds for each run on its own and includes equality: 2 * 900 = 1800 stays within
    // 2000 while a third piece would not, and 5 * 400 reaches exactly 2000. That is why the count
    // of 12 can be above the capacity of 9.
    EXPECT_EQ(count, 2 + 5 + 5) << "two of the 900-area run stay within the sheet area";
    EXPECT_EQ(capacity, 9);
    ExpectChosenFit(out.data(), count, rect, sheet, params);
}

// The rectangle of 450 x 200 takes 100 x 400 only when turned to 400 x 100. A piece that fits
// neither way is dropped without ending the selection.
TEST(SelectFittingPieces, TurnedRunsAndSkippedPieces)
{
    std::vector<TRectDemandPiece> offered = {
        Piece(100, 400, 1), // fits only turned
        Piece(100, 400, 0), // equal in size: same turned run, even without the rotation flag
        Piece(500, 500, 1), // fits neither way: skipped alone
        Piece(300, 100, 0), // fits unrotated
        Piece(300, 100, 1), // rotation flag differs: a new unrotated run
    };
    for (size_t i = 0; i < offered.size(); ++i)
    {
        offered[i].index = static_cast<int32_t>(i);
        // The index and the id differ, so a mix-up of the two in the copied records would show.
        offered[i].id = 100 + i;
    }
    TRectRepositoryPiece sheet = Sheet(3000, 3000);
    TWasteRect rect = Rect(100, 100, 450, 200);
    TRectangularParameters params = Params(0, 0, 0);
    std::vector<TRectDemandPiece> out(offered.size());
    int32_t count = 0, capacity = 0;
    SelectFittingPieces(offered.data(), 5, rect, out.data(), count, capacity, sheet, params);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(out[0].index, 0);
    // A turned piece is written with its sides swapped and pre_rotated set to 1, so later steps
    // can treat it as unrotated.
    EXPECT_EQ(out[0].length, 400);
    EXPECT_EQ(out[0].width, 100);
    EXPECT_EQ(out[0].pre_rotated, 1);
    EXPECT_EQ(out[0].id, 100u);
    EXPECT_EQ(out[1].index, 1);
    EXPECT_EQ(out[1].pre_rotated, 1);
    EXPECT_EQ(out[1].allow_rotation, 0) << "the rotation byte is copied";
    EXPECT_EQ(out[2].index, 3);
    EXPECT_EQ(out[2].pre_rotated, 0);
    EXPECT_EQ(out[3].index, 4);
    // The four pieces cover 140000 of a sheet of 9000000, so the area limits nothing and each
    // piece counts.
    EXPECT_EQ(capacity, 4);
    ExpectChosenFit(out.data(), count, rect, sheet, params);
}

TEST(SelectFittingPieces, NothingFitsWritesNothing)
{
    std::vector<TRectDemandPiece> offered = {Piece(500, 500, 1)};
    std::vector<TRectDemandPiece> out(1);
    // A marker that must survive the call: when nothing fits, the output array stays as it was
    // while count and capacity become 0.
    out[0].length = 77;
    int32_t count = -1, capacity = -1;
    SelectFittingPieces(offered.data(), 1, Rect(0, 0, 100, 100), out.data(), count, capacity, Sheet(100, 100),
                        Params(0, 0, 0));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(capacity, 0);
    EXPECT_EQ(out[0].length, 77);
    // An empty demand table is valid input and gives a count of 0.
    SelectFittingPieces(offered.data(), 0, Rect(0, 0, 100, 100), out.data(), count, capacity, Sheet(100, 100),
                        Params(0, 0, 0));
    EXPECT_EQ(count, 0);
}

} // namespace
