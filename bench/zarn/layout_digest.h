#ifndef ZARN_BENCH_ZARN_LAYOUT_DIGEST_H
#define ZARN_BENCH_ZARN_LAYOUT_DIGEST_H

#include "bench/zarn/nest_bench_run.h"
#include "bench/zarn/rect_bench_run.h"

#include <cstdint>
#include <string>
#include <vector>

// A short fingerprint of everything a run laid out (64-bit FNV-1a, printed as
// 16 hex digits): two runs whose layouts differ in any placement, outline
// coordinate or cut print different digests, so tables of two builds show
// whether a change kept every result.
class t_layout_digest
{
  public:
    void add(uint64_t value);
    void add(int32_t value);
    // The exact bits of the value.
    void add(double value);
    std::string text() const;

  private:
    uint64_t hash_ = 14695981039346656037ULL;
};

// Every sheet's stock, every piece's part and outline and hole points.
std::string nest_layout_digest(const t_nest_bench_result& result);
// Every layout's sheet size, pieces and cuts, in the order read.
void add_rect_layouts(t_layout_digest& digest, const std::vector<t_rect_out_layout>& layouts);

#endif
