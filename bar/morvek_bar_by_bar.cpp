// The bar-by-bar heuristics: each bar (or batch of identical bars) is one run
// of the filler on one stock length with the pieces still unplaced that fit
// it; the filler's callbacks turn its result into bars of the work solution.

#include "bar/bar.h"
#include "bar/morvek.h"
#include "geometry/tolerance.h"

#include <memory>

// What the filler's callbacks need besides the engine.
struct TFillContext
{
    // Plain pointers to objects the caller owns: make_context stores the addresses of its
    // arguments, so work, demand and stock must outlive the context.
    TBarSolution* work = nullptr;
    const TDemandTable* demand = nullptr;
    const TRepositoryTable* stock = nullptr;
    // Candidate k of the filler's table is the demand record at map[k].
    std::unique_ptr<int32_t[]> map;
    // The first stock position of a batch, or the item being filled.
    int32_t stock_position = 0;
};

namespace
{

// The filler's own comparisons: set on every load, since the re-evaluation
// and reordering of finished bars lend the filler the engine's coarser one.
constexpr double k_filler_tolerance = 1e-6;
// Trials start from a waste no bar can reach: 2^63.
constexpr double k_no_trial_waste = 9223372036854775808.0;

// A piece is open while its placement entry is -1. With no placement table, or with an index
// outside it, nothing can record a placement, so the piece counts as unplaced.
bool is_unplaced(const TBarSolution& work, const TDemandPiece& piece)
{
    const int32_t* placement = work.repository_index_where_a_demand_piece_is_placed;
    return placement == nullptr || piece.index < 0 || piece.index >= work.allocated_num_parts ||
           placement[piece.index] == -1;
}

// Records which bar was cut from a stock item, as the bar's position in work.bars. Without the
// table, or with an index outside it, the call does nothing.
void set_stock_use(TBarSolution& work, int32_t stock_index, int32_t position)
{
    if (work.utilized_stocks && stock_index >= 0 && stock_index < work.allocated_num_stock)
        work.utilized_stocks[stock_index] = position;
}

// The sums a bar-by-bar heuristic completes at its end.
void close_sums(TBarSolution& work)
{
    // Both totals are rebuilt from zero over the whole bar list, so closing twice does not count a
    // bar twice. Waste, cost, utility and utilized part length are not touched here because
    // AppendFillerBar adds them up as the bars are made.
    work.utilized_stock_length = 0;
    work.total_waste_without_blade = 0.0;
    for (const t_list_node* node = work.bars.head; node; node = node->next)
    {
        const TBar* bar = work.BarAt(node);
        work.utilized_stock_length += bar->length;
        work.total_waste_without_blade += bar->waste_without_blade;
    }
}

TFillContext make_context(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock)
{
    TFillContext context;
    context.work = &work;
    context.demand = &demand;
    context.stock = &stock;
    // Sized for the case where every demand record is a candidate, with at least one element so
    // that an empty demand table still gets a valid array.
    context.map.reset(new int32_t[demand.count > 0 ? demand.count : 1]);
    return context;
}

} // namespace

// Prepares the filler for one stock item. False means no piece is left unplaced at all; true with
// candidates at 0 means pieces remain but none fits this length. Callers must tell the two apart,
// since a longer item may still take the rest. The filler keeps the address of context, so it must
// stay alive until the run is over.
bool TMorvek::LoadFiller(TFillContext& context, const TRepositoryPiece& item, uint8_t repeat_pattern,
                         TBarFillerCallback step, TBarFillerCallback finish, int32_t& candidates)
{
    filler.SetCallbacks(this, step, finish, &context);
    filler.BarLength = item.length;
    filler.Cost = item.cost;
    filler.RandomSeed = RandomSeed;
    filler.OxRotationAllowed = OxRotationAllowed;
    filler.OyRotationAllowed = OyRotationAllowed;
    filler.OzRotationAllowed = OzRotationAllowed;
    filler.SpaceBetweenCuts = SpaceBetweenCuts;
    filler.Width = Width;
    filler.BladeWidth = BladeWidth;
    filler.MaxPiecesPerBar = MaxPiecesPerBar;
    filler.MaxGarbageWaste = MaxGarbageWaste;
    filler.MinReusedWaste = MinReusedWaste;
    filler.RepeatPattern = repeat_pattern;
    filler.Tolerance = k_filler_tolerance;
    const TDemandTable& demand = *context.demand;
    int32_t unplaced = 0;
    candidates = 0;
    // The first pass only counts, because the filler's table has to be given its size before the
    // second pass can write into it. Both passes must apply the same test, or the count and the
    // copied records would disagree.
    for (int32_t i = 0; i < demand.count; ++i)
        if (is_unplaced(*context.work, demand.records[i]))
        {
            ++unplaced;
            if (demand.records[i].length <= item.length)
                ++candidates;
        }
    if (unplaced == 0)
        return false;
    filler.set_NumberOfDemandPieces(candidates);
    TDemandPiece* records = filler.get_DemandTable().records;
    // Copies the fitting pieces and remembers where each came from. With an item of length 3000
    // and unplaced pieces of 2000, 5000 and 2500 at records 0, 1 and 2, candidates is 2 and the
    // map becomes 0, 2.
    for (int32_t i = 0, k = 0; i < demand.count && k < candidates; ++i)
        if (is_unplaced(*context.work, demand.records[i]) && demand.records[i].length <= item.length)
        {
            records[k] = demand.records[i];
            context.map[k++] = i;
        }
    return true;
}

void TMorvek::RunFiller()
{
    // Clears the count left by an earlier search, which would otherwise shorten this one.
    StepsWithoutImprovement = 0;
    filler.Optimize();
}

// Turns the filler's bar r into a TBar, marks its pieces as placed and adds its figures to the
// running sums of work. It must run while the context's map still belongs to the filler's current
// table, as the piece numbers are translated through it.
void TMorvek::AppendFillerBar(TFillContext& context, int32_t r, const TRepositoryPiece& item,
                              int32_t bar_number)
{
    TBarSolution& work = *context.work;
    const TDemandTable& demand = *context.demand;
    TBar* bar = new TBar;
    bar->length = filler.BarLength;
    bar->last_blade_thick = filler.LastBladeThick;
    const int32_t n = filler.get_PiecesPerBar();
    bar->num_utilized = n;
    bar->pieces = n > 0 ? new TBarPiece[n] : nullptr;
    for (int32_t i = 0; i < n; ++i)
    {
        TBarPiece piece;
        filler.GetBarPiece(i, r, piece);
        // At this point demand_index is still a row of the filler's table. It is translated
        // through the map to a demand record first, and only then replaced by that record's own
        // index, which is what the finished bar keeps.
        const TDemandPiece& record = demand.records[context.map[piece.demand_index]];
        piece.demand_index = record.index;
        bar->pieces[i] = piece;
        // Writing the stock item's index over the -1 is what takes the piece out of the next
        // LoadFiller.
        if (work.repository_index_where_a_demand_piece_is_placed && record.index >= 0 &&
            record.index < work.allocated_num_parts)
            work.repository_index_where_a_demand_piece_is_placed[record.index] = item.index;
        bar->utilized_part_length += record.length;
    }
    bar->stock_index = item.index;
    bar->waste = filler.get_Waste();
    bar->cost = item.cost;
    bar->utility = filler.get_Utility();
    bar->waste_without_blade = filler.WasteWithoutBlade;
    bar->bar_number = bar_number;
    work.bars.append(bar);
    work.utilized_part_length += bar->utilized_part_length;
    work.waste += bar->waste;
    work.cost += bar->cost;
    work.utility += bar->utility;
    if (bar->waste > 0.0)
        ++work.num_wastes;
    // The bar is already appended, so its position is the count less one.
    set_stock_use(work, item.index, work.bars.count - 1);
}

// ---- Callbacks ---------------------------------------------------------------

void TMorvek::OnFillerStep(void* engine, void* context)
{
    static_cast<void>(context);
    TMorvek& e = *static_cast<TMorvek*>(engine);
    if (e.filler.get_Improved())
        e.StepsWithoutImprovement = 0;
    else
        ++e.StepsWithoutImprovement;
    // Equality on purpose: the first call of a search follows its starting
    // orders, which count as an improvement, so a limit of 0 ends the search
    // right there.
    if (e.StepsWithoutImprovement == e.MaxStepsWithoutImprovement || e.IsStopRequested())
    {
        e.filler.Stop();
        e.StepsWithoutImprovement = 0;
    }
}

// Ends the search at its first step, so the result is whatever the starting orders gave.
void TMorvek::OnFillerStepStopAtOnce(void* engine, void* context)
{
    static_cast<void>(context);
    static_cast<TMorvek*>(engine)->filler.Stop();
}

// Adds one bar for each repetition of the pattern, taking consecutive stock items from
// stock_position on. The number is capped by the stock left: with 10 items, 7 bars made and 5
// repetitions found, only positions 7, 8 and 9 are cut. All bars of the batch share one
// bar_number, the position of its first bar.
void TMorvek::OnFillerFinishAddBars(void* engine, void* context)
{
    TMorvek& e = *static_cast<TMorvek*>(engine);
    TFillContext& c = *static_cast<TFillContext*>(context);
    const int32_t before = c.work->bars.count;
    int32_t k = e.filler.get_NumberOfBars();
    if (k > c.stock->count - before)
        k = c.stock->count - before;
    for (int32_t r = 0; r < k && c.stock_position + r < c.stock->count; ++r)
        e.AppendFillerBar(c, r, c.stock->records[c.stock_position + r], before);
}

// Only notes the figures of the run and leaves work alone, so many lengths can be tried without
// placing a piece.
void TMorvek::OnFillerFinishRecordTrial(void* engine, void* context)
{
    static_cast<void>(context);
    TMorvek& e = *static_cast<TMorvek*>(engine);
    e.TrialPieces = e.filler.get_PiecesPerBar();
    e.TrialWaste = e.filler.get_Waste();
    e.TrialCost = e.filler.Cost;
    e.TrialUtility = e.filler.get_Utility();
}

void TMorvek::OnFillerFinishAddBar(void* engine, void* context)
{
    TMorvek& e = *static_cast<TMorvek*>(engine);
    TFillContext& c = *static_cast<TFillContext*>(context);
    // An empty result adds no bar. The heuristics notice this by comparing the bar count before
    // and after the run.
    if (e.filler.get_PiecesPerBar() < 1 || c.stock_position < 0 || c.stock_position >= c.stock->count)
        return;
    e.AppendFillerBar(c, 0, c.stock->records[c.stock_position], c.work->bars.count);
}

// ---- Heuristics --------------------------------------------------------------

void TMorvek::FillRepeatedPatterns(TBarSolution& work, const TRepositoryTable& stock,
                                   const TDemandTable& demand)
{
    FillRepeated(work, stock, demand, false);
}

void TMorvek::FillRepeatedPatternsQuick(TBarSolution& work, const TRepositoryTable& stock,
                                        const TDemandTable& demand)
{
    FillRepeated(work, stock, demand, true);
}

// Each round finds one pattern and cuts it as often as the filler repeats it. The filler is always
// loaded with the length of stock record 0, so the table must hold items of a single length.
void TMorvek::FillRepeated(TBarSolution& work, const TRepositoryTable& stock, const TDemandTable& demand,
                           bool stop_at_once)
{
    TFillContext context = make_context(work, demand, stock);
    // AppendFillerBar adds to this sum, so it has to start at zero.
    work.utilized_part_length = 0;
    while (work.bars.count < stock.count)
    {
        step_progress_slot.Call();
        if (IsStopRequested())
        {
            // A batch cut short by a stop is not to replace a complete result.
            if (stop_at_once)
                AdoptResults = 0;
            break;
        }
        // Bars use up the stock in order without gaps, so the number of bars made is also the
        // position of the next free item.
        context.stock_position = work.bars.count;
        int32_t candidates = 0;
        if (!LoadFiller(context, stock.records[0], 1, stop_at_once ? OnFillerStepStopAtOnce : OnFillerStep,
                        OnFillerFinishAddBars, candidates) ||
            candidates == 0)
            break;
        const int32_t before = work.bars.count;
        RunFiller();
        // Without a new bar the next round would load the same pieces again and the loop would not
        // end.
        if (work.bars.count == before)
            break;
        // The last bar holds every piece that was still open and fits, so another round could
        // place nothing.
        if (static_cast<const TBar*>(work.bars.last_item())->num_utilized == candidates)
            break;
    }
    close_sums(work);
}

// For each bar, tries every distinct length among the uncut stock, then runs the filler again on
// the item with the least waste, this time adding the bar. The second run is needed because a
// trial keeps only its figures, not its pieces.
void TMorvek::FillChoosingStockLength(TBarSolution& work, const TDemandTable& demand,
                                      const TRepositoryTable& stock, int32_t exact_fill_limit)
{
    TFillContext context = make_context(work, demand, stock);
    // Per stock position: -1 uncut, else the position of the bar cut from it.
    std::unique_ptr<int32_t[]> cut(new int32_t[stock.count > 0 ? stock.count : 1]);
    for (int32_t i = 0; i < stock.count; ++i)
        cut[i] = -1;
    work.utilized_part_length = 0;
    bool pieces_left = true;
    while (pieces_left && work.bars.count < stock.count && !IsStopRequested())
    {
        int32_t best = -1;
        double best_waste = k_no_trial_waste;
        int32_t previous = -1;
        for (int32_t i = 0; i < stock.count; ++i)
        {
            if (cut[i] != -1)
                continue;
            // Equal lengths give equal trials: only the first uncut item of
            // each run of them is tried.
            if (previous >= 0 && stock.records[i].length == stock.records[previous].length)
                continue;
            if (IsStopRequested())
                break;
            context.stock_position = i;
            int32_t candidates = 0;
            if (!LoadFiller(context, stock.records[i], 0, OnFillerStep, OnFillerFinishRecordTrial,
                            candidates))
            {
                // False from LoadFiller means everything is placed, which ends the outer loop as
                // well as the trials.
                pieces_left = false;
                break;
            }
            filler.set_ExactFillLimit(exact_fill_limit);
            RunFiller();
            // A trial must beat the best waste by more than the tolerance, so the earlier item
            // wins a tie. The piece count keeps an item that takes nothing from being chosen.
            if (compare_with_tolerance(best_waste, TrialWaste, tolerance) > 0 && TrialPieces >= 1)
            {
                best = i;
                best_waste = TrialWaste;
            }
            previous = i;
        }
        // After a stop the trials may be incomplete, so the best so far is dropped instead of
        // being cut. Bars already made stay in work.
        if (!pieces_left || best < 0 || IsStopRequested())
            break;
        context.stock_position = best;
        int32_t candidates = 0;
        if (!LoadFiller(context, stock.records[best], 0, OnFillerStep, OnFillerFinishAddBar, candidates))
            break;
        const int32_t before = work.bars.count;
        RunFiller();
        // The trial found pieces for this item; should the bar still come out
        // empty, trying again would find the same.
        if (work.bars.count == before)
            break;
        const int32_t position = work.bars.count - 1;
        static_cast<TBar*>(work.bars.last_item())->stock_index = stock.records[best].index;
        cut[best] = position;
        set_stock_use(work, stock.records[best].index, position);
    }
    close_sums(work);
}

// Goes through the stock once in the given order and cuts at most one bar from each item, so the
// order of the table decides the result.
void TMorvek::FillStockInOrder(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock)
{
    TFillContext context = make_context(work, demand, stock);
    work.utilized_part_length = 0;
    for (int32_t k = 0; k < stock.count; ++k)
    {
        step_progress_slot.Call();
        if (IsStopRequested())
        {
            // A stop leaves the pass unfinished, and clearing this flag marks the partial result
            // as not to be adopted.
            AdoptResults = 0;
            break;
        }
        context.stock_position = k;
        int32_t candidates = 0;
        if (!LoadFiller(context, stock.records[k], 0, OnFillerStep, OnFillerFinishAddBar, candidates))
            break;
        // Pieces remain but all are longer than this item; a later, longer one may still take
        // them, so the pass goes on.
        if (candidates == 0)
            continue;
        const int32_t before = work.bars.count;
        RunFiller();
        if (work.bars.count == before)
            continue;
        // Skipped items make no bar, so this can be lower than k: if item 0 takes nothing, the bar
        // from item 1 is at position 0.
        const int32_t position = work.bars.count - 1;
        static_cast<TBar*>(work.bars.last_item())->stock_index = stock.records[k].index;
        set_stock_use(work, stock.records[k].index, position);
    }
    close_sums(work);
}
