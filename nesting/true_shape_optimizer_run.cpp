// Run control of the nesting component.
#include "nesting/true_shape_optimizer.h"

void TTrueShapeOptimizer::Optimize(TNestProgressFunction progress, TNestProgressFunction finish)
{
    sheet_cursor_index = -1;
    sheet_cursor_node = nullptr;
    // The sheets the cursor may name are gone however the run ends; an
    // exception passes on with the engine idle (RunNesting).
    try
    {
        engine.RunNesting(progress, finish, progress_slot, finish_slot, preparation_time_slot);
    }
    catch (...)
    {
        sheet_cursor_index = -1;
        sheet_cursor_node = nullptr;
        throw;
    }
    sheet_cursor_index = -1;
    sheet_cursor_node = nullptr;
}

void TTrueShapeOptimizer::PrepareOffsetShapes()
{
    engine.PrepareOnly(offsets_ready_slot);
}

void TTrueShapeOptimizer::set_DeferRelease(uint8_t value)
{
    if (IsIdle())
        engine.defer_release = value != 0 ? 1 : 0;
}

void TTrueShapeOptimizer::TakeReleasedRecords(TNestReleasedRecords& records)
{
    if (!IsIdle())
        return;
    records.Clear();
    records.SwapWith(engine.released);
}

void TTrueShapeOptimizer::ReleaseDefinitions()
{
    if (IsIdle())
        engine.ReleaseWork();
}

void TTrueShapeOptimizer::GetPartGrid(int32_t index, TRasterGrid*& grid)
{
    TNestGridList& list = engine.offset_grids.variants;
    if (index >= 0 && index < list.count && list.grids)
        grid = &list.grids[index];
}

void TTrueShapeOptimizer::GetStockGrid(int32_t index, TRasterGrid*& grid)
{
    TNestGridList& list = engine.stock_grids;
    if (index >= 0 && index < list.count && list.grids)
        grid = &list.grids[index];
}

void TTrueShapeOptimizer::Stop()
{
    engine.stop_byte = 1;
}
