#ifndef ZARN_BENCH_CONTROLLER_BAR_BENCH_JOBS_H
#define ZARN_BENCH_CONTROLLER_BAR_BENCH_JOBS_H

// The bar jobs the controller's bar benchmarks run, and the digest their
// results are held to.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

class t_optimizer;
namespace benchmark
{
class State;
}

// FNV-1a over the bytes of the values added.
struct t_bench_digest
{
    uint64_t h = 1469598103934665603ULL;
    template <typename T> void add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        add_bytes(bytes, sizeof(T));
    }
    void add_bytes(const unsigned char* bytes, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            h = (h ^ bytes[i]) * 1099511628211ULL;
    }
    std::string text() const
    {
        char out[17];
        std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
        return out;
    }
};

// Processor seconds of the calling thread.
double ThreadCpuSeconds();

// A bar job: one part row per distinct length in order of first appearance,
// with its count, and one stock row of bars; rows numbered as the grids do;
// the level and seed 1.
void FillBarJob(t_optimizer& optimizer, const std::vector<int32_t>& lengths, int32_t bar_length, int32_t bars,
                int32_t level);

// pieces square pieces of kinds lengths spread evenly from 1,000 to 12,000,
// drawn the same way every time.
std::vector<int32_t> ManyPieceLengths(int32_t pieces, int32_t kinds);
constexpr int32_t k_many_pieces = 300000;
constexpr int32_t k_many_pieces_bar = 60000;

// The public bar instances (BENCH_DATA_DIR/bar/<name>.txt).
extern const char* const k_bar_instances[3];
// Reads instance k_bar_instances[index]: n, the bar length, then n piece
// lengths. A file that cannot be read ends the benchmark with an error and
// gives false.
bool ReadBarInstance(benchmark::State& state, int64_t index, std::vector<int32_t>& lengths,
                     int32_t& bar_length);

#endif
