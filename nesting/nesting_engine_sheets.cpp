// The sheet loop of the nesting run and the final mapping to the starting corner.
#include "nesting/nesting_engine.h"

#include "nesting/laid_alike.h"
#include "nesting/layout_check.h"
#include "nesting/layout_evaluation.h"
#include "nesting/sheet_recording.h"
#include "nesting/sheet_search.h"
#include "nesting/sheet_solution.h"

#include <cstdlib>
#include <memory>
#include <vector>

int32_t TNestingEngine::SkipStockGroup(int32_t i) const
{
    int32_t j = i + 1;
    while (j < stocks.count && stocks.group_ids[j] == stocks.group_ids[i])
        j++;
    return j;
}

void TNestingEngine::NestSheets(const int32_t* part_order_in, const int32_t* stock_order_in,
                                TNestProgressFunction progress, const TNestCallback& progress_slot)
{
    const double tol = parameters.precision;
    srand(static_cast<unsigned>(parameters.random_seed));
    int32_t i = 0;
    // Owned here so that an exception leaving the loop (a callback may throw)
    // takes it along.
    const std::unique_ptr<int32_t[]> candidate_list(new int32_t[parts.count]);
    int32_t* candidates = candidate_list.get();
    // Built at the first repetition and kept: the parts do not change during the loop.
    TEqualPartFinder equal_parts;
    for (;;)
    {
        if (results.sheets.count >= stocks.count || i >= stocks.count || results.placed_count >= parts.count)
            break;
        CallProgress(progress);
        if (stop_byte)
            break;
        preparation_byte = 0;

        int32_t count = 0;
        uint8_t all_circles = 1;
        uint8_t no_multi_rotation = 1;
        SelectSheetCandidates(results, parts, stocks, part_order_in, stock_order_in, i, candidates, count,
                              all_circles, no_multi_rotation, tol, refused_parts);
        if (count == 0)
        {
            i = SkipStockGroup(i);
            continue;
        }

        const int32_t stock_index = stock_order_in[i];
        const TNestStock& stock = stocks.stocks[stock_index];
        TSheetSolution best;
        best.Allocate(parts.parts, candidates, count);
        FillCirclePattern(best, parts, stock, candidates, count, parameters);
        if (!stop_byte)
        {
            TSheetSolution trial;
            trial.Allocate(parts.parts, candidates, count);
            SearchSheetOrders(parts, stock, parameters, candidates, count, all_circles, no_multi_rotation,
                              progress, progress_slot, trial, preparation_byte, stop_byte, scale);
            if (IsBetterSolution(trial, best, parameters))
                best.CopyFrom(trial);
        }

        if (!(best.placed_area > 0.0))
        {
            i = SkipStockGroup(i);
            continue;
        }

        results.stock_sheet[stock_index] = results.sheets.count;
        TNestSheetResult* sheet = new TNestSheetResult();
        sheet->AllocatePieces(best.placed);
        BuildSheetResult(best, results, parts.parts, stocks.stocks, *sheet, stock_index, parameters,
                         frame_mirrored, frame_turned,
                         parameters.ScansPlainOutlines() ? &plain_grids.variants : &offset_grids.variants);
        sheet->stock_index = stock_index;
        results.total_placed_area += sheet->placed_area;
        results.placed_count += sheet->count;
        results.AppendSheet(sheet);
        work_grid.Clear();

        // The copies are laid even after a stop in this sheet's search: they
        // are the best layout found so far, repeated on the equal sheets, and
        // a stopped run hands over what it found.
        int32_t j = i + 1;
        while (j < stocks.count && stocks.stocks[stock_order_in[j]].Equals(stock, tol))
            j++;
        if (j > i + 1)
        {
            const int32_t covered =
                RepeatSheetOnIdenticalStocks(*sheet, parts.parts, parts.count, stocks.count, results, j - i,
                                             i, parameters, stock_order_in, equal_parts);
            i += covered - 1;
        }
        i++;
        if (stop_byte)
            break;
    }
}

void TNestingEngine::MapLayoutToStartingCorner()
{
    const int32_t corner = parameters.starting_corner;
    const int32_t direction = parameters.starting_direction;
    const t_point origin(0.0, 0.0);
    for (t_list_node* node = results.sheets.head; node; node = node->next)
    {
        TNestSheetResult* sheet = static_cast<TNestSheetResult*>(node->item);
        for (int32_t k = 0; k < sheet->count; k++)
        {
            TNestPlacedPiece& piece = sheet->pieces[k];
            switch (corner * 2 + (direction != 0 ? 1 : 0))
            {
            case 1:
                piece.MirrorX();
                piece.Rotate(origin, -90.0);
                break;
            case 2:
                piece.MirrorX();
                break;
            case 3:
                piece.Rotate(origin, 90.0);
                break;
            case 4:
                piece.Rotate(origin, -180.0);
                break;
            case 5:
                piece.MirrorY();
                piece.Rotate(origin, -90.0);
                break;
            case 6:
                piece.MirrorY();
                break;
            case 7:
                piece.Rotate(origin, -90.0);
                break;
            default:
                break;
            }
        }
    }
}

// The engine's own check of every recorded sheet before the finish slot reads
// it (see layout_check.h): a piece that fails is taken off its sheet and the
// part reads as unplaced; a sheet left without pieces is dropped and its stock
// reads as unused.
//
// The check looks at outlines alone, so a sheet laid exactly like the one
// checked last, on a stock cut exactly alike, fails in the same places: the
// copies of a layout on equal sheets follow their first, which is checked
// once (for a hundred thousand pieces a quarter of a second less).
void TNestingEngine::RemoveInvalidPieces()
{
    // The sheet checked last, as it was checked (a copy when pieces were
    // taken off it), its stock and which of its pieces failed.
    const TNestSheetResult* checked = nullptr;
    TNestSheetResult checked_before_removal;
    const TNestStock* checked_stock = nullptr;
    std::vector<int32_t> invalid;
    int32_t position = 0;
    t_list_node* before = nullptr;
    for (t_list_node* node = results.sheets.head; node;)
    {
        TNestSheetResult* sheet = static_cast<TNestSheetResult*>(node->item);
        const int32_t stock_index = sheet->stock_index;
        if (stock_index >= 0 && stock_index < stocks.count)
        {
            const TNestStock& stock = stocks.stocks[stock_index];
            if (!checked || !StocksCutAlike(stock, *checked_stock) || !SheetsLaidAlike(*sheet, *checked))
            {
                invalid = FindInvalidPieces(*sheet, stock, parameters.precision, parameters.resolution,
                                            scale > 0.0 ? 1.0 / scale : 0.0, parameters.PieceGap(),
                                            parameters.HoleEdgeGap());
                checked_stock = &stock;
                checked = sheet;
                if (!invalid.empty())
                {
                    checked_before_removal = *sheet;
                    checked = &checked_before_removal;
                }
            }
            size_t next_invalid = 0;
            int32_t kept = 0;
            for (int32_t k = 0; k < sheet->count; k++)
            {
                TNestPlacedPiece& piece = sheet->pieces[k];
                if (next_invalid < invalid.size() && invalid[next_invalid] == k)
                {
                    next_invalid++;
                    const int32_t part = piece.index;
                    const double area = part >= 0 && part < parts.count ? parts.parts[part].area : 0.0;
                    sheet->placed_area -= area;
                    results.total_placed_area -= area;
                    results.placed_count--;
                    if (part >= 0 && part < results.num_parts)
                        results.part_sheet[part] = results.num_stocks;
                    continue;
                }
                if (kept != k)
                    sheet->pieces[kept] = piece;
                kept++;
            }
            for (int32_t k = kept; k < sheet->count; k++)
                sheet->pieces[k].Clear();
            sheet->count = kept;
        }
        if (sheet->count > 0)
        {
            if (stock_index >= 0 && stock_index < results.num_stocks)
                results.stock_sheet[stock_index] = position;
            before = node;
            node = node->next;
            position++;
            continue;
        }
        if (stock_index >= 0 && stock_index < results.num_stocks)
            results.stock_sheet[stock_index] = results.num_stocks;
        if (checked == sheet)
            checked = nullptr;
        delete sheet;
        node = results.sheets.remove_node(node, before);
    }
}
