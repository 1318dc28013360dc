#ifndef ZARN_BAR_GROUP_ENDS_H
#define ZARN_BAR_GROUP_ENDS_H

#include <cstdint>

struct TDemandTable;
struct TRepositoryTable;

// Splits a table sorted by `group` into runs of equal group: ends gets a new[]
// array (the caller owns it) holding, per run, the position of its last
// record, and count the number of runs. There is always at least one run: a
// table of fewer than two records gives count 1 and ends {0}.
void FindGroupEnds(const TRepositoryTable& table, int32_t& count, int32_t*& ends);
void FindGroupEnds(const TDemandTable& table, int32_t& count, int32_t*& ends);

#endif
