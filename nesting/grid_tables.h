#ifndef ZARN_NESTING_GRID_TABLES_H
#define ZARN_NESTING_GRID_TABLES_H

#include "nesting/nest_callback.h"
#include "nesting/raster/raster_grid.h"
#include "nesting/stop_byte.h"

#include <cstdint>

struct TNestPartList;
struct TNestStockList;

// A table of raster grids, created with its count (each grid empty), owned.
struct TNestGridList
{
    TRasterGrid* grids; // [count]
    int32_t count;

    TNestGridList();
    ~TNestGridList();
    TNestGridList(const TNestGridList&) = delete;
    TNestGridList& operator=(const TNestGridList&) = delete;

    // No grids, count 0 (the table must hold none).
    void Init();
    // count := n; n < 1 leaves no array, otherwise n empty grids.
    void Create(int32_t n);
    // Destroys every grid and frees the array; count 0.
    void Release();
    // Release, then Create (n).
    void Reset(int32_t n);
};

// The grids of one outline kind (grown by the cutter, or plain): one per
// orientation variant of every distinct part, and one per pair pattern.
struct TNestGridSet
{
    TNestGridList variants;
    TNestGridList pairs;
    int32_t num_lists; // 2 while the set exists, 0 after Destroy

    TNestGridSet();
    ~TNestGridSet();
    TNestGridSet(const TNestGridSet&) = delete;
    TNestGridSet& operator=(const TNestGridSet&) = delete;

    // Both lists empty, list count 2.
    void Init();
    // List count 0, then the pair list and the variant list are released.
    void Destroy();
};

// The builders of the engine's preparation. progress is called before each
// grid that is rasterised (it may be null); *stop, the engine's stop byte, ends
// a builder early, leaving the remaining grids empty. step: raster row height
// (resolution); tol: precision; scale: x units per drawing unit.

// One sheet grid per run of equal neighbouring stocks along the order (the list
// holds TNestStockList::CountDistinct grids); sets every stock's index_grid.
// The first stock is rasterised before any progress or stop test.
void BuildStockGrids(TNestStockList& stocks, const int32_t* stock_order, TNestGridList& grids,
                     TNestProgressFunction progress, const TStopByte* stop, double step, double tol,
                     double scale);

// One grid per orientation variant (rotation, then its mirror image when the
// part allows mirroring) of every distinct part along the order, written into
// the parts' index_grid tables; equal neighbours (ignore_centre as in
// TNestPart::Equals) share the tables of the part before them. The offset
// builder rasterises the outlines grown by the cutter; the plain builder the
// normalised ones, and only when cutter_type is 1 (it numbers the variants all
// the same). starting_direction 0 mirrors left to right, 1 bottom to top.
void BuildPlainPartGrids(TNestPartList& parts, const int32_t* part_order, int32_t ignore_centre,
                         int32_t starting_direction, int32_t cutter_type, TNestGridList& variants,
                         TNestProgressFunction progress, const TStopByte* stop, double step, double tol,
                         double scale);
void BuildOffsetPartGrids(TNestPartList& parts, const int32_t* part_order, int32_t ignore_centre,
                          int32_t starting_direction, TNestGridList& variants, TNestProgressFunction progress,
                          const TStopByte* stop, double step, double tol, double scale);

// For every group of two or more equal parts along the order (the part list's
// group numbers), the cheapest side-by-side pattern of two of its variants from
// source, built into the next grid of pairs and recorded in the pair record of
// every part of the group; other parts get pair grid_index -1. The pair list is
// enlarged when the group numbering meets more group starts than it holds.
// progress (may be null) is called before each group's search and once more
// for every further variant the search pairs, so a group of many orientations
// reports every few milliseconds. stop: null, or the run's stop byte, read
// before each group and each pairing of two variants; once set the builder
// returns, building no pattern from the search it cut short, and the
// remaining pairs are left as found.
void BuildPairGrids(TNestPartList& parts, const int32_t* part_order, TNestGridList& source,
                    TNestGridList& pairs, double step, double scale, TNestProgressFunction progress = nullptr,
                    const TStopByte* stop = nullptr);

#endif
