#ifndef ZARN_CONTROLLER_NEST_COORDINATES_H
#define ZARN_CONTROLLER_NEST_COORDINATES_H

struct t_measure;
struct t_shape_with_holes;

// Whether the nesting engine takes one outline as the true-shape phase gives
// it (nesting/input_limits.h): the number of its holes and of the vertices of
// its outline and of each hole (k_max_outline_holes, k_max_outline_vertices),
// and every coordinate (AllCoordinates) of the shape's outline and holes
// (vertices, arc centres, circle centres and radii), or without a shape of the
// rectangle of length by width at the origin. Otherwise false, and refused
// holds the first count or value the engine's setters would refuse.
bool nest_outline_taken(const t_shape_with_holes* shape, const t_measure& length, const t_measure& width,
                        double& refused);

#endif
