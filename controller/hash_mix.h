#ifndef ZARN_CONTROLLER_HASH_MIX_H
#define ZARN_CONTROLLER_HASH_MIX_H

#include <cstdint>

// The splitmix64 finaliser: spreads every bit of v over the result. The hash
// tables of the bar merge and the bar summary key their buckets with it.
inline uint64_t hash_mix(uint64_t v)
{
    v ^= v >> 30;
    v *= 0xbf58476d1ce4e5b9ULL;
    v ^= v >> 27;
    v *= 0x94d049bb133111ebULL;
    return v ^ (v >> 31);
}

#endif
