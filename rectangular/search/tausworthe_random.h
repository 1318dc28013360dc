#ifndef ZARN_RECTANGULAR_TAUSWORTHE_RANDOM_H
#define ZARN_RECTANGULAR_TAUSWORTHE_RANDOM_H

#include <cstdint>

// Combined Tausworthe generator (four 32-bit LFSR components), the only source
// of randomness of the rectangular engine. Each search owns one; not shared
// between threads.
class TTauswortheRandom
{
  public:
    // All four words 987654321.
    TTauswortheRandom();

    // All four words := 987654321 + seed (32-bit wrap-around).
    void Seed(int32_t seed);

    // Uniform in [0, 1).
    double NextUniform();
    // In [lo, hi] for lo <= hi: u * (hi - lo + 1) + lo rounded down.
    int32_t NextInt(int32_t lo, int32_t hi);
    // True when NextUniform() > 0.5.
    bool NextBool();
    // lo + u * (hi - lo).
    double NextDouble(double lo, double hi);

    uint32_t s1, s2, s3, s4;
};

#endif
