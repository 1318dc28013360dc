#ifndef ZARN_BENCH_ZARN_BEST_KNOWN_H
#define ZARN_BENCH_ZARN_BEST_KNOWN_H

#include <string>

// The best known figure of a public instance, as published with the data.
struct t_best_known
{
    double value = 0.0;
    bool smaller_is_better = false; // sheet counts; densities and areas grow
    bool known = false;
};

t_best_known best_known_for(const std::string& instance_name);

#endif
