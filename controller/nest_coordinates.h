#ifndef ZARN_CONTROLLER_NEST_COORDINATES_H
#define ZARN_CONTROLLER_NEST_COORDINATES_H

struct t_measure;
struct t_shape_with_holes;

// Whether the nesting engine takes every coordinate of one outline as the
// true-shape phase gives it (AllCoordinates, nesting/input_limits.h): the
// shape's outline and holes (vertices, arc centres, circle centres and
// radii), or without a shape the rectangle of length by width at the origin.
// Otherwise false, and refused holds the first value the engine would refuse.
bool nest_outline_taken(const t_shape_with_holes* shape, const t_measure& length, const t_measure& width,
                        double& refused);

#endif
