/*
 * Steps four shift-register words and combines them by XOR into one 32-bit number, which the other
 * draws scale to their range. Each draw advances the state once, so results depend on the seed and
 * the number of draws before.
 */
#include "rectangular/search/tausworthe_random.h"

#include <cmath>

static const uint32_t k_initial_word = 987654321u;

TTauswortheRandom::TTauswortheRandom()
    : s1(k_initial_word), s2(k_initial_word), s3(k_initial_word), s4(k_initial_word)
{
}

void TTauswortheRandom::Seed(int32_t seed)
{
    uint32_t word = k_initial_word + static_cast<uint32_t>(seed);
    s1 = word;
    s2 = word;
    s3 = word;
    s4 = word;
}

double TTauswortheRandom::NextUniform()
{
    s1 = ((s1 & 4294967294u) << 18) ^ (((s1 << 6) ^ s1) >> 13);
    s2 = ((s2 & 4294967288u) << 2) ^ (((s2 << 2) ^ s2) >> 27);
    s3 = ((s3 & 4294967280u) << 7) ^ (((s3 << 13) ^ s3) >> 21);
    s4 = ((s4 & 4294967168u) << 13) ^ (((s4 << 3) ^ s4) >> 12);
    return static_cast<double>(s1 ^ s2 ^ s3 ^ s4) * 2.3283064365386963e-10; // 2^-32
}

int32_t TTauswortheRandom::NextInt(int32_t lo, int32_t hi)
{
    // The span is taken in double because hi - lo could overflow int32_t. For lo = 1, hi = 6, u =
    // 0.999 the sum is 6.994, giving 6.
    double u = NextUniform();
    double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    // Rounded down, which is truncation for the usual lo >= 0 and keeps a negative
    // range within [lo, hi] as well.
    return static_cast<int32_t>(std::floor(u * span + static_cast<double>(lo)));
}

bool TTauswortheRandom::NextBool()
{
    return NextUniform() > 0.5;
}

double TTauswortheRandom::NextDouble(double lo, double hi)
{
    return lo + NextUniform() * (hi - lo);
}
