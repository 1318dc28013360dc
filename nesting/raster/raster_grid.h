#ifndef ZARN_NESTING_RASTER_GRID_H
#define ZARN_NESTING_RASTER_GRID_H

#include "nesting/raster/interval_list.h"
#include "nesting/raster/outline_kind.h"

#include <atomic>
#include <cstdint>
#include <cstdio>

struct t_polygon;
struct t_circle;
struct t_item_shape;
struct TRasterContour;
struct TCrossingBuffer;
struct TScanLine;

// How a long rasterisation lets its caller go on with its run: stop, the
// engine's stop byte, is read before every scan line, and a byte found set
// ends the rasterisation with the empty grid; report, when given, is called
// after every few thousand contours scanned against a line, so that the
// run's progress reports (and a stop asked at one) go on during a shape of
// thousands of outlines. Either may be null.
struct TRasterControl
{
    const std::atomic<uint8_t>* stop;
    void (*report)();
};

// A corner point of the rasterised outline in grid coordinates.
struct TRasterNode
{
    int32_t row;
    int32_t x;
};

// Scratch record of the rasteriser: one crossing of a contour with a scan line.
// "Upper" is the band above the line, "lower" the band below. A flag is 0 when
// the contour does not enter that band here, 1 when it runs through to the far
// line, 2 when it enters and turns back to the scan line.
struct TRowCrossing
{
    uint8_t upper_flag;
    uint8_t lower_flag;
    double x;
    double lower_min;
    double lower_max;
    double upper_min;
    double upper_max;
};

// A shape as horizontal bands of height step (band 0 at the bottom), each band
// the ordered list of x-ranges the shape occupies. x is held in integer units:
// a drawing-unit value v becomes floor(v * scale + 0.5). A part grid marks the
// part's material; a sheet grid marks what is not usable. The grid owns a node
// pool that its rows draw from; one thread at a time.
class TRasterGrid
{
  public:
    TIntervalList* rows; // num_rows lists (num_rows + 1 after rasterising; the last is scratch)
    int32_t num_rows;    // bands in use
    TRasterNode* nodes;  // the outline's corners, a quick pre-test of the fit test
    int32_t num_nodes;
    int32_t L;           // width in x units: trunc(box width * scale)
    int32_t W;           // height in x units: floor(box height * scale + 0.5)
    int32_t LowerBoundX; // column where the last successful scan stopped; -1 unset
    int32_t LowerBoundY; // row where the last successful scan stopped; -1 unset
    double step;         // band height in drawing units
    double scale;        // x units per drawing unit
    double right_extent; // largest end of a row's last interval; 0 when empty

    TRasterGrid();
    // Deep copy; the copy's hints are -1.
    TRasterGrid(const TRasterGrid& other);
    // Deep copy; the hints become -1. Reuses the row array when the row counts
    // are equal and the node array when the node counts are equal.
    TRasterGrid& operator=(const TRasterGrid& other);
    ~TRasterGrid();

    // Back to the empty grid of the constructor.
    void Reset();
    // Destroys every row and frees rows and nodes; num_rows = num_nodes = 0, step = 1.0.
    void Clear();
    // n < 1 destroys all rows; otherwise n rows, the first min(n, old) keeping their intervals.
    void ResizeRows(int32_t n);

    // Replaces the content by the raster of a polygon (kind 0) or circle (kind
    // 1) whose box starts at the origin. Mode 1 (part): inside the outline is
    // occupied, holes with _AllowFillHole are left free. Mode 0 (sheet):
    // outside the outline and inside every hole is occupied. step: band height;
    // tol: comparison tolerance; scale: x units per drawing unit.
    // hole_groups (mode 1, null for none): a group number per hole, the
    // outline being in group 0; each group's outlines are rasterised the
    // even-odd way apart from the others, and the group rasters are united
    // (a part whose islands may reach over their holes' edges, see
    // TNestPart::RasterGroups). Without groups all outlines form one.
    // Each scan line walks only the outlines whose heights reach it, so a
    // shape of many holes costs about its lines times the outlines a line
    // meets. control (null for none): the run's stop and reports.
    void RasterizeShape(const t_polygon* polygon, const t_circle* circle, int32_t kind,
                        const t_item_shape* holes, int32_t num_holes, int32_t mode, double step, double tol,
                        double scale, const int32_t* hole_groups = nullptr,
                        const TRasterControl* control = nullptr);
    void UpdateRightExtent();

    // this := source mirrored left to right within its width L.
    void MirrorX(const TRasterGrid& source);
    // this := source mirrored bottom to top (row r takes source row num_rows - 1 - r).
    void MirrorY(const TRasterGrid& source);

    void Dump(FILE* file) const;
    // Appends the dump to the file at path; writes nothing when it cannot be opened.
    void DumpToFile(const char* path) const;

    // Placement on a sheet grid. An offset (dx, dy) puts part row r on sheet
    // row r + dy and part x on sheet x + dx. Sheet rows without intervals, and
    // rows outside the sheet grid, are fully blocked. Touching is allowed.

    // True when the part collides at (dx, dy); then skip_y = 1 (give up this
    // row, skip_x = 0) or skip_y = 0 and skip_x the next dx worth trying (> dx).
    static bool CollidesAt(const TRasterGrid& sheet, const TRasterGrid& part, int32_t dx, int32_t dy,
                           int32_t& skip_x, int32_t& skip_y);
    // Lowest, then leftmost free offset from the part's hint up to row_limit.
    // On success writes (x, y), the part's hint and row_limit = y.
    static bool FindLowestPosition(const TRasterGrid& sheet, TRasterGrid& part, int32_t& x, int32_t& y,
                                   int32_t& row_limit);
    // The same scan with explicit limits, storing nothing.
    static bool FindPositionWithin(const TRasterGrid& sheet, const TRasterGrid& part, int32_t x_limit,
                                   int32_t y_limit, int32_t& x, int32_t& y);
    // Marks the part at (dx, dy) as occupied in the sheet.
    static void StampAt(TRasterGrid& sheet, const TRasterGrid& part, int32_t dx, int32_t dy);
    // Smallest shift that puts b, raised by dy rows, right of a in every common row (at least 0).
    static int32_t PairDistance(const TRasterGrid& a, const TRasterGrid& b, int32_t dy);
    // out's rows := a's rows with b's rows shifted by (dx, dy) appended; only
    // the rows and num_rows of out are set.
    static void BuildPair(TRasterGrid& out, const TRasterGrid& a, const TRasterGrid& b, int32_t dx,
                          int32_t dy);

  private:
    TIntervalNodePool pool;

    // A row array of n empty lists drawing from this grid's pool.
    TIntervalList* NewRows(int32_t n);
    void FreeRows();
    // Makes num_rows == n with every row empty, reusing the array when it fits.
    void PrepareRows(int32_t n);
    void CopyHeader(const TRasterGrid& source);
    void CopyNodes(const TRasterGrid& source);
    // One contour as a vertex list with y-monotone edges (arcs split at their
    // top and bottom; a circle as four quarter arcs). out owns new arrays.
    static void ExtractContour(const t_polygon* polygon, const t_circle* circle, double tol,
                               TRasterContour& out);
    // Appends the crossing records of one contour with one scan line.
    static void ScanContour(const TRasterContour& contour, const TScanLine& line, TCrossingBuffer& buffer);
    static bool Scan(const TRasterGrid& sheet, const TRasterGrid& part, int32_t x_limit, int32_t y_limit,
                     int32_t& x, int32_t& y);
};

#endif
