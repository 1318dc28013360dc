// Bars cut by cutting patterns. For now neither operation adds a bar, so the
// heuristics that call them leave their work solution as it came.

#include "bar/pattern_generator.h"

void TPatternGenerator::GenerateBars(TBarSolution& solution, const TDemandTable& demand,
                                     const TRepositoryTable& stock, int32_t BladeWidth,
                                     int32_t OptimizationLevel, int32_t MaxGarbageWaste,
                                     int32_t MinReusedWaste, TMorvek& engine) const
{
    static_cast<void>(solution);
    static_cast<void>(demand);
    static_cast<void>(stock);
    static_cast<void>(BladeWidth);
    static_cast<void>(OptimizationLevel);
    static_cast<void>(MaxGarbageWaste);
    static_cast<void>(MinReusedWaste);
    static_cast<void>(engine);
}

void TPatternGenerator::SelectPooledBars(TBarSolution& solution, const TDemandTable& demand,
                                         const TRepositoryTable& stock, int32_t BladeWidth,
                                         int32_t OptimizationLevel, int32_t MaxGarbageWaste,
                                         int32_t MinReusedWaste, TMorvek& engine, t_list& pool) const
{
    static_cast<void>(solution);
    static_cast<void>(demand);
    static_cast<void>(stock);
    static_cast<void>(BladeWidth);
    static_cast<void>(OptimizationLevel);
    static_cast<void>(MaxGarbageWaste);
    static_cast<void>(MinReusedWaste);
    static_cast<void>(engine);
    static_cast<void>(pool);
}
