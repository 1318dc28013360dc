/*
 * Connects plain EditLayout values with the editor under test. LoadLayout writes a layout into the
 * editor through its setters and ReadLayout turns the editor's state back into a value, so tests
 * can compare before and after. IsValidLayout judges such a value by geometry alone, without
 * asking the editor. CallbackLog records the editor's notifications in the order they arrive, once
 * Install has been called.
 */
#include "rectangular/manual_layout_editor_fixture.h"

#include <algorithm>
#include <ostream>

std::ostream& operator<<(std::ostream& os, const EditRect& r)
{
    return os << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
}

std::ostream& operator<<(std::ostream& os, const EditCut& c)
{
    return os << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ") t" << c.thickness;
}

void LoadLayout(TManualLayoutEditor& editor, const EditLayout& layout)
{
    editor.SetSheet(layout.length, layout.width, layout.trim.top, layout.trim.left, layout.trim.bottom,
                    layout.trim.right);
    // The count is set before the entries, which are then filled by index; wastes and cuts follow
    // the same pattern.
    editor.SetNumberOfPieces(static_cast<int32_t>(layout.pieces.size()));
    for (size_t i = 0; i < layout.pieces.size(); ++i)
    {
        const EditPiece& p = layout.pieces[i];
        editor.SetPiece(static_cast<int32_t>(i), p.r.x1, p.r.y1, p.r.x2, p.r.y2, 0, p.id);
    }
    editor.SetNumberOfWastes(static_cast<int32_t>(layout.wastes.size()));
    for (size_t i = 0; i < layout.wastes.size(); ++i)
    {
        const EditRect& w = layout.wastes[i];
        editor.SetWaste(static_cast<int32_t>(i), w.x1, w.y1, w.x2, w.y2);
    }
    editor.SetNumberOfCuts(static_cast<int32_t>(layout.cuts.size()));
    for (size_t i = 0; i < layout.cuts.size(); ++i)
    {
        const EditCut& c = layout.cuts[i];
        editor.SetCut(static_cast<int32_t>(i), c.x1, c.y1, c.x2, c.y2, c.thickness);
    }
}

// The rotated flag is read but dropped, because EditPiece is filled with corners and id only. A
// comparison of two read layouts therefore says nothing about rotation.
EditLayout ReadLayout(const TManualLayoutEditor& editor)
{
    EditLayout layout;
    editor.GetSheet(layout.length, layout.width, layout.trim.top, layout.trim.left, layout.trim.bottom,
                    layout.trim.right);
    int32_t n = 0;
    editor.get_NumberOfPieces(n);
    for (int32_t i = 0; i < n; ++i)
    {
        EditPiece p{};
        uint8_t rotated = 0;
        editor.GetPiece(i, p.r.x1, p.r.y1, p.r.x2, p.r.y2, rotated, p.id);
        layout.pieces.push_back(p);
    }
    // Reset so that the count of the previous kind cannot carry over if the getter leaves n
    // untouched.
    n = 0;
    editor.get_NumberOfWastes(n);
    for (int32_t i = 0; i < n; ++i)
    {
        EditRect w{};
        editor.GetWaste(i, w.x1, w.y1, w.x2, w.y2);
        layout.wastes.push_back(w);
    }
    n = 0;
    editor.get_NumberOfCuts(n);
    for (int32_t i = 0; i < n; ++i)
    {
        EditCut c{};
        editor.GetCut(i, c.x1, c.y1, c.x2, c.y2, c.thickness);
        layout.cuts.push_back(c);
    }
    return layout;
}

// The material a cut takes: x .. x + t across a vertical cut, y .. y + t across
// a horizontal one.
static EditRect KerfOf(const EditCut& c)
{
    // Equal y values mean a horizontal cut: {0, 300, 1000, 300, 5} takes y 300 to 305 over the
    // full length.
    if (c.y1 == c.y2)
        return {c.x1, c.y1, c.x2, c.y1 + c.thickness};
    return {c.x1, c.y1, c.x1 + c.thickness, c.y2};
}

static int64_t AreaOf(const EditRect& r)
{
    // The cast comes before the multiplication, so the product is formed in 64 bits.
    return static_cast<int64_t>(r.x2 - r.x1) * (r.y2 - r.y1);
}

::testing::AssertionResult IsValidLayout(const EditLayout& layout, bool full_cover)
{
    // The name serves the failure messages and also marks the kind: the size check below
    // recognises cuts by its first three letters.
    struct Named
    {
        std::string name;
        EditRect r;
    };
    std::vector<Named> all;
    for (size_t i = 0; i < layout.pieces.size(); ++i)
        all.push_back({"piece " + std::to_string(i), layout.pieces[i].r});
    for (size_t i = 0; i < layout.wastes.size(); ++i)
        all.push_back({"waste " + std::to_string(i), layout.wastes[i]});
    for (size_t i = 0; i < layout.cuts.size(); ++i)
        all.push_back({"cut " + std::to_string(i), KerfOf(layout.cuts[i])});
    int64_t total = 0;
    for (const Named& n : all)
    {
        const EditRect& r = n.r;
        // Pieces and wastes need at least 1 in both directions, which also catches swapped
        // corners. Cuts are exempt from this test but not from the ones that follow.
        if (n.name.compare(0, 3, "cut") != 0 && (r.x2 - r.x1 < 1 || r.y2 - r.y1 < 1))
            return ::testing::AssertionFailure() << n.name << " " << r << " has no positive size";
        // The limit is the sheet itself; the trim is not considered.
        if (r.x1 < 0 || r.y1 < 0 || r.x2 > layout.length || r.y2 > layout.width)
            return ::testing::AssertionFailure() << n.name << " " << r << " leaves the sheet";
        total += AreaOf(r);
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
        {
            const EditRect& a = all[i].r;
            const EditRect& b = all[j].r;
            // Strict comparisons let rectangles share an edge: a piece ending at 400 and a cut
            // covering 400 to 405 do not overlap. Cuts take part too, so crossing kerfs are
            // reported.
            if (a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2)
                return ::testing::AssertionFailure()
                       << all[i].name << " " << a << " overlaps " << all[j].name << " " << b;
        }
    const int64_t sheet_area = static_cast<int64_t>(layout.length) * layout.width;
    // The sum proves full cover only because the loops above have already ruled out overlaps and
    // parts outside the sheet; otherwise a gap could be balanced by an area counted twice.
    if (full_cover && total != sheet_area)
        return ::testing::AssertionFailure()
               << "pieces, wastes and cuts cover " << total << " of " << sheet_area;
    return ::testing::AssertionSuccess();
}

// A 1000 x 600 sheet with kerf 5, filled without gaps. The cut at x = 400 runs the full width, y =
// 300 starts behind its kerf at 405, and the cuts at 700 and 800 each separate a piece from the
// waste to its right.
EditLayout ThreePieceLayout()
{
    EditLayout l;
    l.length = 1000;
    l.width = 600;
    l.pieces = {{{0, 0, 400, 600}, 10}, {{405, 0, 700, 300}, 11}, {{405, 305, 800, 600}, 12}};
    l.cuts = {
        {400, 0, 400, 600, 5}, {405, 300, 1000, 300, 5}, {700, 0, 700, 300, 5}, {800, 305, 800, 600, 5}};
    l.wastes = {{705, 0, 1000, 300}, {805, 305, 1000, 600}};
    return l;
}

// One waste covers the whole sheet, so full cover holds without pieces or cuts.
EditLayout EmptySheet(int32_t length, int32_t width)
{
    EditLayout l;
    l.length = length;
    l.width = width;
    l.wastes = {{0, 0, length, width}};
    return l;
}

// Looks for one waste with exactly these corners; an area covered by two adjacent wastes is not
// found.
bool ContainsWaste(const EditLayout& layout, const EditRect& r)
{
    return std::find(layout.wastes.begin(), layout.wastes.end(), r) != layout.wastes.end();
}

bool ContainsCut(const EditLayout& layout, const EditCut& c)
{
    return std::find(layout.cuts.begin(), layout.cuts.end(), c) != layout.cuts.end();
}

// Gathers the many output arguments of InsertPiece into one result, so a test can check the flag,
// wastes and cuts together.
InsertResult Insert(TManualLayoutEditor& editor, EditRect r, uint8_t direction, uint64_t id)
{
    InsertResult res;
    editor.InsertPiece(r.x1, r.y1, r.x2, r.y2, 0, direction, id, res.split, res.waste1, res.waste2, res.cut1,
                       res.cut2, res.ok);
    return res;
}

static void LogDone(void* context)
{
    // The context is the pointer stored by Install, so it must still point to a living
    // CallbackLog.
    static_cast<CallbackLog*>(context)->calls.push_back("done");
}

static void LogChange(void* context)
{
    static_cast<CallbackLog*>(context)->calls.push_back("change");
}

// The editor keeps the raw address of this log. The log must stay in place for as long as the
// editor can notify, and installing another one replaces it.
void CallbackLog::Install(TManualLayoutEditor& editor)
{
    editor.OnEditDone = LogDone;
    editor.OnEditDoneContext = this;
    editor.OnChange = LogChange;
    editor.OnChangeContext = this;
}

int CallbackLog::Changes() const
{
    // Counts "change" entries only: after the calls "done", "change" the result is 1.
    return static_cast<int>(std::count(calls.begin(), calls.end(), std::string("change")));
}
