// Hand edits through the bridge on layouts a run made on boards with trims.
// A result sheet is the whole board: its wastes along the right and bottom
// edges reach the board's edge with the trim inside them. No edit may lay a
// piece in a trim, and the sheet's figures stay those of its records.

#include "layout_edit_fixture.h"

#include "controller/integer_scale.h"
#include "controller/sheet_totals.h"
#include "geometry/list.h"
#include "project/files/project_file.h"
#include "project/job/part.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "project/results/material_statistics.h"
#include "project/results/piece_sides.h"
#include "project/settings/interface_settings.h"
#include "project/settings/technical_parameters.h"
#include "tests/support/rectangular/layout_checks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

// Every value of the jobs below is a multiple of a half.
constexpr double k_check_scale = 10.0;

void no_progress() {}

t_measure value(double v)
{
    t_measure m;
    m = v;
    return m;
}

// The job of a project file run through the controller, its rows numbered as
// the window numbers them; its rectangular result sheets.
std::vector<t_sheet_result*> run_job(t_optimizer& optimizer, const char* leaf)
{
    t_interface_settings settings;
    const std::string path = std::string(TEST_DATA_DIR) + "/hand_edits/" + leaf;
    std::vector<t_sheet_result*> sheets;
    if (!load_project_file(path.c_str(), *optimizer.parts, true, *optimizer.stock, true,
                           *optimizer.parameters, true, nullptr, false, *optimizer.results_2d, false,
                           *optimizer.results_1d, false, *optimizer.results_nest, false, settings, false,
                           nullptr, nullptr))
        return sheets;
    for (int32_t i = 0; i < optimizer.parts->count; ++i)
        optimizer.parts->items[i].row_index = i;
    for (int32_t i = 0; i < optimizer.stock->count; ++i)
        optimizer.stock->items[i].row_index = i;
    optimizer.run(&no_progress);
    for (t_list_node* n = optimizer.results_2d->head; n != nullptr; n = n->next)
        sheets.push_back(static_cast<t_sheet_result*>(n->item));
    return sheets;
}

int32_t units(const t_measure& m)
{
    return to_engine_units(m, k_check_scale);
}

// The sheet's pieces, with its trims, as the shared checkers take them;
// with_wastes: its wastes too, as further rectangles that may share no area.
layout_checks::TCheckLayout for_checks(const t_sheet_result& sheet, bool with_wastes)
{
    layout_checks::TCheckLayout out;
    out.length = units(sheet.sheet.length);
    out.width = units(sheet.sheet.width);
    const t_trim& trim = sheet.sheet.trim;
    out.trim = TTrim(units(trim.top), units(trim.left), units(trim.bottom), units(trim.right));
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_placed_piece& p = sheet.pieces[i];
        out.pieces.push_back({units(p.top.x), units(p.top.y), units(p.bottom.x), units(p.bottom.y), 0,
                              p.row_index, static_cast<uint64_t>(i)});
    }
    for (int32_t i = 0; with_wastes && i < sheet.num_wastes; ++i)
    {
        const t_waste& w = sheet.wastes[i];
        out.pieces.push_back({units(w.top.x), units(w.top.y), units(w.bottom.x), units(w.bottom.y), 0, -1,
                              static_cast<uint64_t>(1000 + i)});
    }
    return out;
}

// The sheet's figures against its own records, and the statistics against
// a fresh summary of all results.
void expect_figures_of_the_records(t_optimizer& optimizer, const t_sheet_result& sheet)
{
    double covered = 0.0, wastes = 0.0, garbage = 0.0;
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
        covered += sheet.pieces[i].length.to_double() * sheet.pieces[i].width.to_double();
    const t_measure& useful = optimizer.parameters->rectangular.minimal_useful_size;
    for (int32_t i = 0; i < sheet.num_wastes; ++i)
    {
        const t_waste& w = sheet.wastes[i];
        const double area = w.length.to_double() * w.width.to_double();
        wastes += area;
        if (is_garbage_sheet_waste(w, useful))
            garbage += area;
    }
    EXPECT_NEAR(covered, sheet.area_covered.to_double(), 1e-6);
    EXPECT_NEAR(wastes, sheet.waste_surface.to_double(), 1e-6);
    EXPECT_NEAR(garbage, sheet.garbage_waste.to_double(), 1e-6);

    auto totals = [&]()
    {
        std::vector<double> out;
        for (t_list_node* n = optimizer.material_statistics_2d.entries.head; n != nullptr; n = n->next)
        {
            const t_material_statistics& s = *static_cast<t_material_statistics*>(n->item);
            out.insert(out.end(), {s.used_size.to_double(), s.reused_waste.to_double(),
                                   s.garbage_waste.to_double(), static_cast<double>(s.part_count)});
        }
        return out;
    };
    const std::vector<double> edited = totals();
    optimizer.summarize_rectangular_results();
    EXPECT_EQ(edited, totals()) << "the statistics are a summary of the edited layouts";
}

const t_sheet_result* sheet_on_board(const std::vector<t_sheet_result*>& sheets, const char* label)
{
    for (const t_sheet_result* s : sheets)
        if (std::string(s->sheet.label.text) == label)
            return s;
    return nullptr;
}

} // namespace

// The case of a 1000 x 600 board with trims of 10: the strip below the run's
// pieces, (218, 542)-(1000, 600), holds 48 above the bottom trim.
TEST(LayoutEditBridgeTrims, AnInsertionIntoAWasteAlongTheBoardsEdgeKeepsOffTheTrim)
{
    struct insertion
    {
        const char* why;
        double length, width;
        double x, y; // the point given, model units
        int32_t code;
        fixture_rect at;
    };
    const std::vector<insertion> insertions = {
        {"50 high is refused: it would reach into the trim", 100, 50, 218, 542, k_insert_no_room, {}},
        {"48 high lies on the trim line", 100, 48, 218, 542, k_insert_done, {218, 542, 318, 590}},
        {"given near the strip's far corner it ends at both trims",
         100,
         48,
         950,
         590,
         k_insert_done,
         {890, 542, 990, 590}},
    };
    bridge_fixture f;
    const std::vector<t_sheet_result*> sheets =
        run_job(f.optimizer, "a_board_with_trims_to_edit_by_hand.xml");
    t_sheet_result* sheet = const_cast<t_sheet_result*>(sheet_on_board(sheets, "B"));
    ASSERT_NE(nullptr, sheet);
    const t_sheet_result as_run(*sheet);
    f.view.drop_offset_x = 0;
    f.view.drop_offset_y = 0;
    f.view.drop_scale = 1.0;
    for (const insertion& c : insertions)
    {
        SCOPED_TRACE(c.why);
        *sheet = as_run;
        const int32_t pieces = sheet->num_pieces;
        t_placed_piece piece;
        piece.length = value(c.length);
        piece.width = value(c.width);
        piece.allow_rotation = 0;
        piece.row_index = 0;
        EXPECT_EQ(c.code, f.bridge.insert_piece_at_point(sheet, &piece, static_cast<int32_t>(c.x),
                                                         static_cast<int32_t>(c.y)));
        if (c.code != k_insert_done)
        {
            EXPECT_EQ(pieces, sheet->num_pieces);
            continue;
        }
        ASSERT_EQ(pieces + 1, sheet->num_pieces);
        const t_placed_piece& laid = sheet->pieces[pieces];
        EXPECT_NEAR(c.at.x1, laid.top.x.to_double(), 1e-9);
        EXPECT_NEAR(c.at.y1, laid.top.y.to_double(), 1e-9);
        EXPECT_NEAR(c.at.x2, laid.bottom.x.to_double(), 1e-9);
        EXPECT_NEAR(c.at.y2, laid.bottom.y.to_double(), 1e-9);
        EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(for_checks(*sheet, false)));
        EXPECT_TRUE(layout_checks::CheckNoOverlap(for_checks(*sheet, true)));
        expect_figures_of_the_records(f.optimizer, *sheet);
    }
}

// Seeded random drags (turned or not), insertions at a point and into a
// waste, and removals on layouts a run made on boards with a trim of their
// own on each side (7.5, 20, 12 and 0; 25, 0, 15 and 0), drawn toward the
// far edges, where the trims lie inside the wastes. After every edit: no
// piece in a trim, no piece or waste over another, and the figures of the
// records.
TEST(LayoutEditBridgeTrims, RandomEditsNeverLayAPieceInATrimAndStateTheirFigures)
{
    for (uint32_t seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        bridge_fixture f;
        const std::vector<t_sheet_result*> sheets =
            run_job(f.optimizer, "boards_with_a_trim_of_their_own_on_each_side.xml");
        ASSERT_EQ(2u, sheets.size()) << "one layout on each board";
        f.view.drop_offset_x = 0;
        f.view.drop_offset_y = 0;
        f.view.drop_scale = 1.0;
        std::mt19937 rng(seed);
        auto pick = [&](int32_t lo, int32_t hi)
        { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
        int32_t laid_against_a_trim = 0;
        for (int step = 0; step < 60; ++step)
        {
            t_sheet_result& sheet = *sheets[static_cast<size_t>(pick(0, 1))];
            const int32_t length = static_cast<int32_t>(sheet.sheet.length.to_double());
            const int32_t width = static_cast<int32_t>(sheet.sheet.width.to_double());
            auto x_near = [&](double size)
            { return pick(0, 1) ? pick(0, length) : length - static_cast<int32_t>(size) - pick(0, 30); };
            auto y_near = [&](double size)
            { return pick(0, 1) ? pick(0, width) : width - static_cast<int32_t>(size) - pick(0, 30); };
            const int op = pick(0, 9);
            std::string what;
            if (op < 5 && sheet.num_pieces > 0)
            {
                const int32_t k = pick(0, sheet.num_pieces - 1);
                t_placed_piece& piece = sheet.pieces[k];
                const bool turn = pick(0, 2) == 0;
                double l = piece.length.to_double(), w = piece.width.to_double();
                if (turn)
                    std::swap(l, w);
                const int32_t x = x_near(l), y = y_near(w);
                // As the diagram's drop does it.
                ASSERT_TRUE(f.bridge.compute_sheet_units(sheet));
                f.bridge.load_sheet_into_layout_editor(&sheet);
                const double s = f.view.engine_scale;
                f.view.selected_piece = k;
                const uint8_t rotated = static_cast<uint8_t>((piece.rotated + (turn ? 1 : 0)) % 2);
                uint8_t ok = 0;
                f.editor.MovePiece(k, saturate_to_int32(x * s), saturate_to_int32(y * s),
                                   saturate_to_int32((x + l) * s), saturate_to_int32((y + w) * s), rotated, 0,
                                   ok);
                f.view.selected_piece = -1;
                if (ok)
                {
                    if (turn)
                        turn_piece_against_part(piece);
                    f.bridge.finish_edit(sheet);
                }
                what = turn ? "turn and drag" : "drag";
            }
            else if (op < 7 && sheet.num_pieces > 0)
            {
                t_placed_piece piece(sheet.pieces[pick(0, sheet.num_pieces - 1)]);
                const int32_t x = x_near(piece.length.to_double());
                const int32_t y = y_near(piece.width.to_double());
                f.bridge.insert_piece_at_point(&sheet, &piece, x, y);
                what = "insert a piece at a point";
            }
            else if (op < 8 && sheet.num_wastes > 0)
            {
                t_part part;
                part.length = value(pick(2, 40) * 5);
                part.width = value(pick(2, 40) * 5);
                part.allow_rotation = 0;
                f.view.insert_index = pick(0, sheet.num_wastes - 1);
                int32_t row = -1;
                f.bridge.insert_part_into_waste(&sheet, &part, &row);
                what = "insert a part into a waste";
            }
            else if (sheet.num_pieces > 0)
            {
                f.bridge.remove_piece_from_sheet(&sheet, pick(0, sheet.num_pieces - 1));
                what = "remove a piece";
            }
            SCOPED_TRACE("step " + std::to_string(step) + " " + what + " on board " + sheet.sheet.label.text);
            ASSERT_TRUE(layout_checks::CheckInsideTrimmedSheet(for_checks(sheet, false)));
            ASSERT_TRUE(layout_checks::CheckNoOverlap(for_checks(sheet, true)));
            expect_figures_of_the_records(f.optimizer, sheet);
            const layout_checks::TCheckLayout laid = for_checks(sheet, false);
            for (const layout_checks::TCheckPiece& p : laid.pieces)
                if ((laid.trim.right > 0 && p.x2 == laid.length - laid.trim.right) ||
                    (laid.trim.bottom > 0 && p.y2 == laid.width - laid.trim.bottom))
                    ++laid_against_a_trim;
        }
        EXPECT_GT(laid_against_a_trim, 0) << "pieces came to lie against a trim";
    }
}
