// Long random sequences of hand edits keep the layout sound.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rectangular/editor/manual_layout_editor.h"
#include "rectangular/manual_layout_editor_fixture.h"

namespace
{

// A cut's coordinate is the low edge of its kerf: a vertical cut at x = 400 with thickness 5
// occupies 400..405. Equal y values mark a horizontal cut.
EditRect KerfOf(const EditCut& c)
{
    if (c.y1 == c.y2)
        return {c.x1, c.y1, c.x2, c.y1 + c.thickness};
    return {c.x1, c.y1, c.x1 + c.thickness, c.y2};
}

// The comparisons are strict, so rectangles that share only an edge do not overlap. A piece ending
// at 400 may touch a kerf that starts there.
bool Overlap(const EditRect& a, const EditRect& b)
{
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Pieces and wastes of positive size inside the sheet, overlapping neither
// each other nor any kerf.
::testing::AssertionResult PiecesAndWastesSound(const EditLayout& l)
{
    // Pieces and wastes go into one list, so a single pass over pairs also finds a piece lying on
    // a waste.
    std::vector<EditRect> solid;
    for (const EditPiece& p : l.pieces)
        solid.push_back(p.r);
    for (const EditRect& w : l.wastes)
        solid.push_back(w);
    for (size_t i = 0; i < solid.size(); ++i)
    {
        const EditRect& r = solid[i];
        if (r.x2 - r.x1 < 1 || r.y2 - r.y1 < 1 || r.x1 < 0 || r.y1 < 0 || r.x2 > l.length || r.y2 > l.width)
            return ::testing::AssertionFailure() << "rectangle " << r << " is empty or leaves the sheet";
        for (size_t j = i + 1; j < solid.size(); ++j)
            if (Overlap(r, solid[j]))
                return ::testing::AssertionFailure() << r << " overlaps " << solid[j];
        for (const EditCut& c : l.cuts)
            if (Overlap(r, KerfOf(c)))
                return ::testing::AssertionFailure() << r << " overlaps cut " << c;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// All sizes are multiples of the kerf, so that no remainder is ever narrower
// than a kerf: the editor cuts such a remainder with a full kerf, which then
// reaches past the waste into the neighbouring cut.
TEST(ManualLayoutEditorRandomEdits, LayoutStaysSoundAndCoveredAreaAddsUp)
{
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        // One generator per seed makes a failing run repeatable from the seed and step in the
        // message. The standard leaves the distribution's algorithm to the library, so another
        // platform may draw other edits.
        std::mt19937 rng(seed);
        // Both ends are inclusive, hence the n - 1 bounds below, and lo must not exceed hi.
        auto pick = [&](int32_t lo, int32_t hi)
        { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
        TManualLayoutEditor editor;
        editor.set_CutterThickness(5);
        // Without breaks no gap beside a piece is given up, so the sheet stays
        // fully covered.
        const bool breaks = seed % 2 == 0;
        editor.set_MinimalBreakWidth(breaks ? 10 : 0);
        editor.set_MinimalBreakLength(breaks ? 20 : 0);
        LoadLayout(editor, EmptySheet(2000, 1000));
        for (int step = 0; step < 150; ++step)
        {
            // Read afresh at each step, since every edit can change the counts and indices used to
            // choose the next one.
            EditLayout before = ReadLayout(editor);
            const int32_t n_pieces = static_cast<int32_t>(before.pieces.size());
            const int32_t n_cuts = static_cast<int32_t>(before.cuts.size());
            // Values 0 to 4 insert, 5 removes a piece, 6 and 7 move one, 8 moves a cut and 9
            // removes one. Without pieces, 5 to 7 fall through to moving a cut; without cuts as
            // well, the step edits nothing and only the checks run.
            const int op = pick(0, 9);
            std::string what;
            uint8_t ok = 0;
            if (op < 5)
            {
                const int32_t x = pick(0, 1999), y = pick(0, 999);
                // Sides are multiples of 5, from 20 to 700 and from 20 to 500. The corner need not
                // be a multiple, because insertion snaps the piece to a corner of the waste.
                const EditRect r{x, y, x + 5 * pick(4, 140), y + 5 * pick(4, 100)};
                editor.CanInsertPiece(r.x1, r.y1, r.x2, r.y2, static_cast<uint8_t>(pick(0, 2)), ok);
                // The direction is drawn again, so the insertion may use another one than was
                // checked. Its result is not asserted; the layout must be sound either way.
                if (ok)
                    Insert(editor, r, static_cast<uint8_t>(pick(0, 2)), static_cast<uint64_t>(step));
                what = "insert";
            }
            else if (op < 6 && n_pieces > 0)
            {
                editor.RemovePiece(pick(0, n_pieces - 1));
                what = "remove piece";
            }
            else if (op < 8 && n_pieces > 0)
            {
                const int32_t i = pick(0, n_pieces - 1);
                // Refers into the copy read before the edit, so it stays valid while the editor
                // changes its own list.
                const EditRect& r = before.pieces[i].r;
                const int32_t x = pick(0, 1999), y = pick(0, 999);
                editor.MovePiece(i, x, y, x + (r.x2 - r.x1), y + (r.y2 - r.y1), 0, 0, ok);
                what = "move piece";
            }
            else if (op < 9 && n_cuts > 0)
            {
                const int32_t i = pick(0, n_cuts - 1);
                const EditCut& c = before.cuts[i];
                // One coordinate of a cut is constant, so its range holds a single value: for a
                // vertical cut at x = 400 the point is always on x = 400, at some y along the cut.
                // The check and the move draw separate points.
                editor.CanMoveCut(i, pick(c.x1, c.x2), pick(c.y1, c.y2), ok);
                editor.MoveCut(i, pick(c.x1, c.x2), pick(c.y1, c.y2), ok);
                what = "move cut";
            }
            else if (n_cuts > 0)
            {
                editor.RemoveCut(pick(0, n_cuts - 1));
                what = "remove cut";
            }
            const EditLayout after = ReadLayout(editor);
            ASSERT_TRUE(PiecesAndWastesSound(after)) << "seed " << seed << " step " << step << " " << what;
            // With breaks on, given-up gaps lie in no list and the areas fall short of the sheet,
            // so the full-cover check runs for odd seeds only.
            if (!breaks)
            {
                ASSERT_TRUE(IsValidLayout(after, true)) << "seed " << seed << " step " << step << " " << what;
            }
            // The editor's covered area is compared with a sum taken anew from the pieces, so a
            // removal or move that left the total wrong shows at that very step.
            double covered = 0, expected = 0;
            for (const EditPiece& p : after.pieces)
                expected += static_cast<double>(p.r.x2 - p.r.x1) * (p.r.y2 - p.r.y1);
            editor.get_CoveredArea(covered);
            ASSERT_DOUBLE_EQ(covered, expected) << "seed " << seed << " step " << step << " " << what;
        }
    }
}
