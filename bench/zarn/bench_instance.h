#ifndef ZARN_BENCH_ZARN_BENCH_INSTANCE_H
#define ZARN_BENCH_ZARN_BENCH_INSTANCE_H

#include "geometry/point.h"

#include <cstdint>
#include <string>
#include <vector>

// One part type of a nesting instance: a simple polygon (counter-clockwise,
// not closed by a repeated vertex), the allowed orientations in degrees and
// the number of copies wanted.
struct t_bench_part
{
    std::vector<t_point> outline;
    std::vector<double> angles;
    int32_t copies = 1;
};

// A nesting instance. A strip-packing instance (strip_height > 0) is one sheet
// whose length (x) is ample and whose width (y) is the strip height; a
// bin-packing instance is sheet_count identical sheets. Lengths in the
// instance's own units.
struct t_nest_instance
{
    std::string name;
    std::vector<t_bench_part> parts;
    double strip_height = 0.0;
    double sheet_length = 0.0;
    double sheet_width = 0.0;
    int32_t sheet_count = 1;

    bool is_strip() const { return strip_height > 0.0; }
    int32_t copy_count() const;
    double part_area_total() const;
    // Long enough for every copy laid end to end by its longest side; a strip
    // is that long, so follow any change of the copies with it.
    double ample_strip_length() const;
};

// One rectangle type of a rectangular instance, x along the sheet length.
struct t_bench_rect
{
    int32_t length = 0;
    int32_t width = 0;
    uint64_t id = 0;
};

// A rectangular instance in the CSV form ID,WIDTH,HEIGHT[,PROFIT]: one sheet
// type and the piece types. fill: the knapsack form (one sheet, unlimited
// copies of every piece, figure the covered area); otherwise bin packing
// (one copy of every row, as many sheets as needed, figure the sheet count).
struct t_rect_instance
{
    std::string name;
    int32_t sheet_length = 0;
    int32_t sheet_width = 0;
    std::vector<t_bench_rect> pieces;
    bool fill = false;
};

// A one-dimensional bin-packing instance in the BPPLIB text form: the count
// n, the bar length, then n piece lengths, separated by blanks or line breaks.
struct t_bar_instance
{
    std::string name;
    int32_t bar_length = 0;
    std::vector<int32_t> lengths;
};

// Readers: true on success; otherwise error holds a one-line reason and the
// instance is unspecified. The file name without folders and without a
// .json or .txt ending (nor _items.csv) becomes the instance name.
bool read_nest_instance(const std::string& path, t_nest_instance& instance, std::string& error);
// items_path names the *_items.csv file; its *_bins.csv neighbour holds the sheet.
bool read_rect_instance(const std::string& items_path, t_rect_instance& instance, std::string& error);
// Every number is a whole number from 1 to 2^30, and exactly n lengths follow.
bool read_bar_instance(const std::string& path, t_bar_instance& instance, std::string& error);

#endif
