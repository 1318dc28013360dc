#ifndef ZARN_BENCH_ZARN_BEST_KNOWN_H
#define ZARN_BENCH_ZARN_BEST_KNOWN_H

#include <cstdint>
#include <string>

// The best known figure of a public instance: published is the one published
// with the data, value = times x published the one a run is compared with.
struct t_best_known
{
    double value = 0.0;
    double published = 0.0;
    int32_t times = 1;
    bool smaller_is_better = false; // sheet and bar counts; densities and areas grow
    bool known = false;
};

// The best known figure for the instance with every part scale times (scale
// at least 1). No count is published for the copies: a sheet or bar count
// becomes scale times the published one, which the copies of its layouts
// reach, so an upper bound that a run may beat (a ratio above 1). Densities
// and covered areas stay as published: strips of the copies laid end to end
// keep the density, and a fill already has unlimited copies of every piece.
t_best_known best_known_for(const std::string& instance_name, int32_t scale);

#endif
