// Input that a damaged file, a typed value or a careless caller can bring,
// given through the engine's public setters: every run ends with one finish
// call, what it reports as placed passes the shared result check (within the
// bar, no overlap beyond what a shared mitre allows, counts kept), and the
// pieces that can be cut are still cut.
#include "tests/bar/bar_run_fixture.h"
#include "tests/support/bar/mitred_piece_cases.h"
#include "bar/bar_limits.h"
#include "bar/morvek.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace
{

const int32_t k_int_min = std::numeric_limits<int32_t>::min();
const int32_t k_int_max = std::numeric_limits<int32_t>::max();

// Sixteen pieces of 500 to 9,499 with ends of 90, 105, 120 and 150 degrees
// (folds 90, 75, 60 and 30: 60 and 30 are complementary), the same every time;
// in bars of 65,536 with a profile of 20 and 48.43 between cuts, a piece of
// the first bar used to end 107 past the bar's end.
std::vector<t_test_piece> plausible_mitred_pieces()
{
    const double angles[] = {105.0, 120.0, 150.0, 90.0};
    std::vector<t_test_piece> pieces;
    uint32_t s = 1;
    const auto next = [&s]()
    {
        s = s * 1103515245u + 12345u;
        return s >> 8;
    };
    for (int32_t i = 0; i < 16; ++i)
    {
        t_test_piece piece{static_cast<int32_t>(500 + next() % 9000)};
        piece.angle1 = angles[next() % 4];
        piece.angle2 = angles[next() % 4];
        pieces.push_back(piece);
    }
    return pieces;
}

struct HostileCase
{
    const char* why;
    std::function<void(TMorvek&)> define;
    int32_t least_placed;
    int32_t most_placed;
};

TEST(MorvekHostileInput, EveryRunEndsWithACheckedResultAndTheUsablePiecesCut)
{
    const std::vector<HostileCase> cases = {
        {"four pieces of length 0 in a bar of length 0 are not placed",
         [](TMorvek& e)
         {
             set_square_pieces(e, {0, 0, 0, 0});
             set_stock(e, {{0}});
         },
         0, 0},
        {"pieces of length 0 beside real ones: the real ones are cut",
         [](TMorvek& e)
         {
             set_square_pieces(e, {0, 300, 0, 400});
             set_stock(e, {{1000}});
         },
         2, 2},
        {"a bar of length 0 beside a real one takes nothing",
         [](TMorvek& e)
         {
             set_square_pieces(e, {300, 400});
             set_stock(e, {{0}, {1000}, {0}});
         },
         2, 2},
        {"negative pieces are left out of the bar-length sweep, the others cut",
         [](TMorvek& e)
         {
             set_square_pieces(e, {-5, -2000000000, -2000000000, 300, 200, k_int_min});
             e.SetBarLengthRange(100, 600, 100);
         },
         2, 2},
        {"mitred pieces in a bar-length sweep start within their bars",
         [](TMorvek& e)
         {
             e.set_Width(50);
             set_pieces(e, {{300, 45.0, 135.0}, {200, 45.0, 45.0}, {250, 135.0, 90.0}});
             e.SetBarLengthRange(500, 600, 100);
         },
         3, 3},
        {"a piece whose end cuts cross inside the profile is left out, the others cut",
         [](TMorvek& e)
         {
             e.set_Width(5);
             set_pieces(e, {{2, 176.7, 179.5}, {300}, {200, 45.0, 135.0}});
             set_stock(e, {{1000}});
         },
         2, 2},
        {"the same piece in a bar-length sweep",
         [](TMorvek& e)
         {
             e.set_Width(5);
             set_pieces(e, {{2, 176.7, 179.5}, {300}, {200, 45.0, 135.0}});
             e.SetBarLengthRange(600, 600, 1);
         },
         2, 2},
        {"plausible mitres with a fractional space between cuts end within their bars",
         [](TMorvek& e)
         {
             e.set_Width(20);
             e.set_SpaceBetweenCuts(48.43);
             set_pieces(e, plausible_mitred_pieces());
             set_stock(e, std::vector<t_test_stock>(8, t_test_stock{65536}));
         },
         14, 16},
        {"the same in a bar-length sweep",
         [](TMorvek& e)
         {
             e.set_Width(20);
             e.set_SpaceBetweenCuts(48.43);
             set_pieces(e, plausible_mitred_pieces());
             e.SetBarLengthRange(65536, 65536, 1);
         },
         14, 16},
        {"pieces and bars of the largest length with the largest blade: left out, nothing overflows",
         [](TMorvek& e)
         {
             e.set_BladeWidth(k_int_max);
             e.set_Width(k_int_max);
             set_pieces(e, {{k_int_max}, {k_int_max, 45.0, 135.0}, {300}});
             set_stock(e, {{k_int_max}, {1000}});
         },
         1, 1},
        {"the same in a bar-length sweep up to the largest length",
         [](TMorvek& e)
         {
             e.set_BladeWidth(k_int_max);
             set_square_pieces(e, {k_int_max, 300, k_max_bar_length + 1});
             e.SetBarLengthRange(1000, k_int_max, k_int_max);
         },
         1, 1},
        {"a demand count past the bound is refused: no table, nothing placed",
         [](TMorvek& e)
         {
             e.set_NumberOfDemandPieces(1000000000);
             set_stock(e, {{1000}});
         },
         0, 0},
        {"a stock count past the bound is refused",
         [](TMorvek& e)
         {
             set_square_pieces(e, {300});
             e.set_NumberOfRepositoryPieces(k_max_bar_records + 1);
         },
         0, 0},
    };
    for (const HostileCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        c.define(engine);
        const t_bar_run run = run_checked(engine);
        EXPECT_EQ(1, run.finish_calls);
        EXPECT_EQ("", run.fault);
        EXPECT_LE(c.least_placed, run.placed);
        EXPECT_GE(c.most_placed, run.placed);
    }
}

// The input preparation and the final check left out every piece shorter than
// the sum of its two mitres. Only a piece whose ends lean the same way needs
// that much; one with parallel ends (or ends leaning opposite ways) exists
// from its larger mitre on, and such pieces were refused, even one alone.
TEST(MorvekHostileInput, PiecesWithEndsLeaningOppositeWaysAreCutBelowTheSumOfTheirMitres)
{
    for (const t_mitred_piece_case& c : mitred_piece_cases())
    {
        SCOPED_TRACE(c.why);
        std::vector<t_test_piece> pieces;
        std::vector<bool> to_cut;
        for (const t_mitred_piece_row& row : c.rows)
            for (int32_t k = 0; k < row.count; ++k)
            {
                pieces.push_back({row.length, row.angle1, row.angle2});
                to_cut.push_back(row.cut);
            }
        TMorvek engine;
        engine.set_Width(k_mitre_case_width);
        set_pieces(engine, pieces);
        set_stock(engine, {{k_mitre_case_bar}});
        const t_bar_run run = run_checked(engine);
        EXPECT_EQ(1, run.finish_calls);
        EXPECT_EQ("", run.fault);
        std::vector<bool> cut(pieces.size(), false);
        for (const t_read_bar& bar : run.bars)
            for (int32_t d : bar.demand_indices)
                cut[static_cast<size_t>(d)] = true;
        EXPECT_EQ(to_cut, cut);
        if (c.start_step > 0.0)
        {
            ASSERT_EQ(1u, run.bars.size());
            const std::vector<double>& starts = run.bars[0].starts;
            ASSERT_EQ(static_cast<size_t>(c.rows[0].count), starts.size());
            for (size_t k = 0; k < starts.size(); ++k)
                EXPECT_NEAR(static_cast<double>(k) * c.start_step, starts[k], 1e-6) << "piece " << k;
        }
    }
}

TEST(MorvekHostileInput, TableCountsAreBoundedBeforeAnythingIsAllocated)
{
    struct Case
    {
        const char* why;
        int32_t asked;
        int32_t kept;
    };
    const Case cases[] = {
        {"a billion records would take tens of gigabytes", 1000000000, 0},
        {"the largest count", std::numeric_limits<int32_t>::max(), 0},
        {"one past the bound", k_max_bar_records + 1, 0},
        {"the bound itself is taken", k_max_bar_records, k_max_bar_records},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        engine.set_NumberOfDemandPieces(3);
        engine.set_NumberOfRepositoryPieces(3);
        engine.set_NumberOfDemandPieces(c.asked);
        engine.set_NumberOfRepositoryPieces(c.asked);
        int32_t demand = -1, stock = -1;
        engine.get_NumberOfDemandPieces(demand);
        engine.get_NumberOfRepositoryPieces(stock);
        EXPECT_EQ(c.kept, demand);
        EXPECT_EQ(c.kept, stock);
    }
}

} // namespace
