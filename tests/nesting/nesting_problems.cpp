/*
 * Turns short descriptions of parts and stocks into setter calls on a TTrueShapeOptimizer, then
 * runs it with callbacks that record what happened. DefineProblem sets the counts and expands
 * quantities through DefinePart and DefineStock; RunObserved then hooks up the callbacks and calls
 * Optimize. The three slots get the observer as their context, while the progress and finish
 * functions take no argument and find it through g_observer, as Log does. One observed run at a
 * time is therefore the limit. PiecesInHoles works afterwards, on a sheet of the layout read in
 * the finish slot.
 */
#include "nesting_problems.h"

#include "tests/support/nesting/outline_checks.h"

#include <thread>

void DefineRectangleOutline(TTrueShapeOptimizer& o, int32_t part, double w, double h)
{
    // Counter-clockwise from the origin, so the edge leaving vertex 2 is the top one, which
    // arc_top later turns into an arc.
    o.SetPartVertex(part, 0, 1, 0, 0);
    o.SetPartVertex(part, 1, 2, w, 0);
    o.SetPartVertex(part, 2, 3, w, h);
    o.SetPartVertex(part, 3, 4, 0, h);
}

void DefineStock(TTrueShapeOptimizer& o, int32_t index, const TTestStock& sheet)
{
    const uint64_t user = 2000 + index;
    const int32_t holes = sheet.hole_side > 0.0 ? 1 : 0;
    if (sheet.circle)
    {
        // The length serves as radius and as both centre coordinates, so the bounding box starts
        // at the origin like a rectangle's: length 50 gives centre (50, 50) and x from 0 to 100.
        // The width is ignored.
        o.SetStock(index, 1, 0, holes, sheet.priority, user, sheet.length, sheet.length, sheet.length,
                   sheet.trim);
    }
    else
    {
        o.SetStock(index, 0, 4, holes, sheet.priority, user, 0, 0, 0, sheet.trim);
        o.SetStockVertex(index, 0, 0, 0, 0);
        o.SetStockVertex(index, 1, 0, sheet.length, 0);
        o.SetStockVertex(index, 2, 0, sheet.length, sheet.width);
        o.SetStockVertex(index, 3, 0, 0, sheet.width);
    }
    if (holes)
    {
        const double x = sheet.hole_x, y = sheet.hole_y, s = sheet.hole_side;
        o.SetStockHole(index, 0, 0, 4, 7000 + index, 0, 0, 0, 0);
        o.SetStockHoleVertex(index, 0, 0, 0, x, y);
        o.SetStockHoleVertex(index, 0, 1, 0, x + s, y);
        o.SetStockHoleVertex(index, 0, 2, 0, x + s, y + s);
        o.SetStockHoleVertex(index, 0, 3, 0, x, y + s);
    }
}

namespace
{

TRunObserver* g_observer = nullptr;

void DefinePart(TTrueShapeOptimizer& o, int32_t index, const TTestPart& item)
{
    // Parts, stocks and holes take their user values from separate thousands, so a value read back
    // tells what it belongs to as long as indices stay below 1000.
    const uint64_t user = 1000 + index;
    const double w = item.a;
    const double h = item.b;
    switch (item.shape)
    {
    case TTestPart::rectangle:
        o.SetPart(index, 0, 4, 0, item.mirror, 0, user, 0, 0, 0, item.step, 0, 0);
        DefineRectangleOutline(o, index, w, h);
        break;
    case TTestPart::l_shape:
        o.SetPart(index, 0, 6, 0, item.mirror, 0, user, 0, 0, 0, item.step, 0, 0);
        o.SetPartVertex(index, 0, 1, 0, 0);
        o.SetPartVertex(index, 1, 2, w, 0);
        o.SetPartVertex(index, 2, 3, w, h / 3);
        o.SetPartVertex(index, 3, 4, w / 3, h / 3);
        o.SetPartVertex(index, 4, 5, w / 3, h);
        o.SetPartVertex(index, 5, 6, 0, h);
        break;
    case TTestPart::arc_top:
        // The top edge runs from (w, h) to (0, h) counter-clockwise about the
        // centre below it: a shallow bulge upwards.
        o.SetPart(index, 0, 4, 0, item.mirror, 0, user, 0, 0, 0, item.step, 0, 0);
        DefineRectangleOutline(o, index, w, h);
        // The centre is equally far from both ends of the edge. For w = 20 and h = 10 it is (10,
        // -10), the radius is about 22.36, and the arc peaks at y = 12.36, so the part is taller
        // than b.
        o.SetPartArc(index, 2, 0, 9, w / 2, h - w);
        break;
    case TTestPart::ring:
        o.SetPart(index, 0, 4, 1, item.mirror, 0, user, 0, 0, 0, item.step, 0, 0);
        DefineRectangleOutline(o, index, w, w);
        o.SetPartHole(index, 0, 1, 0, 1, 5000 + index, w / 2, w / 2, w / 4);
        break;
    case TTestPart::frame:
    {
        o.SetPart(index, 0, 4, 1, item.mirror, 0, user, 0, 0, 0, item.step, 0, 0);
        DefineRectangleOutline(o, index, w, w);
        // Margin that centres the hole: sides 200 and 100 give lo = 50, a hole from 50 to 150. b
        // must stay below a.
        const double lo = (w - h) / 2;
        o.SetPartHole(index, 0, 0, 4, 1, 5000 + index, 0, 0, 0);
        o.SetPartHoleVertex(index, 0, 0, 1, lo, lo);
        o.SetPartHoleVertex(index, 0, 1, 2, lo + h, lo);
        o.SetPartHoleVertex(index, 0, 2, 3, lo + h, lo + h);
        o.SetPartHoleVertex(index, 0, 3, 4, lo, lo + h);
        break;
    }
    case TTestPart::arc_frame:
    {
        // Clockwise about a centre below the hole: the top edge bulges upwards.
        o.SetPart(index, 0, 4, 1, item.mirror, 0, user, 0, 0, 0, item.step, 0, 0);
        DefineRectangleOutline(o, index, w, w);
        const double lo = (w - h) / 2;
        o.SetPartHole(index, 0, 0, 4, 1, 5000 + index, 0, 0, 0);
        o.SetPartHoleVertex(index, 0, 0, 1, lo, lo);
        o.SetPartHoleVertex(index, 0, 1, 2, lo, lo + h);
        o.SetPartHoleVertex(index, 0, 2, 3, lo + h, lo + h);
        o.SetPartHoleVertex(index, 0, 3, 4, lo + h, lo);
        // The arc replaces the edge from hole vertex 1 to vertex 2. Its radius is about 1.118 h,
        // so it rises some 0.118 h above the square hole, and the margin lo must be larger than
        // that to keep the hole inside the part.
        o.SetPartHoleArc(index, 0, 1, 1, 9, w / 2, lo);
        break;
    }
    case TTestPart::plate_with_disc:
    {
        o.SetPart(index, 0, 4, 2, item.mirror, 0, user, 0, 0, 0, item.step, 0, 0);
        DefineRectangleOutline(o, index, w, w);
        const double lo = (w - h) / 2;
        o.SetPartHole(index, 0, 0, 4, item.fill, 5000 + index, 0, 0, 0);
        o.SetPartHoleVertex(index, 0, 0, 1, lo, lo);
        o.SetPartHoleVertex(index, 0, 1, 2, lo + h, lo);
        o.SetPartHoleVertex(index, 0, 2, 3, lo + h, lo + h);
        o.SetPartHoleVertex(index, 0, 3, 4, lo, lo + h);
        // With w = 60 and h = 36 the cut-out runs from 12 to 48, and the disc has centre (21, 30)
        // and radius 6, leaving 3 to the cut-out's left edge.
        o.SetPartHole(index, 1, 1, 0, item.fill, 6000 + index, lo + h / 4, lo + h / 2, h / 6);
        break;
    }
    case TTestPart::annulus:
        o.SetPart(index, 1, 0, 1, item.mirror, 0, user, w, w, w, item.step, 0, 0);
        o.SetPartHole(index, 0, 1, 0, 1, 5000 + index, w, w, h);
        break;
    case TTestPart::circle:
        // The centre is shifted by (1, 2), so unlike the other shapes this one's bounding box does
        // not start at the origin.
        o.SetPart(index, 1, 0, 0, item.mirror, 0, user, w + 1, w + 2, w, item.step, 0, 0);
        break;
    case TTestPart::circle_hole:
        o.SetPart(index, 1, 0, 1, item.mirror, 0, user, w, w, w, item.step, 0, 0);
        // The hole is a rectangle right of the centre, and its fill flag is 0, so it takes no
        // parts. For w = 9 it spans x 10.8 to 13.5 and y 8.1 to 9.9 in a circle about (9, 9).
        o.SetPartHole(index, 0, 0, 4, 0, 6000 + index, 0, 0, 0);
        o.SetPartHoleVertex(index, 0, 0, 1, w * 1.2, w * 0.9);
        o.SetPartHoleVertex(index, 0, 1, 2, w * 1.5, w * 0.9);
        o.SetPartHoleVertex(index, 0, 2, 3, w * 1.5, w * 1.1);
        o.SetPartHoleVertex(index, 0, 3, 4, w * 1.2, w * 1.1);
        break;
    }
}

void Log(const char* event)
{
    if (g_observer)
        g_observer->events.push_back(event);
}

void OnProgressSlot(void* context)
{
    TRunObserver* observer = static_cast<TRunObserver*>(context);
    observer->progress_slot_calls++;
    Log("slot-progress");
    // Calls that still arrive after the limit ask for the stop again.
    if (observer->stop_after_evaluations > 0 &&
        observer->progress_slot_calls >= observer->stop_after_evaluations)
        observer->optimizer->Stop();
}

void OnFinishSlot(void* context)
{
    TRunObserver* observer = static_cast<TRunObserver*>(context);
    observer->finish_slot_calls++;
    observer->idle_in_finish = observer->optimizer->IsIdle();
    Log("finish-slot");
    // The layout has to be copied here, because the optimizer reports no sheets once the run is
    // over.
    observer->layout = ReadLayout(*observer->optimizer);
}

void OnPreparationTime(void* context, double seconds)
{
    TRunObserver* observer = static_cast<TRunObserver*>(context);
    observer->preparation_calls++;
    observer->preparation_seconds = seconds;
    Log("prep");
    if (observer->stop_in_preparation)
        observer->optimizer->Stop();
}

void OnProgress()
{
    if (g_observer == nullptr)
        return;
    TRunObserver& observer = *g_observer;
    observer.progress_calls++;
    Log("progress");
    if (observer.stop_at_progress <= 0 || observer.progress_calls < observer.stop_at_progress)
        return;
    // With stop_at_progress = 2, call 1 has returned above, call 2 goes on to stop the run, and
    // call 3 onwards is only counted.
    if (observer.progress_calls > observer.stop_at_progress)
    {
        observer.progress_after_stop++;
        return;
    }
    TTrueShapeOptimizer* optimizer = observer.optimizer;
    std::thread other([optimizer] { optimizer->Stop(); });
    // Joining is also required because destroying a joinable std::thread ends the program.
    other.join();
}

void OnFinish()
{
    if (g_observer)
        g_observer->finish_calls++;
    Log("finish");
}

} // namespace

int32_t DefineProblem(TTrueShapeOptimizer& o, const std::vector<TTestPart>& parts,
                      const std::vector<TTestStock>& stocks)
{
    int32_t part_count = 0;
    for (const TTestPart& p : parts)
        part_count += p.quantity;
    int32_t stock_count = 0;
    for (const TTestStock& s : stocks)
        stock_count += s.quantity;
    o.set_NumberOfParts(part_count);
    int32_t index = 0;
    for (const TTestPart& p : parts)
    {
        // The index runs on across entries: after 10 rectangles, the next entry's parts start at
        // index 10 with user value 1010. Tests rely on this to trace a piece back to its entry.
        for (int32_t q = 0; q < p.quantity; q++)
            DefinePart(o, index++, p);
    }
    o.set_NumberOfStocks(stock_count);
    index = 0;
    for (const TTestStock& s : stocks)
    {
        for (int32_t q = 0; q < s.quantity; q++)
            DefineStock(o, index++, s);
    }
    return part_count;
}

void RunObserved(TTrueShapeOptimizer& o, TRunObserver& observer)
{
    observer.optimizer = &o;
    o.progress_slot.Set(&OnProgressSlot, &observer);
    o.finish_slot.Set(&OnFinishSlot, &observer);
    o.preparation_time_slot.Set(&OnPreparationTime, &observer);
    // Must be set before Optimize, since Log drops events while it is null. The slots keep their
    // pointer to the observer after the return, so it must outlive any later run of the same
    // optimizer.
    g_observer = &observer;
    o.Optimize(&OnProgress, &OnFinish);
    g_observer = nullptr;
}

int32_t PiecesInHoles(const TCheckSheet& sheet)
{
    int32_t inside = 0;
    for (const TCheckPiece& piece : sheet.pieces)
    {
        bool found = false;
        // One outline point is enough when the layout is valid, as a piece then cannot cross a
        // hole's edge. The flag counts a piece once even if several holes contain it, and each
        // outline needs at least one point.
        for (const TCheckPiece& holder : sheet.pieces)
            for (const t_ring& hole : holder.holes)
                found = found || (&holder != &piece && polyline_contains(hole, piece.outline[0]));
        inside += found ? 1 : 0;
    }
    return inside;
}
