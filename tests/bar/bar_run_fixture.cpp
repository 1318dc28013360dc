/*
 * Puts test data into an engine or into bare tables and reads back what the engine found. The
 * engine setters and the table fillers write matching records from the same kind of vector, so
 * position i names the same piece or stock bar on either path. For tests that skip the search,
 * ready_solution must come before append_test_bar, which writes into arrays indexed within the
 * counts set there. For full runs, run_checked installs on_finish, which checks the result and
 * copies it out through read_bars while the callback is running.
 */
#include "tests/bar/bar_run_fixture.h"

#include "tests/support/bar/bar_result_checks.h"
#include "bar/bar.h"
#include "bar/bar_solution.h"
#include "bar/demand_piece.h"
#include "bar/morvek.h"
#include "bar/repository_piece.h"

void set_pieces(TMorvek& engine, const std::vector<t_test_piece>& pieces)
{
    engine.set_NumberOfDemandPieces(static_cast<int32_t>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        const t_test_piece& p = pieces[i];
        engine.SetDemandPiece3(static_cast<int32_t>(i), p.length, p.angle1, p.angle2, p.utility, 0, i);
    }
}

void set_square_pieces(TMorvek& engine, const std::vector<int32_t>& lengths)
{
    std::vector<t_test_piece> pieces;
    // Only the length is given, so both angles stay at their default of 90, which makes the piece
    // square.
    for (int32_t length : lengths)
        pieces.push_back({length});
    set_pieces(engine, pieces);
}

void set_stock(TMorvek& engine, const std::vector<t_test_stock>& stock)
{
    engine.set_NumberOfRepositoryPieces(static_cast<int32_t>(stock.size()));
    for (size_t i = 0; i < stock.size(); ++i)
    {
        const t_test_stock& s = stock[i];
        // The offset of 1000 keeps user data apart from the index, so a test can tell which of the
        // two it was handed: record 1 carries 1001.
        engine.SetRepositoryPiece2(static_cast<int32_t>(i), s.length, s.cost, s.group, 1000 + i);
    }
}

void fill_demand(TDemandTable& table, const std::vector<t_test_piece>& pieces)
{
    table.Allocate(static_cast<int32_t>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        TDemandPiece& record = table.records[i];
        record.length = pieces[i].length;
        record.angle1 = pieces[i].angle1;
        record.angle2 = pieces[i].angle2;
        record.utility = pieces[i].utility;
        // The index equals the position in the table; append_test_bar relies on this when it looks
        // up records by demand index.
        record.index = static_cast<int32_t>(i);
        record.user_data = i;
    }
}

void fill_stock(TRepositoryTable& table, const std::vector<t_test_stock>& stock)
{
    table.Allocate(static_cast<int32_t>(stock.size()));
    for (size_t i = 0; i < stock.size(); ++i)
    {
        TRepositoryPiece& record = table.records[i];
        record.length = stock[i].length;
        record.cost = stock[i].cost;
        record.group = stock[i].group;
        record.index = static_cast<int32_t>(i);
        record.user_data = 1000 + i;
    }
}

void ready_solution(TBarSolution& solution, int32_t stock_count, int32_t part_count)
{
    solution.Clear();
    solution.num_stock = stock_count;
    solution.num_parts = part_count;
    solution.allocated_num_stock = stock_count;
    solution.allocated_num_parts = part_count;
    // Reset comes last, after Clear and the four counts, so that it runs with the new sizes in
    // place.
    solution.Reset();
}

// The leftover is taken as given and not compared with the pieces, so a test can start from a
// value that the call under test has to correct. stock_index and the demand indices must lie
// within the counts given to ready_solution, as they index the arrays directly.
void append_test_bar(TBarSolution& solution, const TDemandTable& pieces, int32_t stock_index, int32_t length,
                     const std::vector<int32_t>& demand_indices, double waste)
{
    TBar* bar = new TBar;
    bar->stock_index = stock_index;
    bar->length = length;
    bar->waste = waste;
    bar->cost = 1.0;
    bar->bar_number = solution.bars.count;
    for (int32_t d : demand_indices)
    {
        TBarPiece piece;
        piece.demand_index = d;
        bar->AppendPiece(piece);
        bar->utilized_part_length += pieces.records[d].length;
        bar->utility += pieces.records[d].utility;
        solution.repository_index_where_a_demand_piece_is_placed[d] = stock_index;
    }
    // Counts the pieces' own lengths without cuts or shared angles: a bar of 1000 with two pieces
    // of 480 gives 40.
    bar->waste_without_blade = length - bar->utilized_part_length;
    // Before the append, count is the position the new bar will get, starting at 0; read
    // afterwards it would be one too high.
    solution.utilized_stocks[stock_index] = solution.bars.count;
    solution.bars.append(bar);
    solution.utilized_part_length += bar->utilized_part_length;
    solution.utilized_stock_length += length;
    solution.waste += waste;
    solution.cost += bar->cost;
    solution.utility += bar->utility;
    solution.total_waste_without_blade += bar->waste_without_blade;
    if (waste > 0.0)
        ++solution.num_wastes;
}

// Goes from bar to stock record and from bar piece to demand record, because the bar getters hand
// out indices and the lengths sit in the records.
std::vector<t_read_bar> read_bars(const TMorvek& engine)
{
    std::vector<t_read_bar> bars;
    int32_t count = 0;
    engine.get_NumberOfBars(count);
    for (int32_t b = 0; b < count; ++b)
    {
        t_read_bar bar;
        int32_t pieces = 0;
        uint64_t data = 0;
        bar.number = engine.GetBarNumber(b);
        engine.GetBar(b, pieces, bar.repository_index, data);
        double cost = 0.0;
        engine.GetRepositoryPiece2(bar.repository_index, bar.stock_length, cost, bar.stock_group, data);
        engine.GetBarWaste(b, bar.waste, bar.repository_index, data);
        for (int32_t p = 0; p < pieces; ++p)
        {
            int32_t repository = -1, demand = -1;
            uint8_t ox = 0, oy = 0, oz = 0;
            uint64_t demand_data = 0;
            engine.GetBarPiece(b, p, repository, demand, ox, oy, oz, data, demand_data);
            int32_t length = 0;
            double angle1 = 0.0, angle2 = 0.0;
            engine.GetDemandPiece(demand, length, angle1, angle2, demand_data);
            bar.demand_indices.push_back(demand);
            bar.lengths.push_back(length);
            double start = 0.0, occupied = 0.0;
            engine.GetBarPiecePosition(b, p, start, occupied);
            bar.starts.push_back(start);
        }
        bars.push_back(bar);
    }
    return bars;
}

namespace
{

// The callback receives a single pointer, so this pairs the engine to read with the run to fill.
// It owns neither.
struct t_finish_context
{
    TMorvek* engine;
    t_bar_run* run;
};

// If the engine calls back more than once, finish_calls grows and the other fields keep the last
// result.
void on_finish(void* context)
{
    t_finish_context& c = *static_cast<t_finish_context*>(context);
    ++c.run->finish_calls;
    c.run->fault = check_bar_result(*c.engine);
    c.engine->get_NumberOfPlacedPieces(c.run->placed);
    c.run->bars = read_bars(*c.engine);
}

} // namespace

// An empty fault means a valid result only when finish_calls is above 0: if the callback did not
// run, fault is still empty and placed still -1. A finish callback the caller had set is replaced.
t_bar_run run_checked(TMorvek& engine)
{
    t_bar_run run;
    t_finish_context context{&engine, &run};
    engine.finish_slot.function = on_finish;
    engine.finish_slot.context = &context;
    engine.Optimize();
    // The context lives on this stack frame, so the slot is cleared before returning; a later
    // Optimize would otherwise be handed a dangling pointer.
    engine.finish_slot = TMorvekCallback();
    return run;
}
