// The bridge between result sheets and the hand editor, without windows:
// loading in integer units, the write-back of an edit, the sheet's
// bookkeeping and the insertions.

#include "layout_edit_fixture.h"

#include "controller/integer_scale.h"
#include "controller/run_outcome.h"
#include "geometry/list.h"
#include "project/results/material_statistics.h"
#include "project/job/part.h"
#include "project/job/part_edge_bands.h"
#include "project/settings/technical_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

t_measure value(double v)
{
    t_measure m;
    m = v;
    return m;
}

// Counts the steps in the measure and accepts a distance of 1e-6 step from the nearest whole
// count, because a quotient of doubles such as 1.13 / 0.01 need not come out as exactly 113. A
// value between two steps still fails: 1.135 lies half a step off.
bool on_grid(const t_measure& m, double step)
{
    const double q = m.to_double() / step;
    return std::fabs(q - std::round(q)) < 1e-6;
}

// The statistics figures of every material, in order.
struct statistics_row
{
    std::string material;
    double used, reused, garbage, stock, cut_length, price;
    int32_t pieces;
};

// The figures are copied out as plain doubles and strings, so a snapshot taken after an edit keeps
// its values when a later summary changes the list. An empty list gives no rows.
std::vector<statistics_row> statistics_rows(const t_material_statistics_list& list)
{
    std::vector<statistics_row> rows;
    for (t_list_node* n = list.entries.head; n != nullptr; n = n->next)
    {
        const t_material_statistics& s = *static_cast<t_material_statistics*>(n->item);
        rows.push_back({s.material.text, s.used_size.to_double(), s.reused_waste.to_double(),
                        s.garbage_waste.to_double(), s.stock_size.to_double(), s.cut_length.to_double(),
                        s.price, s.part_count});
    }
    return rows;
}

// Rows are compared by position, so the materials must also come in the same order. Unequal sizes
// end the helper before fresh[i] could run past the end; the ASSERT returns from this function
// only, not from the test that called it.
void expect_same_statistics(const std::vector<statistics_row>& got, const std::vector<statistics_row>& fresh)
{
    ASSERT_EQ(got.size(), fresh.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ(got[i].material, fresh[i].material);
        EXPECT_NEAR(got[i].used, fresh[i].used, 1e-6);
        EXPECT_NEAR(got[i].reused, fresh[i].reused, 1e-6);
        EXPECT_NEAR(got[i].garbage, fresh[i].garbage, 1e-6);
        EXPECT_NEAR(got[i].stock, fresh[i].stock, 1e-6);
        EXPECT_NEAR(got[i].cut_length, fresh[i].cut_length, 1e-6);
        EXPECT_NEAR(got[i].price, fresh[i].price, 1e-6);
        EXPECT_EQ(got[i].pieces, fresh[i].pieces);
    }
}

// The three-piece sheet in whole units with its kerf, loaded.
struct three_piece_fixture : bridge_fixture
{
    t_sheet_result sheet;

    // The kerf is in the parameters before the cost is computed, and the quantity is set after
    // fill_sheet, which puts it back to 1. The constructor makes no call to load the editor: a
    // test that drives the editor directly first calls compute_sheet_units and
    // load_sheet_into_layout_editor.
    explicit three_piece_fixture(int32_t quantity = 1)
    {
        optimizer.parameters->rectangular.cutter_thickness = value(5);
        fill_sheet(sheet, three_piece_layout(1), "oak", 100.0);
        sheet.quantity = quantity;
        bridge.update_sheet_cost(sheet);
    }
};

// The three-piece sheet with the waste beside piece 2 split by a vertical
// cut at x = 900 that touches no piece.
fixture_layout split_waste_layout()
{
    // The kerf of 5 separates the two halves: the waste from x = 805 to 1000 becomes 805 to 900
    // and 905 to 1000. The first waste stays as it was, and the new cut gets stage 3, one deeper
    // than the cuts beside it.
    fixture_layout l = three_piece_layout(1);
    l.cuts.push_back({{900, 305, 900, 600}, 5, 3});
    l.wastes = {{705, 0, 1000, 300}, {805, 305, 900, 600}, {905, 305, 1000, 600}};
    return l;
}
// Index of the cut that split_waste_layout appends behind cuts 0 to 3 of the three-piece layout.
// It must follow if that layout gains or loses a cut.
constexpr int32_t k_cut_without_piece = 4;

} // namespace

// Drives the editor directly, then checks what its callbacks wrote through the bridge: the cut
// list must be the editor's, while the piece records and the covered area must still equal a copy
// taken before the edit.
TEST(LayoutEditBridge, EditsWithoutAPieceRewriteCutsAndWastesOnly)
{
    struct edit
    {
        const char* why;
        std::function<void(TManualLayoutEditor&)> run;
    };
    const std::vector<edit> edits = {
        {"a deleted cut leaves fresh cuts without stages",
         [](TManualLayoutEditor& e)
         {
             uint8_t ok = 0;
             e.CanRemoveCut(k_cut_without_piece, ok);
             // This ASSERT leaves only the lambda; the checks in the loop below still run after
             // it.
             ASSERT_TRUE(ok) << "the fixture's cut between two wastes may go";
             e.RemoveCut(k_cut_without_piece);
         }},
        {"a removed piece is the caller's to take off the records",
         [](TManualLayoutEditor& e) { e.RemovePiece(1); }},
        {"a cut picked away from any junction still calls back",
         [](TManualLayoutEditor& e)
         {
             uint8_t ok = 0;
             // The point (400, 10) lies on cut 0, which runs along x = 400, so the move asks for
             // no shift. What counts here is the callback it causes.
             e.MoveCut(0, 400, 10, ok);
         }},
    };
    for (const edit& c : edits)
    {
        SCOPED_TRACE(c.why);
        three_piece_fixture f;
        // Replaces the layout the fixture's constructor filled in; fill_sheet clears the old
        // arrays first.
        fill_sheet(f.sheet, split_waste_layout(), "oak", 100.0);
        t_sheet_result before(f.sheet);
        // The units have to be settled before the load, since the load turns the sheet's measures
        // into integers with the view's scale.
        ASSERT_TRUE(f.bridge.compute_sheet_units(f.sheet));
        f.bridge.load_sheet_into_layout_editor(&f.sheet);
        c.run(f.editor);

        int32_t cuts = -1;
        f.editor.get_NumberOfCuts(cuts);
        ASSERT_EQ(f.sheet.num_cuts, cuts);
        // The fixture's cuts carry the stages 0, 1, 2, 2 and 3, so a zero in each of them shows
        // that the records were written anew and not left standing.
        for (int32_t i = 0; i < f.sheet.num_cuts; ++i)
            EXPECT_EQ(0, f.sheet.cuts[i].level) << "cut " << i;
        // This holds for the removed piece too: the editor has dropped piece 1, but the sheet
        // still lists three records until a caller such as remove_piece_from_sheet takes it off.
        ASSERT_EQ(before.num_pieces, f.sheet.num_pieces);
        for (int32_t i = 0; i < f.sheet.num_pieces; ++i)
            EXPECT_TRUE(f.sheet.pieces[i] == before.pieces[i]) << "piece " << i << " was written back";
        EXPECT_EQ(0.0, f.sheet.area_covered.to_double() - before.area_covered.to_double());
    }
}

// The limit is exclusive: with a useful size of 10, a strip 5 high counts with its whole area, 5 *
// 1000 = 5000, while a strip exactly 10 high adds nothing.
TEST(LayoutEditBridge, WastesBelowTheUsefulSizeCountAsGarbage)
{
    struct strip
    {
        const char* why;
        double height;
        double garbage;
    };
    const std::vector<strip> strips = {
        {"a 5 x 1000 strip is below the useful size 10", 5, 5000},
        {"a strip exactly as wide as the useful size is useful", 10, 0},
        {"a wider strip is useful", 12, 0},
    };
    for (const strip& c : strips)
    {
        SCOPED_TRACE(c.why);
        bridge_fixture f;
        f.optimizer.parameters->rectangular.minimal_useful_size = value(10);
        t_sheet_result sheet;
        fill_sheet(sheet, strip_layout(1000, 600, c.height), "oak", 0.0);
        // A stale figure that the edit has to replace. If the write-back added to it, the first
        // case would give 5123 instead of 5000, and the useful strips would give 123 instead of 0.
        sheet.garbage_waste = value(123);
        ASSERT_TRUE(f.bridge.compute_sheet_units(sheet));
        f.bridge.load_sheet_into_layout_editor(&sheet);
        uint8_t ok = 0;
        // The point lies on the cut itself, for example (500, 595) for the strip of 5, so the
        // layout keeps its shape and only the write-back is exercised. The cast loses nothing, as
        // the heights are whole numbers.
        f.editor.MoveCut(0, 500, static_cast<int32_t>(600 - c.height), ok);

        EXPECT_NEAR(c.garbage, sheet.garbage_waste.to_double(), 1e-9);
        ASSERT_EQ(1, sheet.num_wastes);
        // An edited waste carries its x extent as length, as a run writes it.
        EXPECT_NEAR(1000, sheet.wastes[0].length.to_double(), 1e-9);
        EXPECT_NEAR(c.height, sheet.wastes[0].width.to_double(), 1e-9);
    }
}

namespace
{

void no_progress() {}

// Where a waste lies and the sizes it carries.
struct waste_record
{
    double x1, y1, x2, y2;
    double length, width;
};

// Copies positions and sizes as doubles, because an edit rewrites the sheet's waste array and a
// reference into it could not serve as the state before the edit.
std::vector<waste_record> wastes_of(const t_sheet_result& sheet)
{
    std::vector<waste_record> out;
    for (int32_t i = 0; i < sheet.num_wastes; ++i)
    {
        const t_waste& w = sheet.wastes[i];
        out.push_back({w.top.x.to_double(), w.top.y.to_double(), w.bottom.x.to_double(),
                       w.bottom.y.to_double(), w.length.to_double(), w.width.to_double()});
    }
    return out;
}

// Every waste's length is its extent along x and its width along y.
void expect_sizes_by_axis(const std::vector<waste_record>& wastes)
{
    for (size_t i = 0; i < wastes.size(); ++i)
    {
        const waste_record& w = wastes[i];
        EXPECT_NEAR(w.x2 - w.x1, w.length, 1e-6) << "waste " << i << " length";
        EXPECT_NEAR(w.y2 - w.y1, w.width, 1e-6) << "waste " << i << " width";
    }
}

// The rectangular sample run through the controller; its result sheets.
std::vector<t_sheet_result*> run_rectangular_sample(t_optimizer& optimizer)
{
    // The pointers returned are the result list's own sheets, not copies. An edit through them
    // changes the optimizer's results, and they are of use only while the optimizer keeps that
    // list.
    optimizer.load_sample_rectangular_project();
    optimizer.run(&no_progress);
    std::vector<t_sheet_result*> sheets;
    for (t_list_node* n = optimizer.results_2d->head; n != nullptr; n = n->next)
        sheets.push_back(static_cast<t_sheet_result*>(n->item));
    return sheets;
}

} // namespace

// Moves a piece onto its own place on each sheet of a real run, so the wastes must come back with
// the same corners and sizes. An exchange of length and width in the write-back would show on a
// waste that is not square, which is why those are counted.
TEST(LayoutEditBridge, AnEditThatChangesNothingKeepsEveryWastesLengthAndWidth)
{
    bridge_fixture f;
    const std::vector<t_sheet_result*> sheets = run_rectangular_sample(f.optimizer);
    ASSERT_FALSE(sheets.empty());
    size_t oblong_wastes = 0;
    for (size_t s = 0; s < sheets.size(); ++s)
    {
        SCOPED_TRACE("sheet " + std::to_string(s));
        t_sheet_result& sheet = *sheets[s];
        ASSERT_GT(sheet.num_pieces, 0);
        const std::vector<waste_record> before = wastes_of(sheet);
        // Checks the run's own output first, so that a later mismatch can be put down to the edit.
        expect_sizes_by_axis(before);
        for (const waste_record& w : before)
            if (std::fabs((w.x2 - w.x1) - (w.y2 - w.y1)) > 1e-6)
                ++oblong_wastes;

        // Piece 0 dragged back to where it lies.
        ASSERT_TRUE(f.bridge.compute_sheet_units(sheet));
        f.bridge.load_sheet_into_layout_editor(&sheet);
        // Read after compute_sheet_units, which sets the scale for this sheet; a value kept from
        // the sheet before could turn the corners into the wrong integers.
        const double scale = f.view.engine_scale;
        const t_placed_piece& piece = sheet.pieces[0];
        auto n = [scale](const t_measure& m) { return to_engine_units(m, scale); };
        // The view's selection names the same piece as the move below, and goes back to -1
        // afterwards so that the next sheet starts with nothing selected.
        f.view.selected_piece = 0;
        uint8_t ok = 0;
        f.editor.MovePiece(0, n(piece.top.x), n(piece.top.y), n(piece.bottom.x), n(piece.bottom.y),
                           piece.rotated, 0, ok);
        f.view.selected_piece = -1;
        ASSERT_TRUE(ok) << "a piece fits where it lay";

        const std::vector<waste_record> after = wastes_of(sheet);
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < after.size(); ++i)
        {
            SCOPED_TRACE("waste " + std::to_string(i));
            // The editor may list the wastes in another order; each keeps
            // its place and its sizes.
            const waste_record& w = after[i];
            // Found by its four corners, not by index. A null result means that the edit moved or
            // reshaped a waste, and the ASSERT stops before it is dereferenced.
            const waste_record* same = nullptr;
            for (const waste_record& b : before)
                if (std::fabs(b.x1 - w.x1) < 1e-6 && std::fabs(b.y1 - w.y1) < 1e-6 &&
                    std::fabs(b.x2 - w.x2) < 1e-6 && std::fabs(b.y2 - w.y2) < 1e-6)
                    same = &b;
            ASSERT_NE(nullptr, same) << "a waste the run did not make";
            EXPECT_NEAR(same->length, w.length, 1e-6);
            EXPECT_NEAR(same->width, w.width, 1e-6);
        }
    }
    EXPECT_GT(oblong_wastes, 0u) << "the sample has wastes whose sides differ, so an exchange would show";
}

// Goes through the bridge's own removal instead of the editor. It takes the first piece with
// unequal sides, removes it and looks for the waste now lying over its place.
TEST(LayoutEditBridge, APieceRemovedByHandGivesTheFreedWasteItsXExtentAsLength)
{
    bridge_fixture f;
    const std::vector<t_sheet_result*> sheets = run_rectangular_sample(f.optimizer);
    ASSERT_FALSE(sheets.empty());
    t_sheet_result& sheet = *sheets[0];
    // A piece whose sides differ, so that the freed waste's sides do too.
    int32_t k = -1;
    for (int32_t i = 0; i < sheet.num_pieces && k < 0; ++i)
        if (std::fabs(sheet.pieces[i].length.to_double() - sheet.pieces[i].width.to_double()) > 1e-6)
            k = i;
    ASSERT_GE(k, 0);
    // The corners are read out before the removal, because index k may name another piece
    // afterwards.
    const double x1 = sheet.pieces[k].top.x.to_double();
    const double y1 = sheet.pieces[k].top.y.to_double();
    const double x2 = sheet.pieces[k].bottom.x.to_double();
    const double y2 = sheet.pieces[k].bottom.y.to_double();

    f.bridge.remove_piece_from_sheet(&sheet, k);

    const std::vector<waste_record> after = wastes_of(sheet);
    expect_sizes_by_axis(after);
    const waste_record* freed = nullptr;
    // Containment and not equality, since the freed place can join a neighbouring waste or kerf
    // and come out larger than the piece. The 1e-6 absorbs the rounding of the conversion to
    // integer units and back.
    for (const waste_record& w : after)
        if (w.x1 <= x1 + 1e-6 && w.y1 <= y1 + 1e-6 && w.x2 >= x2 - 1e-6 && w.y2 >= y2 - 1e-6)
            freed = &w;
    ASSERT_NE(nullptr, freed) << "a waste covers the removed piece's place";
    // The piece had unequal sides, but the waste it joined could still be square, and then the two
    // checks below would pass with length and width exchanged.
    ASSERT_GT(std::fabs((freed->x2 - freed->x1) - (freed->y2 - freed->y1)), 1e-6) << "its sides differ";
    EXPECT_NEAR(freed->x2 - freed->x1, freed->length, 1e-6);
    EXPECT_NEAR(freed->y2 - freed->y1, freed->width, 1e-6);
}

// The same position, 12.5, is written back in two forms. With a scale of 10000 it is 125000 in the
// editor; a fractional project gets 12 and 5000/10000, reduced to 1/2, while a decimal one gets
// 12.5 in whole with the empty fraction 0/1.
TEST(LayoutEditBridge, WrittenBackValuesFollowTheProjectsKindOfNumbers)
{
    struct project
    {
        const char* why;
        int32_t first_fractional_item;
        double whole;
        int64_t numerator, denominator;
    };
    const std::vector<project> projects = {
        {"a fractional project gets fractions over the scale, reduced", 0, 12, 1, 2},
        {"a decimal project gets decimals", k_item_none, 12.5, 0, 1},
    };
    for (const project& c : projects)
    {
        SCOPED_TRACE(c.why);
        bridge_fixture f;
        // This index alone tells the two cases apart: k_item_none stands for a project without
        // fractions, and here 0 makes it a fractional one.
        f.optimizer.first_fractional_item = c.first_fractional_item;
        fixture_layout layout;
        layout.length = 25;
        layout.width = 10;
        layout.pieces = {{{0, 0, 12.5, 10}, 0}};
        layout.cuts = {{{12.5, 0, 12.5, 10}, 0, 0}};
        layout.wastes = {{12.5, 0, 25, 10}};
        t_sheet_result sheet;
        fill_sheet(sheet, layout, "oak", 0.0);
        // Set by hand in place of compute_sheet_units, so that the denominator before reduction is
        // known to be 10000.
        f.view.engine_scale = 10000;
        f.view.engine_digits = 4;
        f.bridge.load_sheet_into_layout_editor(&sheet);
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, t = 0;
        f.editor.GetCut(0, x1, y1, x2, y2, t);
        ASSERT_EQ(125000, x1) << "loaded in editor units";
        uint8_t ok = 0;
        // (125000, 50000) is (12.5, 5), the middle of the cut, so the position stays and only its
        // notation can change.
        f.editor.MoveCut(0, 125000, 50000, ok);

        ASSERT_EQ(1, sheet.num_cuts);
        const t_measure& x = sheet.cuts[0].top_x;
        EXPECT_EQ(c.whole, x.whole);
        EXPECT_EQ(c.numerator, x.numerator);
        EXPECT_EQ(c.denominator, x.denominator);
        ASSERT_EQ(1, sheet.num_wastes);
        EXPECT_NEAR(12.5, sheet.wastes[0].top.x.to_double(), 1e-12);
        EXPECT_EQ(c.numerator, sheet.wastes[0].top.x.numerator);
    }
}

// Leaves a scale in the view as if another sheet had been open, then expects compute_sheet_units
// to replace it with the one this sheet needs: two decimals, so 100. With the scale 1 left
// standing, the piece's length 1.13 would become 1.
TEST(LayoutEditBridge, AMovedPieceKeepsTheSheetsDecimalsWhateverScaleWasLeftOver)
{
    struct leftover
    {
        const char* why;
        double scale;
        int32_t digits;
    };
    const std::vector<leftover> leftovers = {
        {"whole units of another sheet would round 1.13 to 1", 1.0, 0},
        {"finer units of another sheet would write thousandths back", 1000.0, 3},
        {"hundredths that a double holds just below the grid keep their value", 100.0, 2},
    };
    for (const leftover& c : leftovers)
    {
        SCOPED_TRACE(c.why);
        bridge_fixture f;
        t_sheet_result sheet;
        fill_sheet(sheet, hundredths_layout(), "oak", 0.0);
        t_sheet_result before(sheet);
        f.view.engine_scale = c.scale;
        f.view.engine_digits = c.digits;
        ASSERT_TRUE(f.bridge.compute_sheet_units(sheet));
        EXPECT_EQ(100.0, f.view.engine_scale);
        EXPECT_EQ(2, f.view.engine_digits);
        f.bridge.load_sheet_into_layout_editor(&sheet);
        f.view.selected_piece = 1;
        uint8_t ok = 0;
        // The target is 113 by 57 units, the piece's own size of 1.13 by 0.57, placed in the far
        // corner of the waste that reaches from (1.13, 0.57) to (4, 2).
        f.editor.MovePiece(1, 287, 143, 400, 200, 0, 0, ok);
        ASSERT_TRUE(ok) << "the fixture's big waste takes the piece";

        const t_placed_piece& moved = sheet.pieces[1];
        EXPECT_NEAR(2.87, moved.top.x.to_double(), 1e-9);
        EXPECT_NEAR(1.43, moved.top.y.to_double(), 1e-9);
        EXPECT_NEAR(1.13, moved.length.to_double(), 1e-9);
        EXPECT_NEAR(0.57, moved.width.to_double(), 1e-9);
        EXPECT_TRUE(sheet.pieces[0] == before.pieces[0]) << "only the moved piece is written back";
        for (int32_t i = 0; i < sheet.num_cuts; ++i)
        {
            const t_cut& cut = sheet.cuts[i];
            // The cuts are computed anew by the editor, so their positions are not compared with
            // the fixture's; it is enough that none carries a finer digit than the sheet does.
            for (const t_measure* m : {&cut.top_x, &cut.top_y, &cut.bottom_x, &cut.bottom_y})
                EXPECT_TRUE(on_grid(*m, 0.01)) << "cut " << i << ": " << m->to_double();
        }
        for (int32_t i = 0; i < sheet.num_wastes; ++i)
        {
            const t_waste& w = sheet.wastes[i];
            for (const t_measure* m : {&w.top.x, &w.top.y, &w.bottom.x, &w.bottom.y})
                EXPECT_TRUE(on_grid(*m, 0.01)) << "waste " << i << ": " << m->to_double();
        }
    }
}

// The chosen waste is 295 by 300 with its corner at (705, 0). A part of 200 by 150 fits there and
// one of 400 does not. A refused insertion must leave the sheet's piece count, its covered area
// and the part list alone, and each outcome clears the view's selection.
TEST(LayoutEditBridge, InsertingAPartIntoAWasteAnswersWithItsCode)
{
    struct insertion
    {
        const char* why;
        double length, width;
        bool during_run;
        int32_t code;
    };
    const std::vector<insertion> insertions = {
        {"a part that fits the waste's corner", 200, 150, false, k_insert_done},
        {"a length finer than any integer units", 100.123456789, 100, false, k_insert_out_of_range},
        {"a part longer than the waste", 400, 100, false, k_insert_no_room},
        {"during a run the editor holds no load of this sheet", 200, 150, true, k_insert_wrong_editing_type},
    };
    for (const insertion& c : insertions)
    {
        SCOPED_TRACE(c.why);
        three_piece_fixture f(3);
        const t_sheet_result before(f.sheet);
        const int32_t parts_before = f.optimizer.parts->count;
        t_part part;
        part.length = value(c.length);
        part.width = value(c.width);
        part.label = "inserted";
        part.color = 0x123456;
        part.customer = "Wendt";
        part.allow_rotation = 0;
        part.edge_band = t_part_edge_bands("BT", "", "", "BR");
        // Names the waste to fill, here the first; the bridge sets it back to -1 whatever the
        // outcome.
        f.view.insert_index = 0;
        int32_t row = -5;
        int32_t code = -1;
        // Wrapped in a lambda so that the same call can run directly or from within the
        // optimizer's progress callback.
        auto insert = [&]() { code = f.bridge.insert_part_into_waste(&f.sheet, &part, &row); };
        if (c.during_run)
            call_during_run(f.optimizer, insert);
        else
            insert();

        EXPECT_EQ(c.code, code);
        EXPECT_EQ(-1, f.view.insert_index);
        EXPECT_EQ(-1, f.view.selected_part);
        if (code != k_insert_done)
        {
            EXPECT_EQ(before.num_pieces, f.sheet.num_pieces);
            EXPECT_EQ(before.area_covered.to_double(), f.sheet.area_covered.to_double());
            EXPECT_EQ(parts_before, f.optimizer.parts->count);
            continue;
        }
        ASSERT_EQ(before.num_pieces + 1, f.sheet.num_pieces);
        ASSERT_EQ(parts_before + 1, f.optimizer.parts->count);
        // The new part goes to the end of the list, so its row equals the former count.
        EXPECT_EQ(parts_before, row);
        const t_part& added = f.optimizer.parts->items[row];
        EXPECT_EQ(3, added.quantity) << "one piece per identical sheet";
        EXPECT_STREQ("oak", added.material.text);
        const t_placed_piece& piece = f.sheet.pieces[f.sheet.num_pieces - 1];
        EXPECT_EQ(row, piece.row_index);
        EXPECT_EQ(0x123456, piece.color);
        EXPECT_STREQ("inserted", piece.label.text);
        EXPECT_NEAR(705, piece.top.x.to_double(), 1e-9);
        EXPECT_NEAR(0, piece.top.y.to_double(), 1e-9);
        EXPECT_NEAR(200, piece.length.to_double(), 1e-9);
        EXPECT_NEAR(150, piece.width.to_double(), 1e-9);
        // The piece is the new part's, as a run lays it unturned.
        EXPECT_TRUE(piece.matches_part(added, 0, 0));
        EXPECT_EQ(0, piece.allow_rotation);
        EXPECT_STREQ("BT", piece.edge_band.top_name.text);
        EXPECT_STREQ("Wendt", piece.customer.text);
        // The area is that of one sheet: it grows by 200 * 150 = 30000, not by three times that,
        // although the sheet stands for three.
        EXPECT_NEAR(before.area_covered.to_double() + 30000, f.sheet.area_covered.to_double(), 1e-6);
        double wastes = 0.0;
        for (int32_t i = 0; i < f.sheet.num_wastes; ++i)
            wastes += f.sheet.wastes[i].length.to_double() * f.sheet.wastes[i].width.to_double();
        EXPECT_NEAR(wastes, f.sheet.waste_surface.to_double(), 1e-6) << "the waste surface is the wastes'";
        // The cost is recomputed on a copy, so that the sheet's own figure is still the one the
        // insertion left there.
        t_sheet_result recomputed(f.sheet);
        f.bridge.update_sheet_cost(recomputed);
        EXPECT_NEAR(recomputed.solution_cost, f.sheet.solution_cost, 1e-9);
        EXPECT_GT(f.sheet.solution_cost, before.solution_cost);
    }
}

// The bridge updates the material statistics during an edit. Its figures are noted first, then the
// optimizer sums up all results from scratch, and both must agree for each material.
TEST(LayoutEditBridge, StatisticsAfterAnEditEqualAFreshSummary)
{
    struct edit
    {
        const char* why;
        std::function<void(t_layout_edit_bridge&, t_layout_display_state&, t_sheet_result&)> run;
    };
    const std::vector<edit> edits = {
        {"an insertion takes the old totals off before adding the new",
         [](t_layout_edit_bridge& b, t_layout_display_state& v, t_sheet_result& s)
         {
             t_part part;
             part.length = value(100);
             part.width = value(100);
             // Waste 1 is 195 by 295. Beside a part of 100 and a kerf of 5 only 90 remain, below
             // the useful size of 100, so the insertion also moves area into the garbage figure.
             v.insert_index = 1;
             int32_t row = -1;
             ASSERT_EQ(k_insert_done, b.insert_part_into_waste(&s, &part, &row));
         }},
        {"a removal", [](t_layout_edit_bridge& b, t_layout_display_state&, t_sheet_result& s)
         { b.remove_piece_from_sheet(&s, 0); }},
        {"a removal that gives the part back",
         [](t_layout_edit_bridge& b, t_layout_display_state& v, t_sheet_result& s)
         {
             v.selected_part = 2;
             int32_t quantity = -1;
             b.remove_piece_and_return_part(&s, &quantity);
         }},
    };
    for (const edit& c : edits)
    {
        SCOPED_TRACE(c.why);
        bridge_fixture f;
        f.optimizer.parameters->rectangular.cutter_thickness = value(5);
        f.optimizer.parameters->rectangular.minimal_useful_size = value(100);
        // Rows 0 to 2, one for each piece of the three-piece layout. A quantity of 4 is more than
        // the two the sheet takes, so the removal that gives a part back leaves its row in place.
        for (int32_t i = 0; i < 3; ++i)
        {
            t_part part;
            part.quantity = 4;
            f.optimizer.parts->append(part);
        }
        t_sheet_result* sheet = new t_sheet_result();
        fill_sheet(*sheet, three_piece_layout(1), "oak", 50.0);
        // With two identical sheets, an edit that counted its change once instead of twice would
        // differ from the fresh summary.
        sheet->quantity = 2;
        f.bridge.update_sheet_cost(*sheet);
        f.optimizer.results_2d->append(sheet);
        // A second material shows that an edit on the oak sheet leaves the other row right. Its
        // strip of 50 is below the useful size and counts as garbage from the start.
        t_sheet_result* other = new t_sheet_result();
        fill_sheet(*other, strip_layout(500, 400, 50), "pine", 20.0);
        f.bridge.update_sheet_cost(*other);
        f.optimizer.results_2d->append(other);
        f.optimizer.summarize_rectangular_results();

        c.run(f.bridge, f.view, *sheet);
        // Has to be taken before the next line sums up again, or the fresh figures would be
        // compared with themselves.
        const std::vector<statistics_row> edited = statistics_rows(f.optimizer.material_statistics_2d);
        f.optimizer.summarize_rectangular_results();
        expect_same_statistics(edited, statistics_rows(f.optimizer.material_statistics_2d));
    }
}

// The sheet's quantity of 2 comes off the part: 5 - 2 leaves 3, while 2 - 2 leaves nothing and the
// row itself goes. Rows behind it then move up by one, and pieces on other layouts that name a row
// must be renumbered with them.
TEST(LayoutEditBridge, RemovingAPieceGivesItsPartBack)
{
    struct removal
    {
        const char* why;
        int32_t part_quantity;
        int32_t left;
        bool part_removed;
    };
    const std::vector<removal> removals = {
        {"the part keeps what the sheet did not take", 5, 3, false},
        {"the part goes when nothing is left and the rows after it move up", 2, 0, true},
    };
    for (const removal& c : removals)
    {
        SCOPED_TRACE(c.why);
        three_piece_fixture f(2);
        for (int32_t i = 0; i < 3; ++i)
        {
            t_part part;
            part.quantity = i == 1 ? c.part_quantity : 7;
            part.label = i == 1 ? "middle" : "other";
            f.optimizer.parts->append(part);
        }
        // Another layout of the results, with a piece of each row.
        t_sheet_result* other = new t_sheet_result();
        fill_sheet(*other, three_piece_layout(1), "oak", 100.0);
        // Only this layout is in the results; f.sheet is not. The renumbering therefore has to
        // reach the list as well as the sheet that was passed in.
        f.optimizer.results_2d->append(other);
        const double area = f.sheet.area_covered.to_double();
        f.view.selected_part = 1;
        int32_t quantity = -1;
        EXPECT_EQ(1, f.bridge.remove_piece_and_return_part(&f.sheet, &quantity));
        const std::vector<int32_t> other_rows = {other->pieces[0].row_index, other->pieces[1].row_index,
                                                 other->pieces[2].row_index};
        // When row 1 goes, the piece that named it is left with -1 and the piece of row 2 now
        // names row 1.
        const std::vector<int32_t> own_rows =
            c.part_removed ? std::vector<int32_t>{0, -1, 1} : std::vector<int32_t>{0, 1, 2};
        EXPECT_EQ(own_rows, other_rows) << "the other layout's pieces still name their own rows";
        EXPECT_EQ(c.left, quantity);
        EXPECT_EQ(c.part_removed ? 2 : 3, f.optimizer.parts->count);
        ASSERT_EQ(2, f.sheet.num_pieces);
        // Piece 1 measures 295 by 300, and its area comes off once, since the covered area is kept
        // per sheet.
        EXPECT_NEAR(area - 295.0 * 300.0, f.sheet.area_covered.to_double(), 1e-6);
        EXPECT_EQ(0, f.sheet.pieces[0].row_index);
        EXPECT_EQ(c.part_removed ? 1 : 2, f.sheet.pieces[1].row_index)
            << "the last piece took the removed one's place";
        // Index 2 lies past num_pieces, so the array must keep its storage when the count falls.
        // The record still names row 1 even when that row is gone.
        EXPECT_EQ(1, f.sheet.pieces[2].row_index) << "the removed record stays past the count";
        EXPECT_EQ(-1, f.view.selected_part);
    }
}

// The drop points are the corners of two wastes, 295 by 300 at (705, 0) and 195 by 295 at (805,
// 305). A piece of 250 by 150 is too long for the second, but turned to 150 by 250 it fits. With
// the grain deciding, a piece of the sheet's grain may not turn and one of the other grain must,
// even where it would fit as given.
TEST(LayoutEditBridge, InsertingAPieceAtAPointTurnsItOnlyWhenItMustAndMay)
{
    struct drop
    {
        const char* why;
        int32_t px, py;
        double length, width;
        uint8_t allow_rotation; // 255: the grain decides
        int8_t grain;           // on a sheet of grain 1
        int32_t code;
        uint8_t turned;
    };
    const std::vector<drop> drops = {
        {"a piece that fits where it is dropped", 705, 0, 250, 100, 1, 1, k_insert_done, 0},
        {"a piece that fits only turned, and may turn", 805, 305, 250, 150, 1, 1, k_insert_done, 1},
        {"a piece that fits only turned but may not turn", 805, 305, 250, 150, 0, 1, k_insert_no_room, 0},
        {"no room either way", 705, 0, 400, 400, 1, 1, k_insert_no_room, 1},
        {"the sheet's grain keeps the piece from turning", 805, 305, 250, 150, 255, 1, k_insert_no_room, 0},
        {"a piece of the other grain goes in only turned", 705, 0, 150, 250, 255, 2, k_insert_done, 1},
        {"a piece of the other grain that fits only as given", 805, 305, 100, 250, 255, 2, k_insert_no_room,
         1},
    };
    for (const drop& c : drops)
    {
        SCOPED_TRACE(c.why);
        three_piece_fixture f;
        f.sheet.sheet.grain = 1;
        // The piece's part, the first of the sheet's material: where it lets
        // the grain decide, the run hands every piece of the material to the
        // engine with its grain.
        t_part part;
        part.length = value(c.length);
        part.width = value(c.width);
        part.quantity = 1;
        part.material = f.sheet.sheet.material;
        // The part holds a signed byte and the piece an unsigned one, so "the grain decides" is -1
        // here and 255 there.
        part.allow_rotation = c.allow_rotation == 255 ? -1 : static_cast<int8_t>(c.allow_rotation);
        f.optimizer.parts->append(part);
        const int32_t pieces_before = f.sheet.num_pieces;
        t_placed_piece piece;
        piece.length = value(c.length);
        piece.width = value(c.width);
        piece.allow_rotation = c.allow_rotation;
        piece.grain = c.grain;
        piece.edge_band = t_part_edge_bands("BT", "", "", "");
        // There is no such row in the part list, which holds one part. The value only shows that
        // the record carries the caller's row unchanged.
        piece.row_index = 4;
        EXPECT_EQ(c.code, f.bridge.insert_piece_at_point(&f.sheet, &piece, c.px, c.py));
        // The flag on the caller's piece reports the last way it was tried and is set even when no
        // room was found: 400 by 400 fits neither way and still ends with 1.
        EXPECT_EQ(c.turned, piece.manually_rotated);
        EXPECT_EQ(-1, f.view.insert_index);
        if (c.code != k_insert_done)
        {
            EXPECT_EQ(pieces_before, f.sheet.num_pieces);
            continue;
        }
        ASSERT_EQ(pieces_before + 1, f.sheet.num_pieces);
        const t_placed_piece& added = f.sheet.pieces[pieces_before];
        EXPECT_EQ(4, added.row_index);
        EXPECT_NEAR(c.px, added.top.x.to_double(), 1e-9) << "the record gets the inserted corners";
        EXPECT_NEAR(c.py, added.top.y.to_double(), 1e-9);
        // A turned piece swaps its sides: 250 by 150 is recorded with length 150. The band goes
        // with it, from the top edge to the left one, as checked below.
        EXPECT_NEAR(c.turned ? c.width : c.length, added.length.to_double(), 1e-9);
        // A piece that goes in turned lies turned against its part, its band with it.
        EXPECT_EQ(c.turned, added.rotated);
        EXPECT_STREQ(c.turned ? "" : "BT", added.edge_band.top_name.text);
        EXPECT_STREQ(c.turned ? "BT" : "", added.edge_band.left_name.text);
        EXPECT_EQ(c.grain, added.grain);
        EXPECT_EQ(c.allow_rotation, added.allow_rotation);
        // The flag is an answer to the caller only; the record on the sheet says the same through
        // rotated.
        EXPECT_EQ(0, added.manually_rotated);
    }
}

// The two sheets hold one and three pieces, so the editor's count tells which is loaded. The
// bridge's own pointer must stay on the first sheet too, or later edits would be written to the
// wrong one.
TEST(LayoutEditBridge, NothingIsLoadedWhileARunIsInProgress)
{
    bridge_fixture f;
    t_sheet_result strip;
    fill_sheet(strip, strip_layout(1000, 600, 50), "oak", 0.0);
    f.bridge.load_sheet_into_layout_editor(&strip);
    t_sheet_result three;
    fill_sheet(three, three_piece_layout(1), "oak", 0.0);
    call_during_run(f.optimizer, [&]() { f.bridge.load_sheet_into_layout_editor(&three); });
    int32_t pieces = -1;
    f.editor.get_NumberOfPieces(pieces);
    EXPECT_EQ(1, pieces) << "the editor still holds the sheet loaded before the run";
    EXPECT_EQ(&strip, f.bridge.loaded_sheet);
}
