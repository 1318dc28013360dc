#ifndef ZARN_BENCH_DXF_DXF_BENCH_DRAWING_H
#define ZARN_BENCH_DXF_DXF_BENCH_DRAWING_H

// What the DXF import benches share: a drawing written pair by pair into a
// file of the temporary folder, and the loop that imports it once per
// iteration and gives the parts and holes it found as counters.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

struct t_dxf_left_out;

// A DXF text written pair by pair, numbers through the locale-free writer.
// The benches add the entities their drawings need in classes of their own.
class t_dxf_text
{
  public:
    void pair(int code, const char* value);
    void real(int code, double value);
    void integer(int code, int64_t value);
    // A block named name based at the origin, and its end.
    void begin_block(const std::string& name);
    void end_block();
    // A circle of the layer "0".
    void circle(double x, double y, double radius);
    // false when the file could not be written whole.
    bool save(const std::string& path) const;

    std::string text;
};

// A path in the temporary folder for the drawing called name, kept apart
// from other processes by this one's id.
std::string dxf_bench_path(const char* name);

// One whole import of the file at path per iteration, at the technical
// parameters' linking distance; marks the case skipped when path is empty
// (the drawing could not be written) or an import did not end done. Sets
// the counters "parts" and "holes" from the last import, fills left_out
// with what it left out when not null, and removes the file at the end.
void run_dxf_imports(benchmark::State& state, const std::string& path, uint32_t allow_mix_layers,
                     t_dxf_left_out* left_out = nullptr);

#endif
