/*
 * Builds a Markdown table as strings: a header of nine columns, then rows that fill them in the
 * same order, with free text passed through cell and numbers through fixed_text.
 */
#include "bench/zarn/bench_table.h"

#include <cstdio>

namespace
{

std::string cell(const std::string& text)
{
    std::string out;
    // Each replaced character leaves one blank, so a cell keeps its length and a row keeps its
    // nine columns.
    for (char c : text)
        out += (c == '|' || c == '\n' || c == '\r') ? ' ' : c;
    return out;
}

} // namespace

std::string fixed_text(double value, int decimals)
{
    // snprintf follows LC_NUMERIC, which this program leaves at "C".
    char buffer[64];
    // Output beyond 63 characters is cut off.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string bench_table_header()
{
    return "| instance | settings | ours | best known | ratio | CPU s | peak MiB | layout | valid |\n"
           "|---|---|---:|---:|---:|---:|---:|---|---|\n";
}

std::string bench_table_row(const t_bench_row& row)
{
    return "| " + cell(row.instance) + " | " + cell(row.settings) + " | " + cell(row.ours) + " | " +
           cell(row.best) + " | " + (row.has_ratio ? fixed_text(row.ratio, 3) : std::string("-")) + " | " +
           fixed_text(row.cpu_seconds, 2) + " | " + fixed_text(row.peak_mib, 1) + " | " + cell(row.layout) +
           " | " + cell(row.valid) + " |\n";
}
