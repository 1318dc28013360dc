// The filler's table, its run and the replication of the pattern into bars.

#include "bar/bar_filler.h"

#include "bar/record_sorts.h"
#include "geometry/tolerance.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{

// Angles the filler's own table setter accepts.
constexpr double k_lowest_angle = 0.0;
constexpr double k_highest_angle = 180.0;

bool angle_in_range(double a)
{
    // Both bounds are accepted; a NaN fails the comparisons and is refused.
    return a >= k_lowest_angle && a <= k_highest_angle;
}

// Lengths must match exactly, angles within the tolerance. angle1 is compared with angle1 and
// angle2 with angle2, so a piece with its ends exchanged does not match.
bool same_piece(const TDemandPiece& a, const TDemandPiece& b, double tolerance)
{
    return a.length == b.length && is_equal(a.angle1, b.angle1, tolerance) &&
           is_equal(a.angle2, b.angle2, tolerance);
}

} // namespace

TBarFiller::TBarFiller() = default;

TBarFiller::~TBarFiller()
{
    FreeBars();
    delete[] pattern;
}

void TBarFiller::set_NumberOfDemandPieces(int32_t n)
{
    if (!Idle)
        return;
    delete[] pattern;
    pattern = nullptr;
    demand_table.Allocate(n);
}

void TBarFiller::SetDemandPiece(int32_t index, int32_t length, double angle1, double angle2)
{
    if (demand_table.records == nullptr || index < 0 || index >= demand_table.count ||
        !angle_in_range(angle1) || !angle_in_range(angle2))
        return;
    // Fields not written here, such as utility, keep their values.
    TDemandPiece& piece = demand_table.records[index];
    piece.mark = 0;
    piece.length = length;
    piece.angle1 = angle1;
    piece.angle2 = angle2;
}

void TBarFiller::GetDemandPiece(int32_t index, int32_t& length, double& angle1, double& angle2) const
{
    if (demand_table.records == nullptr || index < 0 || index >= demand_table.count)
        return;
    const TDemandPiece& piece = demand_table.records[index];
    length = piece.length;
    angle1 = piece.angle1;
    angle2 = piece.angle2;
}

void TBarFiller::GetDemandPieceBar(int32_t index, int32_t& bar) const
{
    if (demand_table.records == nullptr || index < 0 || index >= demand_table.count)
        return;
    bar = demand_table.records[index].mark;
}

void TBarFiller::SetCallbacks(void* first_context, TBarFillerCallback step, TBarFillerCallback finish,
                              void* second_context)
{
    context1 = first_context;
    step_callback = step;
    finish_callback = finish;
    context2 = second_context;
}

void TBarFiller::set_CutNotMatchedAngles(int32_t v)
{
    if (Idle)
        CutNotMatchedAngles = v;
}

void TBarFiller::set_SpareValue(int32_t v)
{
    if (Idle)
        SpareValue = v;
}

void TBarFiller::GetBarPiece(int32_t piece, int32_t bar, TBarPiece& out) const
{
    // A refused call leaves out untouched.
    if (!Idle || bars == nullptr || demand_table.records == nullptr || piece < 0 || piece >= PiecesPerBar ||
        bar < 0 || bar >= NumberOfBars)
        return;
    out = bars[bar][piece];
}

uint8_t TBarFiller::AllPiecesSquare() const
{
    for (int32_t i = 0; i < demand_table.count; ++i)
    {
        const TDemandPiece& p = demand_table.records[i];
        if (!is_equal(p.angle1, 90.0, Tolerance) || !is_equal(p.angle2, 90.0, Tolerance))
            return 0;
    }
    return 1;
}

uint8_t TBarFiller::AllAnglesIn45Steps() const
{
    for (int32_t i = 0; i < demand_table.count; ++i)
    {
        const TDemandPiece& p = demand_table.records[i];
        for (double a : {p.angle1, p.angle2})
            if (!is_equal(a, 90.0, Tolerance) && !is_equal(a, 45.0, Tolerance) &&
                !is_equal(a, 135.0, Tolerance))
                return 0;
    }
    return 1;
}

void TBarFiller::FreeBars()
{
    // Walks the allocated slots rather than NumberOfBars. ReplicatePattern nulls its slots first,
    // so deleting one it never filled does nothing.
    for (int32_t b = 0; b < bar_capacity && bars; ++b)
        delete[] bars[b];
    delete[] bars;
    bars = nullptr;
    bar_capacity = 0;
}

void TBarFiller::Optimize()
{
    // An exception from a callback or a failed allocation passes on with the
    // filler idle and its run arrays freed, so that its setters act again.
    try
    {
        OptimizeSteps();
    }
    catch (...)
    {
        // The array behind population belongs to a unique_ptr in FillRandomised and is already
        // gone here, so the pointer is only dropped.
        population = nullptr;
        delete[] pattern;
        pattern = nullptr;
        FreeBars();
        NumberOfBars = 0;
        PiecesPerBar = 0;
        Idle = 1;
        throw;
    }
}

// The fills work on a filtered copy of the demand table. Their marks and pattern are then
// translated back to table indices, the marks become bar numbers, and the bars are built and
// offered to the finish callback before they are freed.
void TBarFiller::OptimizeSteps()
{
    const int32_t n = demand_table.count;
    for (int32_t i = 0; i < n; ++i)
        demand_table.records[i].mark = 0;
    PiecesPerBar = 0;
    FreeBars();
    // Blocks the idle setters during the fill. Stop sets it back to 1, which is how the randomised
    // search learns that it must end.
    Idle = 0;
    delete[] pattern;
    pattern = n > 0 ? new TBarPiece[n] : nullptr;
    // An empty pattern's figures, should no fill run.
    Waste = BarLength;
    WasteWithoutBlade = BarLength;
    Utility = 0.0;
    LastBladeThick = 0;
    {
        std::unique_ptr<TDemandPiece[]> candidates(n > 0 ? new TDemandPiece[n] : nullptr);
        // origin[c] is the table index of candidate c; the two differ once BuildCandidates has
        // skipped a record.
        std::unique_ptr<int32_t[]> origin(n > 0 ? new int32_t[n] : nullptr);
        std::unique_ptr<TBarPiece[]> result(n > 0 ? new TBarPiece[n] : nullptr);
        const int32_t count = n > 0 ? BuildCandidates(candidates.get(), origin.get()) : 0;
        if (count > 0)
        {
            if (AllPiecesSquare())
            {
                // The exact fill's work arrays are indexed by occupied length, so they grow with
                // BarLength; longer bars take the greedy fill.
                if (BarLength <= ExactFillLimit)
                {
                    FillExact(candidates.get(), count, result.get());
                    // The exact fill does not look at MaxPiecesPerBar. If it placed 5 pieces
                    // against a limit of 3, its pattern is discarded and the greedy fill, which
                    // stops at the limit and resets the candidates' marks itself, starts over.
                    if (MaxPiecesPerBar >= 1 && PiecesPerBar > MaxPiecesPerBar)
                    {
                        for (int32_t i = 0; i < n; ++i)
                            demand_table.records[i].mark = 0;
                        PiecesPerBar = 0;
                        FillGreedy(candidates.get(), count, result.get());
                    }
                }
                else
                    FillGreedy(candidates.get(), count, result.get());
            }
            else
                FillRandomised(candidates.get(), count, result.get());
            // Records that gave no candidate must read 0, so all marks are cleared before those of
            // the candidates are copied back.
            for (int32_t i = 0; i < n; ++i)
                demand_table.records[i].mark = 0;
            for (int32_t c = 0; c < count; ++c)
                demand_table.records[origin[c]].mark = candidates[c].mark;
            for (int32_t k = 0; k < PiecesPerBar; ++k)
            {
                pattern[k] = result[k];
                // Turns a candidate index into a table index: with origin {0, 3}, candidate 1
                // becomes record 3.
                pattern[k].demand_index = origin[result[k].demand_index];
            }
        }
    }
    // GetBarPiece, get_PiecesPerBar and get_Utility answer only when idle, so this must come
    // before the finish callback.
    Idle = 1;
    if (RepeatPattern == 0)
    {
        // A placed record goes from 1 to bar 0, a free one from 0 to -1.
        for (int32_t i = 0; i < n; ++i)
            --demand_table.records[i].mark;
        bar_capacity = 1;
        bars = new TBarPiece*[1];
        // An empty pattern still counts as one bar here, with a single default entry behind it.
        bars[0] = new TBarPiece[PiecesPerBar > 0 ? PiecesPerBar : 1];
        for (int32_t k = 0; k < PiecesPerBar; ++k)
            bars[0][k] = pattern[k];
        NumberOfBars = 1;
    }
    else
        ReplicatePattern();
    if (finish_callback)
        finish_callback(context1, context2);
    delete[] pattern;
    pattern = nullptr;
    FreeBars();
}

// Bar 0 is the pattern itself. Each further bar needs a different free record identical to each
// pattern entry, and the first bar that cannot be completed ends the replication.
void TBarFiller::ReplicatePattern()
{
    NumberOfBars = 0;
    if (PiecesPerBar == 0)
        return;
    const int32_t n = demand_table.count;
    TDemandPiece* records = demand_table.records;
    for (int32_t i = 0; i < n; ++i)
        --records[i].mark;
    // Each bar uses up PiecesPerBar records, which bounds the number of bars: 10 records at 3 per
    // bar make at most 3 bars, in 4 slots.
    bar_capacity = n / PiecesPerBar + 1;
    bars = new TBarPiece*[bar_capacity];
    for (int32_t b = 0; b < bar_capacity; ++b)
        bars[b] = nullptr;
    bars[0] = new TBarPiece[PiecesPerBar];
    for (int32_t k = 0; k < PiecesPerBar; ++k)
        bars[0][k] = pattern[k];
    NumberOfBars = 1;
    // Records taken are never freed again before the end, so each pattern
    // entry can go on searching where it last found its piece.
    std::vector<int32_t> next(static_cast<size_t>(PiecesPerBar), 0);
    while (NumberOfBars < bar_capacity)
    {
        const int32_t bar = NumberOfBars;
        TBarPiece* pieces = new TBarPiece[PiecesPerBar];
        bool complete = true;
        for (int32_t k = 0; k < PiecesPerBar && complete; ++k)
        {
            const TDemandPiece& wanted = records[pattern[k].demand_index];
            int32_t& i = next[static_cast<size_t>(k)];
            while (i < n && !(records[i].mark == -1 && same_piece(records[i], wanted, Tolerance)))
                ++i;
            if (i == n)
            {
                complete = false;
                break;
            }
            // Marked at once, so that a later entry of this bar wanting an identical piece moves
            // on to another record.
            records[i].mark = bar;
            pieces[k] = pattern[k];
            pieces[k].demand_index = i;
        }
        if (!complete)
        {
            // Only the unfinished bar's records become free again; completed bars carry lower
            // numbers and keep theirs.
            for (int32_t i = 0; i < n; ++i)
                if (records[i].mark == bar)
                    records[i].mark = -1;
            delete[] pieces;
            break;
        }
        bars[bar] = pieces;
        ++NumberOfBars;
    }
}

void TBarFiller::RemoveFirstBars(int32_t k)
{
    if (!Idle || demand_table.records == nullptr || k < 0 || NumberOfBars < k)
        return;
    const int32_t n = demand_table.count;
    int32_t kept = 0;
    // Counts first to size the new table. This test must agree with the one in the copying loop,
    // or rest would be overrun or left partly unfilled.
    for (int32_t i = 0; i < n; ++i)
        if (!(demand_table.records[i].mark >= 0 && demand_table.records[i].mark < k))
            ++kept;
    TDemandTable rest;
    rest.Allocate(kept);
    int32_t j = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        TDemandPiece record = demand_table.records[i];
        if (record.mark >= 0 && record.mark < k)
            continue;
        // With k = 2, records marked 0 or 1 are dropped, 2 becomes 0, 3 becomes 1, and -1 stays.
        if (record.mark >= k)
            record.mark -= k;
        rest.records[j++] = record;
    }
    demand_table.CopyFrom(rest);
    NumberOfBars -= k;
}

void TBarFiller::SortDemandPiecesByLength(TDemandPiece* records, int32_t first, int32_t last)
{
    SortDemandByLength(records, first, last);
}
