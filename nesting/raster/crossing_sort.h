#ifndef ZARN_NESTING_CROSSING_SORT_H
#define ZARN_NESTING_CROSSING_SORT_H

#include <cstdint>

struct TRowCrossing;

// Room for sorting the crossing records of one scan line by clusters: up
// to capacity records. Owns its arrays (new[]), made once per
// rasterisation, so that a line allocates nothing. Not copyable.
class TCrossingSortScratch
{
  public:
    explicit TCrossingSortScratch(int32_t capacity);
    ~TCrossingSortScratch();
    TCrossingSortScratch(const TCrossingSortScratch&) = delete;
    TCrossingSortScratch& operator=(const TCrossingSortScratch&) = delete;

    int32_t* order;       // capacity record positions
    TRowCrossing* sorted; // capacity records
    int32_t capacity;
};

// Sorts the crossing records of one scan line by x, ties (x within tol)
// broken by upper_min, then upper_max, lower_min and lower_max, each
// compared within tol. The result is the one of the rasteriser's exchange
// sort, which steps back one place after each swap, whatever the records:
// equal records keep their order, and records that only the tolerance
// calls equal come out as that sort leaves them. That sort takes a step for
// every two records out of order, which on a line across a turned plate of
// many cut-outs is nearly every two; a line it does not finish within a few
// steps per record is finished by clusters of records (see
// crossing_sort.cpp). scratch must hold count records.
void SortCrossings(TRowCrossing* records, int32_t count, double tol, TCrossingSortScratch& scratch);

#endif
