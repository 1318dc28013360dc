/*
 * Constructing a TControllerStub hooks it into an engine, with its two static functions as the
 * callbacks and the stub itself as their context. During a run Progress counts its calls and may
 * ask for a stop, while Result reads the layouts through the engine's getters into TReadLayout
 * records. Those records belong to the stub, so they can be read after the callback has returned.
 * A stop threshold has to be set before the run it should affect.
 */
#ifndef ZARN_TESTS_RECTANGULAR_CONTROLLER_STUB_H
#define ZARN_TESTS_RECTANGULAR_CONTROLLER_STUB_H

// Stand-in for the optimisation controller's two hooks of the rectangular
// engine: a progress hook that asks the engine to stop once a given number of
// calls is reached, and a result converter that copies every layout out of
// the engine, in the order the controller reads them, while the engine is
// inside its result callback.

#include <cstdint>
#include <vector>

#include "tests/support/rectangular/layout_checks.h"
#include "rectangular/rectangular_optimizer.h"

struct TReadLayout
{
    // Stays -1 until GetLayoutRepositoryPiece writes it; Result then uses it as the key for the
    // sheet's size and trims.
    int32_t stock_index = -1;
    uint64_t stock_id = 0;
    double waste_surface = 0.0;
    double cut_length = 0.0;
    layout_checks::TCheckLayout layout;
    // What GetLayoutOrderedCut wrote for each cut; stage -1 where it wrote
    // nothing.
    std::vector<layout_checks::TCheckCut> ordered_cuts;
};

struct TControllerStub
{
    // Not owned: the engine must outlive each callback that reaches it through this pointer.
    TRectangularOptimizer* engine = nullptr;
    int32_t progress_calls = 0;
    // Compared after the count goes up, so 0 and 1 both stop at the first call, while 3 lets two
    // calls pass.
    int32_t stop_at_progress_call = -1; // -1: never stop
    int32_t result_calls = 0;
    // The -1 tells a run that never delivered a result from one that delivered zero layouts.
    int32_t number_of_layouts = -1;
    int32_t placed_pieces = -1;
    std::vector<TReadLayout> layouts;

    // The engine keeps the address of this stub, so the stub must neither move nor die before the
    // last callback. A copy would not be hooked in: the callbacks would still fill the original.
    explicit TControllerStub(TRectangularOptimizer& optimizer) : engine(&optimizer)
    {
        optimizer.progress_callback = &TControllerStub::Progress;
        optimizer.progress_context = this;
        optimizer.result_callback = &TControllerStub::Result;
        optimizer.result_context = this;
    }

    static void Progress(void* context)
    {
        TControllerStub& self = *static_cast<TControllerStub*>(context);
        ++self.progress_calls;
        // With >= the request is repeated on each later call, should the engine make more before
        // it ends.
        if (self.stop_at_progress_call >= 0 && self.progress_calls >= self.stop_at_progress_call)
            self.engine->Stop();
    }

    static void Result(void* context)
    {
        TControllerStub& self = *static_cast<TControllerStub*>(context);
        TRectangularOptimizer& engine = *self.engine;
        ++self.result_calls;
        // A further result replaces the earlier one instead of adding to it; result_calls still
        // shows how many came.
        self.layouts.clear();
        engine.get_NumberOfLayouts(self.number_of_layouts);
        engine.get_NumberOfPlacedPieces(self.placed_pieces);
        for (int32_t l = 0; l < self.number_of_layouts; ++l)
        {
            TReadLayout read;
            int32_t pieces = 0, cuts = 0, wastes = 0;
            // These two only take up outputs the getters repeat; the recorded index and id come
            // from GetLayoutRepositoryPiece alone.
            int32_t stock_index = -1;
            uint64_t stock_id = 0;
            engine.GetLayoutRepositoryPiece(l, read.stock_index, read.stock_id);
            engine.GetLayoutNumberOfPieces(l, pieces, stock_index, stock_id);
            engine.GetLayoutNumberOfCuts(l, cuts, stock_index, stock_id);
            engine.GetLayoutNumberOfWastes(l, wastes, stock_index, stock_id);
            engine.GetLayoutWasteSurface(l, read.waste_surface, stock_index, stock_id);
            engine.GetLayoutCutLength(l, read.cut_length, stock_index, stock_id);
            for (int32_t p = 0; p < pieces; ++p)
            {
                layout_checks::TCheckPiece piece{};
                uint64_t piece_stock_id = 0;
                engine.GetLayoutPiece(l, p, piece.x1, piece.y1, piece.x2, piece.y2, piece.rotated,
                                      stock_index, piece.part_index, piece_stock_id, piece.id);
                read.layout.pieces.push_back(piece);
            }
            for (int32_t c = 0; c < cuts; ++c)
            {
                layout_checks::TCheckCut cut{};
                engine.GetLayoutCutWithStage(l, c, cut.x1, cut.y1, cut.x2, cut.y2, cut.thickness, cut.stage,
                                             stock_index, stock_id);
                read.layout.cuts.push_back(cut);
            }
            for (int32_t c = 0; c < cuts; ++c)
            {
                // Filled with -1 rather than zeros as in the loop above, so that an unwritten cut
                // cannot pass for one of stage 0.
                layout_checks::TCheckCut cut{-1, -1, -1, -1, -1, -1};
                engine.GetLayoutOrderedCut(l, c, cut.x1, cut.y1, cut.x2, cut.y2, cut.thickness, cut.stage,
                                           stock_index, stock_id);
                read.ordered_cuts.push_back(cut);
            }
            int32_t trim_top = 0, trim_left = 0, trim_bottom = 0, trim_right = 0, priority = 0;
            uint64_t id = 0;
            uint8_t grain = 0;
            double price = 0.0;
            // Looked up by stock index, not by layout number, so it has to follow
            // GetLayoutRepositoryPiece. Id, priority, grain and price are read but not kept.
            engine.GetRepositoryPiece(read.stock_index, read.layout.length, read.layout.width, trim_top,
                                      trim_left, trim_bottom, trim_right, id, priority, grain, price);
            read.layout.trim = TTrim(trim_top, trim_left, trim_bottom, trim_right);
            self.layouts.push_back(read);
        }
    }
};

#endif
