// The nesting run: preparation, the run itself and the release of its data.
#include "nesting/nesting_engine.h"

TNestingEngine::TNestingEngine()
{
    InitScalars();
}

TNestingEngine::~TNestingEngine()
{
    ReleaseWork();
    ReleaseOrders();
}

void TNestingEngine::InitScalars()
{
    stock_order = nullptr;
    part_order = nullptr;
    refused_parts = nullptr;
    scale = 1.0;
    preparation_seconds = 0.0;
    frame_mirrored = 0;
    frame_turned = 0;
    stop_byte = 1;
    preparation_byte = 1;
}

void TNestingEngine::SetOrientationFlags()
{
    const int32_t corner = parameters.starting_corner;
    const int32_t direction = parameters.starting_direction;
    const bool odd_corner = corner == 1 || corner == 3;
    if (direction == 0)
    {
        frame_mirrored = odd_corner ? 1 : 0;
        frame_turned = 0;
    }
    else
    {
        frame_mirrored = odd_corner ? 0 : 1;
        frame_turned = 1;
    }
}

void TNestingEngine::ReleaseOrders()
{
    delete[] stock_order;
    delete[] part_order;
    stock_order = nullptr;
    part_order = nullptr;
}

void TNestingEngine::ReleaseWork()
{
    parts.Clear();
    stocks.Clear();
    stocks.FreePriorityGroups();
    work_grid.Clear();
    results.Clear();
    delete[] refused_parts;
    refused_parts = nullptr;
}
