// Hand edits on sheets with trims, loaded as a run leaves its layouts: the
// top and left trims lie outside every waste, while the wastes along the
// right and bottom edges reach the sheet's edge with the trim inside them.
// No insertion or move may lay a piece in a trim.

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rectangular/editor/manual_layout_editor.h"
#include "rectangular/manual_layout_editor_fixture.h"
#include "tests/support/rectangular/layout_checks.h"

namespace
{

// The read layout as the shared checkers take it.
layout_checks::TCheckLayout ForChecks(const EditLayout& l)
{
    layout_checks::TCheckLayout out;
    out.length = l.length;
    out.width = l.width;
    out.trim = l.trim;
    for (const EditPiece& p : l.pieces)
        out.pieces.push_back({p.r.x1, p.r.y1, p.r.x2, p.r.y2, 0, 0, p.id});
    return out;
}

// An empty sheet as a run hands it over: one waste from the corner inside
// the top and left trims to the sheet's far edges.
EditLayout EmptyRunSheet(int32_t length, int32_t width, const TTrim& trim)
{
    EditLayout l;
    l.length = length;
    l.width = width;
    l.trim = trim;
    l.wastes = {{trim.left, trim.top, length, width}};
    return l;
}

// A 1000 x 600 sheet with trims of 10 and a kerf of 4: piece 0 at (10, 10)-
// (400, 538), a cut beside it at x = 400, a cut below it at y = 538 across
// the sheet; the waste right of it (404, 10)-(1000, 538) and the strip
// below (10, 542)-(1000, 600), each holding a trim of 10 at its far edges.
EditLayout TrimmedBoard()
{
    EditLayout l;
    l.length = 1000;
    l.width = 600;
    l.trim = TTrim(10);
    l.pieces = {{{10, 10, 400, 538}, 1}};
    l.cuts = {{10, 538, 1000, 538, 4}, {400, 10, 400, 538, 4}};
    l.wastes = {{404, 10, 1000, 538}, {10, 542, 1000, 600}};
    return l;
}

std::string Dump(const EditLayout& l)
{
    std::ostringstream o;
    for (const EditPiece& p : l.pieces)
        o << " P" << p.r;
    o << "\n";
    for (const EditCut& c : l.cuts)
        o << " C" << c;
    o << "\n";
    for (const EditRect& w : l.wastes)
        o << " W" << w;
    return o.str();
}

bool SameLayout(const EditLayout& a, const EditLayout& b)
{
    if (a.pieces.size() != b.pieces.size() || a.cuts != b.cuts || a.wastes != b.wastes)
        return false;
    for (size_t i = 0; i < a.pieces.size(); ++i)
        if (!(a.pieces[i].r == b.pieces[i].r) || a.pieces[i].id != b.pieces[i].id)
            return false;
    return true;
}

} // namespace

TEST(ManualLayoutEditorTrims, APieceIsLaidOffTheTrimsOrRefused)
{
    struct insertion
    {
        const char* why;
        EditLayout layout;
        EditRect asked; // the first corner and the piece's size
        bool laid;
        EditRect at;
    };
    const EditLayout board = TrimmedBoard();
    const EditLayout right_only = EmptyRunSheet(1000, 600, TTrim(0, 0, 0, 15));
    // A trim narrower than the kerf: the fit test lets a piece fill a waste
    // to within a kerf of its far edge.
    const EditLayout thin_trim = EmptyRunSheet(1000, 600, TTrim(0, 0, 0, 3));
    const std::vector<insertion> insertions = {
        {"the strip below holds 48 above the trim: 50 are refused", board, {218, 542, 318, 592}, false, {}},
        {"48 high, into the strip's corner, on the trim line",
         board,
         {218, 542, 318, 590},
         true,
         {10, 542, 110, 590}},
        {"asked near the far corner, it ends at both trims",
         board,
         {900, 580, 1000, 628},
         true,
         {890, 542, 990, 590}},
        {"in the waste's right half it ends at the right trim",
         board,
         {800, 20, 1000, 120},
         true,
         {790, 10, 990, 110}},
        {"as long as the waste less its trim", board, {404, 10, 990, 110}, true, {404, 10, 990, 110}},
        {"one longer than the waste less its trim", board, {404, 10, 991, 110}, false, {}},
        {"a trim on the right side only keeps the piece off it alone",
         right_only,
         {900, 500, 1100, 600},
         true,
         {785, 500, 985, 600}},
        {"a kerf short of a thin trim's sheet edge", thin_trim, {0, 0, 996, 100}, true, {0, 0, 996, 100}},
        {"within a kerf of the sheet's edge, into the thin trim", thin_trim, {0, 0, 998, 100}, false, {}},
        {"laid from the far corner it would stick out of its waste",
         thin_trim,
         {600, 0, 1597, 100},
         false,
         {}},
    };
    for (const insertion& c : insertions)
    {
        SCOPED_TRACE(c.why);
        TManualLayoutEditor editor;
        editor.set_CutterThickness(4);
        LoadLayout(editor, c.layout);
        const EditLayout before = ReadLayout(editor);
        uint8_t ok = 9;
        editor.CanInsertPiece(c.asked.x1, c.asked.y1, c.asked.x2, c.asked.y2, 0, ok);
        EXPECT_EQ(c.laid ? 1 : 0, ok);
        const InsertResult result = Insert(editor, c.asked, 0, 7);
        const EditLayout after = ReadLayout(editor);
        if (!c.laid)
        {
            EXPECT_EQ(-1, result.split);
            EXPECT_TRUE(SameLayout(before, after)) << "a refused insertion changes nothing";
            continue;
        }
        ASSERT_EQ(before.pieces.size() + 1, after.pieces.size());
        EXPECT_EQ(c.at, after.pieces.back().r);
        EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(ForChecks(after)));
        EXPECT_TRUE(layout_checks::CheckNoOverlap(ForChecks(after)));
        EXPECT_TRUE(IsValidLayout(after, false));
    }
}

TEST(ManualLayoutEditorTrims, APieceMovedAgainstTheSheetsEdgeStopsAtTheTrim)
{
    // The piece (10, 10)-(400, 538) dragged to the right edge of its
    // neighbouring waste, as far as the pointer goes.
    TManualLayoutEditor editor;
    editor.set_CutterThickness(4);
    EditLayout board = TrimmedBoard();
    board.pieces.push_back({{404, 10, 604, 110}, 2});
    board.cuts.push_back({604, 10, 604, 110, 4});
    board.cuts.push_back({404, 110, 604, 110, 4});
    board.wastes = {{608, 10, 1000, 110}, {404, 114, 1000, 538}, {10, 542, 1000, 600}};
    LoadLayout(editor, board);
    uint8_t ok = 0;
    editor.MovePiece(1, 900, 10, 1100, 110, 0, 0, ok);
    ASSERT_TRUE(ok);
    const EditLayout after = ReadLayout(editor);
    EXPECT_EQ((EditRect{790, 10, 990, 110}), after.pieces.back().r);
    EXPECT_TRUE(ContainsCut(after, {990, 10, 990, 110, 4})) << "the trim is cut off beside the piece";
    EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(ForChecks(after)));
    EXPECT_TRUE(IsValidLayout(after, false));
}

// Seeded random moves (turned or not), insertions and removals of pieces and
// cuts on sheets with a different trim on each side, some of them 0. Every
// edit is made twice: on the editor that knows the trims, and on a twin
// loaded with the same layout and no trims, as the layout view loaded it
// before. The first never lays a piece in a trim; where the twin's edit kept
// off the trims too, both made the same layout.
TEST(ManualLayoutEditorTrims, RandomEditsNeverLayAPieceInATrim)
{
    const std::vector<TTrim> trims = {TTrim(10, 10, 10, 10), TTrim(0, 25, 15, 40), TTrim(30, 0, 0, 20),
                                      TTrim(0, 0, 45, 0)};
    int twin_in_a_trim = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed)
    {
        std::mt19937 rng(seed);
        auto pick = [&](int32_t lo, int32_t hi)
        { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
        const TTrim& trim = trims[seed % trims.size()];
        const int32_t length = 2000, width = 1000;
        // Sizes and trims on the kerf's grid, so that no remainder is
        // narrower than a kerf (such a remainder's cut reaches past its
        // waste, trims or not).
        const int32_t kerf = 5;
        const bool breaks = seed % 3 == 0;
        auto set_up = [&](TManualLayoutEditor& e)
        {
            e.set_CutterThickness(kerf);
            e.set_MinimalBreakWidth(breaks ? 10 : 0);
        };
        TManualLayoutEditor editor;
        set_up(editor);
        LoadLayout(editor, EmptyRunSheet(length, width, trim));
        // Toward the far edges half the time, where the trims lie inside the wastes.
        auto x_near = [&](int32_t size)
        { return pick(0, 1) ? pick(0, length) : length - size - pick(0, 50); };
        auto y_near = [&](int32_t size) { return pick(0, 1) ? pick(0, width) : width - size - pick(0, 50); };
        for (int step = 0; step < 120; ++step)
        {
            const EditLayout before = ReadLayout(editor);
            EditLayout untrimmed = before;
            untrimmed.trim = TTrim();
            TManualLayoutEditor twin;
            set_up(twin);
            LoadLayout(twin, untrimmed);
            const int32_t n_pieces = static_cast<int32_t>(before.pieces.size());
            const int32_t n_cuts = static_cast<int32_t>(before.cuts.size());
            const int op = pick(0, 9);
            std::string what;
            auto both = [&](const std::function<void(TManualLayoutEditor&)>& edit)
            {
                edit(editor);
                edit(twin);
            };
            if (op < 4)
            {
                const int32_t l = kerf * pick(4, 120), w = kerf * pick(4, 80);
                const int32_t x = x_near(l), y = y_near(w);
                const uint64_t id = static_cast<uint64_t>(100 + step);
                both(
                    [&](TManualLayoutEditor& e)
                    {
                        uint8_t ok = 0;
                        e.CanInsertPiece(x, y, x + l, y + w, 0, ok);
                        if (ok)
                            Insert(e, {x, y, x + l, y + w}, 0, id);
                    });
                what = "insert";
            }
            else if (op < 8 && n_pieces > 0)
            {
                const int32_t i = pick(0, n_pieces - 1);
                const EditRect& r = before.pieces[i].r;
                const bool turn = pick(0, 1) == 1;
                const int32_t l = turn ? r.y2 - r.y1 : r.x2 - r.x1;
                const int32_t w = turn ? r.x2 - r.x1 : r.y2 - r.y1;
                const int32_t x = x_near(l), y = y_near(w);
                both(
                    [&](TManualLayoutEditor& e)
                    {
                        uint8_t ok = 0;
                        e.MovePiece(i, x, y, x + l, y + w, turn ? 1 : 0, 0, ok);
                    });
                what = turn ? "turn and move" : "move";
            }
            else if (op < 9 && n_pieces > 0)
            {
                const int32_t i = pick(0, n_pieces - 1);
                both([&](TManualLayoutEditor& e) { e.RemovePiece(i); });
                what = "remove piece";
            }
            else if (n_cuts > 0)
            {
                const int32_t i = pick(0, n_cuts - 1);
                both([&](TManualLayoutEditor& e) { e.RemoveCut(i); });
                what = "remove cut";
            }
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + what);
            const EditLayout after = ReadLayout(editor);
            ASSERT_TRUE(layout_checks::CheckInsideTrimmedSheet(ForChecks(after))) << "before\n"
                                                                                  << Dump(before);
            ASSERT_TRUE(layout_checks::CheckNoOverlap(ForChecks(after)));
            ASSERT_TRUE(IsValidLayout(after, false)) << "before\n"
                                                     << Dump(before) << "\nafter\n"
                                                     << Dump(after);
            double covered = 0, expected = 0;
            for (const EditPiece& p : after.pieces)
                expected += static_cast<double>(p.r.x2 - p.r.x1) * (p.r.y2 - p.r.y1);
            editor.get_CoveredArea(covered);
            ASSERT_DOUBLE_EQ(expected, covered);

            EditLayout twin_after = ReadLayout(twin);
            twin_after.trim = trim;
            if (layout_checks::CheckInsideTrimmedSheet(ForChecks(twin_after)))
                ASSERT_TRUE(SameLayout(after, twin_after))
                    << "an edit that keeps off the trims cuts as before\nbefore\n"
                    << Dump(before) << "\nafter\n"
                    << Dump(after) << "\nwithout the trims\n"
                    << Dump(twin_after);
            else
                ++twin_in_a_trim;
        }
    }
    EXPECT_GT(twin_in_a_trim, 0) << "the edits reach the trims";
}
