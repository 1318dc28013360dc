#ifndef ZARN_NESTING_NEST_RELEASED_RECORDS_H
#define ZARN_NESTING_NEST_RELEASED_RECORDS_H

#include "nesting/nest_part_list.h"
#include "nesting/nest_sheet_result.h"
#include "nesting/nest_stock_list.h"

// The part and sheet records of a finished run and the sheets it laid,
// handed over by the engine so that its caller frees them when it suits it:
// for a hundred thousand parts and sheets the freeing takes a few tenths of
// a second, which a window need not wait for
// (TTrueShapeOptimizer::set_DeferRelease). Owns the lists and the result set
// and frees them when it goes; not copyable.
struct TNestReleasedRecords
{
    TNestPartList parts;
    TNestStockList stocks;
    TNestResultSet results;

    // Frees the lists and the result set now.
    void Clear();
    // Exchanges the lists and the result set with other's, in constant time.
    void SwapWith(TNestReleasedRecords& other);
};

#endif
