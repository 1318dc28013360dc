#ifndef ZARN_TESTS_BAR_BAR_RUN_FIXTURE_H
#define ZARN_TESTS_BAR_BAR_RUN_FIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

class TMorvek;
struct TBarSolution;
struct TDemandTable;
struct TRepositoryTable;

// Filling an engine the way the controller does, and running it with a finish
// callback that checks the result and copies it out.

struct t_test_piece
{
    int32_t length;
    double angle1 = 90.0;
    double angle2 = 90.0;
    double utility = 0.0;
};

struct t_test_stock
{
    int32_t length;
    double cost = 1.0;
    int32_t group = 0;
};

// One record per piece (user data = index), utility 0, group 0.
void set_pieces(TMorvek& engine, const std::vector<t_test_piece>& pieces);
// Square pieces of the given lengths.
void set_square_pieces(TMorvek& engine, const std::vector<int32_t>& lengths);
// One record per bar (user data = 1000 + index).
void set_stock(TMorvek& engine, const std::vector<t_test_stock>& stock);

// The same records as tables for calling the heuristics directly: record i
// has index i (and the user data of the engine's records).
void fill_demand(TDemandTable& table, const std::vector<t_test_piece>& pieces);
void fill_stock(TRepositoryTable& table, const std::vector<t_test_stock>& stock);
// Counts for a search over whole tables of these sizes, then Reset.
void ready_solution(TBarSolution& solution, int32_t stock_count, int32_t part_count);

// Appends a bar cut from stock record stock_index holding the given demand
// records (by index, unturned) in that order, with its waste, and enters it
// into the solution's arrays and sums as the heuristics do. The bar's cost
// is 1 and its utility that of its pieces.
void append_test_bar(TBarSolution& solution, const TDemandTable& pieces, int32_t stock_index, int32_t length,
                     const std::vector<int32_t>& demand_indices, double waste);

// One result bar as the getters report it.
struct t_read_bar
{
    int32_t number = -1;
    int32_t repository_index = -1;
    int32_t stock_length = 0;
    int32_t stock_group = 0;
    double waste = 0.0;
    std::vector<int32_t> demand_indices; // in bar order
    std::vector<int32_t> lengths;        // of those demand records
    std::vector<double> starts;          // GetBarPiecePosition of each piece
};

struct t_bar_run
{
    int32_t finish_calls = 0;
    int32_t placed = -1;
    std::string fault; // of check_bar_result, empty when valid
    std::vector<t_read_bar> bars;
};

// Reads every bar of the result (inside a finish or sweep-pass callback).
std::vector<t_read_bar> read_bars(const TMorvek& engine);
// Optimize with a finish callback that checks and reads the result; the other
// slots stay as the caller set them.
t_bar_run run_checked(TMorvek& engine);

#endif
