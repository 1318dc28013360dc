/*
 * Sets up the component and gives access to the parameter record inside its engine, which holds
 * the only copy of each value. Setters bring their input into range before storing it, so a getter
 * returns the value kept, which may differ from the one passed. Most setters first ask the engine
 * whether it is idle and drop the call if not.
 */
#include "nesting/true_shape_optimizer.h"

#include "geometry/optimization_level.h"

#include <cmath>
#include <cstring>

namespace
{

// At most 23 characters, since the constructor copies the text with its NUL into the 24 bytes of
// version.
const char k_component_version[] = "2020.10.30.0";

} // namespace

TTrueShapeOptimizer::TTrueShapeOptimizer() : sheet_cursor_index(-1), sheet_cursor_node(nullptr)
{
    // Clears the bytes behind the text too: the copy fills 13 of the 24.
    std::memset(version, 0, sizeof(version));
    std::memcpy(version, k_component_version, sizeof(k_component_version));
}

TTrueShapeOptimizer::~TTrueShapeOptimizer()
{
    engine.ReleaseWork();
}

const char* TTrueShapeOptimizer::get_ComponentVersion() const
{
    // Works only while version is the first member and the class has no virtual function, as
    // either change would put other bytes at this address.
    return reinterpret_cast<const char*>(this);
}

bool TTrueShapeOptimizer::IsIdle() const
{
    return engine.IsIdle();
}

void TTrueShapeOptimizer::set_OptimizationLevel(int32_t value)
{
    if (IsIdle())
        engine.parameters.optimization_level = clamp_optimization_level(value);
}

void TTrueShapeOptimizer::get_OptimizationLevel(int32_t& value) const
{
    value = engine.parameters.optimization_level;
}

void TTrueShapeOptimizer::set_Precision(double value)
{
    // The bound itself is not kept: 1e-8 becomes 1e-6, as do NaN and infinity.
    engine.parameters.precision = value > 1e-8 && std::isfinite(value) ? value : 1e-6;
}

void TTrueShapeOptimizer::get_Precision(double& value) const
{
    value = engine.parameters.precision;
}

double TTrueShapeOptimizer::get_PrecisionValue() const
{
    return engine.parameters.precision;
}

void TTrueShapeOptimizer::set_CutterDiameter(double value)
{
    // A cutter that shrinks the outlines would let pieces overlap: a negative
    // diameter is taken as no cutter, and a non-finite one is refused.
    if (IsIdle() && std::isfinite(value))
        engine.parameters.cutter_diameter = value > 0.0 ? value : 0.0;
}

void TTrueShapeOptimizer::get_CutterDiameter(double& value) const
{
    value = engine.parameters.cutter_diameter;
}

void TTrueShapeOptimizer::set_RotationCenter(int32_t value)
{
    if (!IsIdle())
        return;
    // Only the low byte counts, so 256 is taken as 0, while -1 gives 255 and becomes 1.
    const uint8_t low = static_cast<uint8_t>(value & 0xFF);
    engine.parameters.rotation_center = static_cast<int8_t>(low <= 1 ? low : 1);
}

void TTrueShapeOptimizer::get_RotationCenter(uint8_t& value) const
{
    value = static_cast<uint8_t>(engine.parameters.rotation_center);
}

uint8_t TTrueShapeOptimizer::get_RotationCenterValue() const
{
    return static_cast<uint8_t>(engine.parameters.rotation_center);
}

void TTrueShapeOptimizer::set_Resolution(double value)
{
    // NaN and infinity also become 1.0, unlike in set_CutterDiameter, where they leave the old
    // value.
    if (IsIdle())
        engine.parameters.resolution = value > 0.0 && std::isfinite(value) ? value : 1.0;
}

void TTrueShapeOptimizer::get_Resolution(double& value) const
{
    value = engine.parameters.resolution;
}

void TTrueShapeOptimizer::set_OptimizationStartingCorner(int32_t value)
{
    if (!IsIdle())
        return;
    const uint8_t low = static_cast<uint8_t>(value & 0xFF);
    // Out of range falls back to corner 0: 4 and -1 (low byte 255) both give 0, but 259 has low
    // byte 3 and selects corner 3.
    engine.parameters.starting_corner = static_cast<int8_t>(low <= 3 ? low : 0);
}

void TTrueShapeOptimizer::get_OptimizationStartingCorner(uint8_t& value) const
{
    value = static_cast<uint8_t>(engine.parameters.starting_corner);
}

void TTrueShapeOptimizer::set_OptimizationStartingDirection(int32_t value)
{
    if (!IsIdle())
        return;
    const uint8_t low = static_cast<uint8_t>(value & 0xFF);
    engine.parameters.starting_direction = static_cast<int8_t>(low <= 1 ? low : 1);
}

void TTrueShapeOptimizer::get_OptimizationStartingDirection(uint8_t& value) const
{
    value = static_cast<uint8_t>(engine.parameters.starting_direction);
}

void TTrueShapeOptimizer::set_CutterType(int32_t value)
{
    if (!IsIdle())
        return;
    const uint8_t low = static_cast<uint8_t>(value & 0xFF);
    // There is no fallback here: 2 keeps the type set before, while 256 has low byte 0 and selects
    // type 0.
    if (low <= 1)
        engine.parameters.cutter_type = static_cast<int8_t>(low);
}

void TTrueShapeOptimizer::get_CutterType(uint8_t& value) const
{
    value = static_cast<uint8_t>(engine.parameters.cutter_type);
}

void TTrueShapeOptimizer::set_RandomSeed(int32_t value)
{
    engine.parameters.random_seed = value;
}

void TTrueShapeOptimizer::get_RandomSeed(int32_t& value) const
{
    value = engine.parameters.random_seed;
}

void TTrueShapeOptimizer::set_NumberOfThreads(int32_t value)
{
    // Kept without a range check, so 0 or a negative number is read back as given.
    engine.parameters.num_threads = value;
}

void TTrueShapeOptimizer::get_NumberOfThreads(int32_t& value) const
{
    value = engine.parameters.num_threads;
}
