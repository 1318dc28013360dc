#ifndef ZARN_NESTING_OUTLINE_SCREENING_H
#define ZARN_NESTING_OUTLINE_SCREENING_H

#include <cstdint>
#include <vector>

struct t_polygon;
struct t_circle;
struct t_item_shape;
struct t_point;

// The preparation's test of the outlines a caller gives: what a drawing can
// bring and the raster and the layout check cannot take is refused, and the
// part or stock stays out of the run. Refused: fewer than two vertices, two
// on one point (an arc from a point round to the same point reads as a full
// turn here and as no edge to the cutter offset), a non-finite number, no
// area (two vertices hold area only through their arcs: a half-moon, a D or
// a lens passes, a chord run there and back does not), an arc of no radius or
// whose end lies off its circle, a zero-width spike (an edge that runs
// straight back along the one before), edges that cross each other, and an
// outline that covers part of its area twice (an edge lying on another that
// runs the same way, as when the outline goes round twice); a circle of no
// radius. Edges lying on each other the opposite way (a slit walked in to a
// hole and back out) pass. Arcs are tested as their chords
// (AppendOutlinePoints): an arc traced twice gives the same chords again, or
// chords cut at other angles that cross the first. Arc radii and angles must
// be up to date (the preparation's repair does that). tol is the engine's
// precision; lengths in drawing units.
bool IsNestablePolygon(const t_polygon& polygon, double tol);
bool IsNestableCircle(const t_circle& circle, double tol);
// A hole without any outline counts as absent and passes.
bool IsNestableHole(const t_item_shape& hole, double tol);
// Whether every hole of a part lies inside the part's outline and, with any
// other hole, either apart from it (touching passes) or wholly inside it, or
// holding it wholly, as parents says (find_hole_parents; null when no hole
// lies in another): holes cut as drawn, the even-odd way, a hole in a hole
// being material again. A hole that reaches out of its part, holes that
// overlap without one holding the other, or a hole that reaches out of the
// hole holding it leave material that the raster and the part's area
// disagree on. The outline (a polygon, else a circle) and the holes must
// each pass the tests above; holes without an outline are skipped.
bool HolesLieInsideApart(const t_polygon* polygon, const t_circle* circle, const t_item_shape* holes,
                         int32_t hole_count, const int32_t* parents, double tol);

// How far an arc's end may lie off the circle through its start: the rounding
// of saved files (six decimals) and of DXF coordinates passes, a drawing that
// joins an arc to the wrong point does not.
double ArcEndSlack(double radius, double tol);

// The closed polyline of an outline: straight edges as they are, arcs in
// chords of at most 10 degrees. Used by the screening and by the engine's own
// check of a finished layout.
void AppendOutlinePoints(const t_polygon& polygon, std::vector<t_point>& points);
void AppendCirclePoints(const t_circle& circle, std::vector<t_point>& points);

#endif
