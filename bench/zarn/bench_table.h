#ifndef ZARN_BENCH_ZARN_BENCH_TABLE_H
#define ZARN_BENCH_ZARN_BENCH_TABLE_H

#include <string>

// One row of the benchmark table. A figure is printed as given; the ratio is
// ours / best known (or best / ours when smaller is better), printed only
// when has_ratio is set.
struct t_bench_row
{
    std::string instance;
    std::string settings;
    std::string ours = "-";
    std::string best = "-";
    double ratio = 0.0;
    bool has_ratio = false;
    double cpu_seconds = 0.0;
    double peak_mib = 0.0;
    std::string layout = "-"; // digest of the layouts (layout_digest.h)
    std::string valid = "-";
};

// The Markdown header (two lines, each ending in a newline).
std::string bench_table_header();
// One Markdown row ending in a newline; cells are stripped of '|' and line breaks.
std::string bench_table_row(const t_bench_row& row);
// A number in fixed notation with the given decimals, always with a point.
std::string fixed_text(double value, int decimals);

#endif
