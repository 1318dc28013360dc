// The one-pass fills with the engine's own piece limit and blade.

#include "bar/bar.h"
#include "bar/first_fit_fill.h"
#include "bar/morvek.h"

void TMorvek::FirstFitFillEngine(TBarSolution& work, const TDemandTable& demand,
                                 const TRepositoryTable& stock)
{
    FirstFitFill(work, demand, stock, MaxPiecesPerBar, BladeWidth);
    // The placements are rewritten from the finished bars, with -1 for a piece in no bar. The
    // value is the bar's stock index, not its place in the list: pieces 0 and 3 in a bar cut from
    // stock 4 both get 4.
    int32_t* placement = work.repository_index_where_a_demand_piece_is_placed;
    if (placement == nullptr)
        return;
    for (int32_t i = 0; i < work.allocated_num_parts; ++i)
        placement[i] = -1;
    for (const t_list_node* node = work.bars.head; node; node = node->next)
    {
        const TBar* bar = work.BarAt(node);
        for (int32_t k = 0; k < bar->num_utilized; ++k)
        {
            const int32_t d = bar->pieces[k].demand_index;
            if (d >= 0 && d < work.allocated_num_parts)
                placement[d] = bar->stock_index;
        }
    }
}

// Unlike the first fit above, this adds no placement step of its own after the fill.
void TMorvek::BestFitFill(TBarSolution& work, const TDemandTable& demand, const TRepositoryTable& stock)
{
    BestFitFillWith(work, demand, stock, MaxPiecesPerBar, BladeWidth);
}
