#ifndef ZARN_TESTS_NESTING_NESTING_PROBLEMS_H
#define ZARN_TESTS_NESTING_NESTING_PROBLEMS_H

#include "tests/support/nesting/layout_checks.h"
#include "nesting/true_shape_optimizer.h"

#include <cstdint>
#include <string>
#include <vector>

// Builders of nesting problems through the component's setters, and stand-ins
// for the optimisation controller's callbacks that count what the run reports
// and read every result inside the finish slot.

struct TTestPart
{
    enum Shape
    {
        rectangle,
        l_shape,
        arc_top, // rectangle whose top edge bulges as an arc
        ring,    // square with a circular hole
        circle,
        circle_hole, // circle with an off-centre circular hole
        frame,       // square of side a with a centred square hole of side b that takes parts
        arc_frame,   // the same, the hole given clockwise with its top edge bulging as an arc
        annulus,     // circle of radius a with a centred circular hole of radius b that takes parts
        // square of side a with a centred square cut-out of side b, and in the
        // cut-out a disc of radius b / 6 about the middle of its left half: a
        // hole inside a hole, as a drawing with a piece inside its opening
        // gives it. Both holes take parts when fill is set.
        plate_with_disc,
    };
    Shape shape;
    double a; // width, or radius
    double b; // height
    double step = 0.0;
    uint8_t mirror = 0;
    int32_t quantity = 1;
    uint8_t fill = 1; // plate_with_disc: whether its holes take parts
};

struct TTestStock
{
    bool circle = false;
    double length = 0.0; // or radius
    double width = 0.0;
    double trim = 0.0;
    int32_t quantity = 1;
    int32_t priority = 0;
    // Optional square defect hole: side > 0.
    double hole_x = 0.0, hole_y = 0.0, hole_side = 0.0;
};

// The outline of part as the rectangle w by h at the origin (vertex user
// values 1 to 4); the part itself is set before.
void DefineRectangleOutline(TTrueShapeOptimizer& o, int32_t part, double w, double h);
// Stock index as given, user value 2000 + index.
void DefineStock(TTrueShapeOptimizer& o, int32_t index, const TTestStock& sheet);

// Defines the parts (quantities expanded, user value 1000 + index) and stocks
// (user value 2000 + index) on the component; returns the part count.
int32_t DefineProblem(TTrueShapeOptimizer& o, const std::vector<TTestPart>& parts,
                      const std::vector<TTestStock>& stocks);

// What a run reported, gathered by the stand-in callbacks.
struct TRunObserver
{
    TTrueShapeOptimizer* optimizer = nullptr;
    std::vector<std::string> events; // "slot-progress", "progress", "prep", "finish-slot", "finish"
    int32_t progress_slot_calls = 0;
    int32_t progress_calls = 0;
    int32_t finish_slot_calls = 0;
    int32_t finish_calls = 0;
    int32_t preparation_calls = 0;
    double preparation_seconds = -1.0;
    bool idle_in_finish = false;
    bool stop_in_preparation = false;   // Stop from the preparation-time slot
    int32_t stop_after_evaluations = 0; // Stop from the progress slot after this many (0 never)
    // Stop from another thread at this call of the progress function (0
    // never); the run goes on only once it was asked. Calls after it are
    // counted in progress_after_stop.
    int32_t stop_at_progress = 0;
    int32_t progress_after_stop = 0;
    TCheckLayout layout; // read in the finish slot
};

// Pieces of the sheet lying in a hole of another piece of it.
int32_t PiecesInHoles(const TCheckSheet& sheet);

// Runs Optimize with the observer's slots and plain functions in place.
void RunObserved(TTrueShapeOptimizer& o, TRunObserver& observer);

#endif
