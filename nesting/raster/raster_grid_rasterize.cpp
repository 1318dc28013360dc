#include "nesting/raster/raster_grid.h"

#include "nesting/raster/contour_sweep.h"
#include "nesting/raster/crossing_sort.h"
#include "nesting/raster/group_union.h"
#include "nesting/raster/raster_limits.h"

#include "geometry/circle.h"
#include "geometry/edge_intersection.h"
#include "geometry/item_shape.h"
#include "geometry/polygon.h"
#include "geometry/tolerance.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

// One closed contour with y-monotone edges: edge k runs from p[k] to p[k + 1].
struct TRasterContour
{
    t_point* p;
    t_arc* e;
    int32_t n;
};

// The crossing records of one scan line; sized once per rasterisation.
struct TCrossingBuffer
{
    TRowCrossing* records;
    int32_t count;
    int32_t capacity;
};

// A scan line at y_mid with the far lines of the bands above and below it.
struct TScanLine
{
    double y_lo;
    double y_mid;
    double y_hi;
    double tol;
};

namespace
{

// v as an int, clamped to the int range (0 for NaN).
int32_t SaturatedUnits(double v)
{
    if (!(v > -2147483648.0))
        return v != v ? 0 : std::numeric_limits<int32_t>::min();
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

int32_t Unit(double v, double scale)
{
    return SaturatedUnits(std::floor(v * scale + 0.5));
}

// The band row of a height: a height on a band line belongs to the band below.
int32_t RowOf(double y, double step, double tol)
{
    const double q = y / step;
    int32_t row = static_cast<int32_t>(q);
    if (row >= 1 && is_equal(q, static_cast<double>(row), tol))
        row--;
    return row;
}

void ExtractPolygon(const t_polygon& polygon, double tol, TRasterContour& out)
{
    int32_t capacity = 0;
    polygon.count_top_bottom_split(capacity, tol);
    out.p = new t_point[capacity > 0 ? capacity : 1];
    out.e = new t_arc[capacity > 0 ? capacity : 1];
    out.n = 0;
    polygon.split_arcs_at_top_bottom(out.p, out.e, out.n, tol);
}

void ExtractCircle(const t_circle& circle, TRasterContour& out)
{
    out.p = new t_point[4];
    out.e = new t_arc[4];
    out.n = 0;
    circle.to_arc_edges(out.p, out.e, out.n);
}

} // namespace

void TRasterGrid::ExtractContour(const t_polygon* polygon, const t_circle* circle, double tol,
                                 TRasterContour& out)
{
    if (polygon)
        ExtractPolygon(*polygon, tol, out);
    else
        ExtractCircle(*circle, out);
}

namespace
{

void FreeContour(TRasterContour& contour)
{
    delete[] contour.p;
    delete[] contour.e;
    contour.p = nullptr;
    contour.e = nullptr;
    contour.n = 0;
}

// x of edge k (from p[k] to p[k + 1]) at height y; the vertex fallback serves
// heights a hair outside an arc piece's range.
double EdgeX(const TRasterContour& c, int32_t k, double y, double fallback, double tol)
{
    const int32_t next = (k + 1) % c.n;
    double x = fallback;
    if (c.e[k].is_arc || !is_equal(c.p[k].y, c.p[next].y, tol))
        edge_x_at_y(c.e[k], c.p[k], c.p[next], x, y, tol);
    return x;
}

void Widen(double x, double& lo, double& hi, double tol)
{
    if (x < lo - tol)
        lo = x;
    if (x > hi + tol)
        hi = x;
}

// An arc piece can bulge sideways between its ends: when its centre height lies
// strictly inside the band and inside the piece, its side point is included too,
// so that the band covers the whole piece.
void WidenByArcSide(const TRasterContour& c, int32_t k, double band_lo, double band_hi, double& lo,
                    double& hi, double tol)
{
    const t_arc& arc = c.e[k];
    if (!arc.is_arc)
        return;
    const int32_t next = (k + 1) % c.n;
    const double cy = arc.centre.y;
    const double y0 = min_of(c.p[k].y, c.p[next].y);
    const double y1 = max_of(c.p[k].y, c.p[next].y);
    if (cy > band_lo + tol && cy < band_hi - tol && cy > y0 + tol && cy < y1 - tol)
    {
        double x = arc.centre.x;
        if (arc.x_at_y(x, cy, tol))
            Widen(x, lo, hi, tol);
    }
}

int32_t Step(int32_t i, int32_t direction, int32_t n)
{
    return ((i + direction) % n + n) % n;
}

// Traces the band between the scan line and its far line (upper: y_hi, lower:
// y_lo) from vertex a, reached from b, walking in direction (+1 forward, -1
// backward). Widens [lo, hi] and sets flag: 1 when the contour reaches the far
// line, 2 when it turns back inside the band.
void TraceBand(const TRasterContour& c, const TScanLine& line, bool upper, int32_t a, int32_t b,
               int32_t direction, TRowCrossing& r)
{
    double& lo = upper ? r.upper_min : r.lower_min;
    double& hi = upper ? r.upper_max : r.lower_max;
    uint8_t& flag = upper ? r.upper_flag : r.lower_flag;
    const double tol = line.tol;
    const double far_y = upper ? line.y_hi : line.y_lo;
    const double band_lo = upper ? line.y_mid : line.y_lo;
    const double band_hi = upper ? line.y_hi : line.y_mid;
    const auto reaches_far = [&](double y) { return upper ? y >= far_y - tol : y <= far_y + tol; };
    const auto inside = [&](double y)
    {
        return upper ? (line.y_mid + tol < y && y < line.y_hi - tol)
                     : (line.y_lo + tol < y && y < line.y_mid - tol);
    };

    for (int32_t guard = 0; guard <= c.n; guard++)
    {
        // The edge walked from b to a: edge b forward, edge a backward. Two
        // vertices are joined by two edges, so the pair of ends alone cannot
        // tell which one the walk took.
        const int32_t edge = direction > 0 ? b : a;
        WidenByArcSide(c, edge, band_lo, band_hi, lo, hi, tol);
        if (reaches_far(c.p[a].y))
        {
            Widen(EdgeX(c, edge, far_y, c.p[a].x, tol), lo, hi, tol);
            flag = 1;
            return;
        }
        if (!inside(c.p[a].y))
        {
            Widen(EdgeX(c, edge, line.y_mid, c.p[a].x, tol), lo, hi, tol);
            return;
        }
        Widen(c.p[a].x, lo, hi, tol);
        flag = 2;
        b = a;
        a = Step(a, direction, c.n);
    }
}

TRowCrossing* NewRecord(TCrossingBuffer& buffer, double x)
{
    if (buffer.count >= buffer.capacity)
        return nullptr;
    TRowCrossing* r = &buffer.records[buffer.count++];
    r->upper_flag = 0;
    r->lower_flag = 0;
    r->x = x;
    r->lower_min = r->lower_max = r->upper_min = r->upper_max = x;
    return r;
}

void TraceUpper(const TRasterContour& c, const TScanLine& line, TRowCrossing* r, int32_t a, int32_t b,
                int32_t dir)
{
    if (r)
        TraceBand(c, line, true, a, b, dir, *r);
}

void TraceLower(const TRasterContour& c, const TScanLine& line, TRowCrossing* r, int32_t a, int32_t b,
                int32_t dir)
{
    if (r)
        TraceBand(c, line, false, a, b, dir, *r);
}

} // namespace

void TRasterGrid::ScanContour(const TRasterContour& c, const TScanLine& line, TCrossingBuffer& buffer)
{
    const double tol = line.tol;
    const int32_t n = c.n;
    if (n < 2)
        return;
    for (int32_t k = 0; k < n; k++)
    {
        const int32_t prev = Step(k, -1, n);
        const t_point& pk = c.p[k];
        const t_point& pp = c.p[prev];
        if (is_equal(pk.y, pp.y, tol) || is_equal(pp.y, line.y_mid, tol))
            continue;
        if (is_equal(pk.y, line.y_mid, tol))
        {
            int32_t last = k;
            for (int32_t i = 0; i < n - 1 && is_equal(c.p[Step(last, 1, n)].y, pk.y, tol); i++)
                last = Step(last, 1, n);
            const int32_t next = Step(last, 1, n);
            const bool from_above = pp.y > line.y_mid;
            const bool to_above = c.p[next].y > pk.y;
            const t_point& pl = c.p[last];
            if (from_above && to_above)
            {
                TraceUpper(c, line, NewRecord(buffer, pk.x), prev, k, -1);
                TraceUpper(c, line, NewRecord(buffer, pl.x), next, last, 1);
            }
            else if (from_above)
            {
                TRowCrossing* r = NewRecord(buffer, pk.x);
                TraceUpper(c, line, r, prev, k, -1);
                if (!is_equal(pl.x, pk.x, tol))
                    r = NewRecord(buffer, pl.x);
                TraceLower(c, line, r, next, last, 1);
            }
            else if (to_above)
            {
                TRowCrossing* r = NewRecord(buffer, pl.x);
                TraceUpper(c, line, r, next, last, 1);
                if (!is_equal(pk.x, pl.x, tol))
                    r = NewRecord(buffer, pk.x);
                TraceLower(c, line, r, prev, k, -1);
            }
            else
            {
                TraceLower(c, line, NewRecord(buffer, pk.x), prev, k, -1);
                TraceLower(c, line, NewRecord(buffer, pl.x), next, last, 1);
            }
            continue;
        }
        const bool prev_above = pp.y > line.y_mid + tol;
        const bool prev_below = pp.y < line.y_mid - tol;
        const bool k_above = pk.y > line.y_mid + tol;
        const bool k_below = pk.y < line.y_mid - tol;
        if (prev_below && k_above)
        {
            TRowCrossing* r = NewRecord(buffer, EdgeX(c, prev, line.y_mid, pk.x, tol));
            TraceUpper(c, line, r, k, prev, 1);
            TraceLower(c, line, r, prev, k, -1);
        }
        else if (prev_above && k_below)
        {
            TRowCrossing* r = NewRecord(buffer, EdgeX(c, prev, line.y_mid, pk.x, tol));
            TraceLower(c, line, r, k, prev, 1);
            TraceUpper(c, line, r, prev, k, -1);
        }
    }
}

namespace
{

struct TPassFields
{
    bool upper;
    uint8_t Flag(const TRowCrossing& r) const { return upper ? r.upper_flag : r.lower_flag; }
    double Min(const TRowCrossing& r) const { return upper ? r.upper_min : r.lower_min; }
    double Max(const TRowCrossing& r) const { return upper ? r.upper_max : r.lower_max; }
};

int32_t NextFlagged(const TRowCrossing* records, int32_t count, int32_t from, const TPassFields& f)
{
    for (int32_t i = from; i < count; i++)
    {
        if (f.Flag(records[i]))
            return i;
    }
    return -1;
}

// Parts: flagged records pair up, each pair one occupied interval.
void PairPass(const TRowCrossing* records, int32_t count, const TPassFields& f, double scale,
              TIntervalList& row)
{
    int32_t first = NextFlagged(records, count, 0, f);
    while (first >= 0)
    {
        const int32_t second = NextFlagged(records, count, first + 1, f);
        if (second < 0)
            break;
        row.Append(Unit(f.Min(records[first]), scale), Unit(f.Max(records[second]), scale));
        first = NextFlagged(records, count, second + 1, f);
    }
}

// Sheets: the border columns and everything outside the outline or inside a hole.
void BorderPass(const TRowCrossing* records, int32_t count, const TPassFields& f, double scale, double width,
                TIntervalList& row)
{
    const int32_t first = NextFlagged(records, count, 0, f);
    if (first < 0)
        return;
    row.Append(0, Unit(f.Max(records[first]), scale));
    int32_t used = first;
    int32_t final_record = -1;
    while (count - 1 - used >= 2)
    {
        const int32_t a = NextFlagged(records, count, used + 1, f);
        if (a < 0)
            break;
        const int32_t b = NextFlagged(records, count, a + 1, f);
        if (b < 0)
        {
            final_record = a;
            break;
        }
        row.Append(Unit(f.Min(records[a]), scale), Unit(f.Max(records[b]), scale));
        used = b;
    }
    if (final_record < 0)
        final_record = count - 1;
    row.Append(Unit(f.Min(records[final_record]), scale), Unit(width, scale));
}

} // namespace

namespace
{

// Contour scans (one contour against one scan line) between two reports of a
// long rasterisation: a few milliseconds of work.
constexpr int64_t k_contour_scans_per_report = 4096;

// The scan lines that may meet a contour: it gives records on a line only
// where a vertex lies within tol of it or an edge crosses it, so every line
// outside its heights grown by tol gives none. Two tolerances and a line more
// on each side keep the rounding of the line heights out of it. A contour of
// fewer than two vertices meets no line; one whose heights are not numbers
// meets every line, as a scan of all contours would take it.
void ContourLines(const TRasterContour& c, double bottom, double step, double tol, int32_t num_rows,
                  int32_t& first, int32_t& last)
{
    if (c.n < 2)
    {
        first = 1;
        last = 0;
        return;
    }
    double lo = c.p[0].y;
    double hi = c.p[0].y;
    for (int32_t k = 1; k < c.n; k++)
    {
        lo = min_of(lo, c.p[k].y);
        hi = max_of(hi, c.p[k].y);
    }
    const double from = std::floor((lo - 2.0 * tol - bottom) / step) - 1.0;
    const double to = std::ceil((hi + 2.0 * tol - bottom) / step) + 1.0;
    first = from >= 0.0 ? (from < num_rows ? static_cast<int32_t>(from) : num_rows) : 0;
    last = to <= num_rows ? (to > 0.0 ? static_cast<int32_t>(to) : 0) : num_rows;
}

} // namespace

void TRasterGrid::RasterizeShape(const t_polygon* polygon, const t_circle* circle, int32_t kind,
                                 const t_item_shape* holes, int32_t num_holes, int32_t mode, double step_,
                                 double tol, double scale_, const int32_t* hole_groups,
                                 const TRasterControl* control)
{
    Clear();
    step = step_;
    scale = scale_;
    LowerBoundX = -1;
    LowerBoundY = -1;
    const bool is_circle = kind == k_outline_circle;
    if ((is_circle && !circle) || (!is_circle && !polygon) || step <= 0.0)
    {
        L = 0;
        W = 0;
        return;
    }
    const double height = is_circle ? circle->box.max.y : polygon->box.W;
    const double width = is_circle ? circle->box.max.x : polygon->box.L;
    const double bottom = is_circle ? circle->box.min.y : polygon->box.min.y;
    // A sheet far taller than the widest sheet is wide spans more x units
    // than an int holds: the sizes saturate (they only describe the grid).
    L = SaturatedUnits(width * scale);
    W = SaturatedUnits(std::floor(height * scale + 0.5));

    // The row count is bounded before anything is allocated: a shape that
    // would need more rows (a tiny step, a huge or non-finite size) gives the
    // empty grid, on which nothing can be placed.
    const double bands = height / step;
    if (!(bands >= 0.0) || !WithinRasterRows(height, step))
    {
        L = 0;
        W = 0;
        return;
    }
    num_rows = static_cast<int32_t>(bands);
    if (!is_equal(bands, static_cast<double>(num_rows), tol))
        num_rows++;
    rows = NewRows(num_rows + 1);

    if (is_circle)
    {
        const double r = circle->radius;
        num_nodes = 4;
        nodes = new TRasterNode[4];
        nodes[0] = {0, Unit(r, scale)};
        nodes[1] = {RowOf(r, step, tol), 0};
        nodes[2] = {RowOf(r, step, tol), Unit(2.0 * r, scale)};
        nodes[3] = {RowOf(2.0 * r, step, tol), Unit(r, scale)};
    }
    else if (polygon->count > 0)
    {
        num_nodes = polygon->count;
        nodes = new TRasterNode[num_nodes];
        for (int32_t i = 0; i < num_nodes; i++)
            nodes[i] = {RowOf(polygon->vertices[i].y, step, tol), Unit(polygon->vertices[i].x, scale)};
    }

    // The outline and the holes that count: in a part only fillable holes are
    // free; in a sheet every hole is occupied.
    TRasterContour* contours = new TRasterContour[1 + (num_holes > 0 ? num_holes : 0)];
    const bool grouped = mode == 1 && hole_groups != nullptr;
    std::vector<int32_t> contour_groups;
    int32_t num_contours = 0;
    int32_t total_records = 0;
    ExtractContour(is_circle ? nullptr : polygon, is_circle ? circle : nullptr, tol,
                   contours[num_contours++]);
    if (grouped)
        contour_groups.push_back(0);
    for (int32_t h = 0; h < num_holes; h++)
    {
        if (mode == 1 && !holes[h]._AllowFillHole)
            continue;
        if (holes[h].shape.polygon)
            ExtractContour(holes[h].shape.polygon, nullptr, tol, contours[num_contours++]);
        else if (holes[h].shape.circle)
            ExtractContour(nullptr, holes[h].shape.circle, tol, contours[num_contours++]);
        else
            continue;
        if (grouped)
            contour_groups.push_back(hole_groups[h]);
    }
    std::vector<int32_t> ranks;
    if (grouped)
        RankRasterGroups(contour_groups, ranks);
    std::vector<int32_t> first_line(static_cast<size_t>(num_contours));
    std::vector<int32_t> last_line(static_cast<size_t>(num_contours));
    for (int32_t c = 0; c < num_contours; c++)
    {
        total_records += 3 * contours[c].n + 4;
        ContourLines(contours[c], bottom, step, tol, num_rows, first_line[c], last_line[c]);
    }
    TContourSweep sweep;
    sweep.Reset(num_contours, first_line.data(), last_line.data(), grouped ? ranks.data() : nullptr);

    TCrossingBuffer buffer = {new TRowCrossing[total_records], 0, total_records};
    TCrossingSortScratch sort_scratch(total_records);
    TIntervalList* lower_rows = NewRows(num_rows + 1);
    const TPassFields upper_fields = {true};
    const TPassFields lower_fields = {false};
    // Each group rasterised as a part of its own, the rasters united: the
    // first group of a line straight into its rows, the others gathered.
    TGroupRowUnion gathered_upper;
    TGroupRowUnion gathered_lower;
    TIntervalList scratch;
    scratch.pool = &pool;
    if (grouped)
    {
        gathered_upper.Reserve(total_records, num_contours);
        gathered_lower.Reserve(total_records, num_contours);
    }
    const std::atomic<uint8_t>* stop = control ? control->stop : nullptr;
    void (*report)() = control ? control->report : nullptr;
    int64_t scans = 0;
    bool stopped = false;
    for (int32_t i = 0; i <= num_rows; i++)
    {
        if (stop != nullptr && stop->load(std::memory_order_relaxed) != 0)
        {
            stopped = true;
            break;
        }
        const TScanLine line = {bottom + (i - 1) * step, bottom + i * step, bottom + (i + 1) * step, tol};
        sweep.Advance(i);
        const int32_t* active = sweep.Active();
        const int32_t num_active = sweep.ActiveCount();
        if (grouped)
        {
            gathered_upper.Clear();
            gathered_lower.Clear();
            for (int32_t run = 0; run < num_active;)
            {
                const int32_t from = run;
                const int32_t rank = sweep.RankOf(active[run]);
                buffer.count = 0;
                for (; run < num_active && sweep.RankOf(active[run]) == rank; run++)
                    ScanContour(contours[active[run]], line, buffer);
                SortCrossings(buffer.records, buffer.count, tol, sort_scratch);
                if (from == 0)
                {
                    PairPass(buffer.records, buffer.count, upper_fields, scale, rows[i]);
                    PairPass(buffer.records, buffer.count, lower_fields, scale, lower_rows[i]);
                    rows[i].MergeTouching();
                    lower_rows[i].MergeTouching();
                    gathered_upper.NoteFirst(rows[i]);
                    gathered_lower.NoteFirst(lower_rows[i]);
                    continue;
                }
                PairPass(buffer.records, buffer.count, upper_fields, scale, scratch);
                scratch.MergeTouching();
                gathered_upper.Add(scratch);
                scratch.Destroy();
                PairPass(buffer.records, buffer.count, lower_fields, scale, scratch);
                scratch.MergeTouching();
                gathered_lower.Add(scratch);
                scratch.Destroy();
            }
            gathered_upper.UniteInto(rows[i], scratch);
            gathered_lower.UniteInto(lower_rows[i], scratch);
        }
        else
        {
            buffer.count = 0;
            for (int32_t a = 0; a < num_active; a++)
                ScanContour(contours[active[a]], line, buffer);
            SortCrossings(buffer.records, buffer.count, tol, sort_scratch);
            if (mode == 1)
            {
                PairPass(buffer.records, buffer.count, upper_fields, scale, rows[i]);
                PairPass(buffer.records, buffer.count, lower_fields, scale, lower_rows[i]);
            }
            else
            {
                BorderPass(buffer.records, buffer.count, upper_fields, scale, width, rows[i]);
                BorderPass(buffer.records, buffer.count, lower_fields, scale, width, lower_rows[i]);
            }
            rows[i].MergeTouching();
            lower_rows[i].MergeTouching();
        }
        const int64_t before = scans;
        scans += num_active + 1;
        if (report != nullptr && before / k_contour_scans_per_report != scans / k_contour_scans_per_report)
            report();
    }
    if (!stopped)
    {
        // Band i lies between lines i and i + 1: what line i saw above it and
        // what line i + 1 saw below it.
        for (int32_t i = 0; i < num_rows; i++)
            rows[i].UnionShifted(lower_rows[i + 1], 0);
        rows[num_rows].Destroy();
    }

    delete[] lower_rows;
    delete[] buffer.records;
    for (int32_t c = 0; c < num_contours; c++)
        FreeContour(contours[c]);
    delete[] contours;
    if (stopped)
        Reset();
}
