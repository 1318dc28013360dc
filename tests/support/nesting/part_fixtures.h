#ifndef ZARN_TESTS_SUPPORT_NESTING_PART_FIXTURES_H
#define ZARN_TESTS_SUPPORT_NESTING_PART_FIXTURES_H

#include "geometry/polygon.h"
#include "nesting/nest_part.h"

#include <memory>
#include <vector>

// Parts as the component's setters leave them, areas computed (tolerance 1e-6).

// The axis-parallel rectangle from (x0, y0) to (x1, y1), counter-clockwise, complete.
t_polygon rectangle(double x0, double y0, double x1, double y1);

std::unique_ptr<TNestPart> polygon_part(const t_polygon& outline, const std::vector<double>& angles,
                                        const std::vector<t_polygon>& hole_outlines = {});
std::unique_ptr<TNestPart> circle_part(double cx, double cy, double r, const std::vector<double>& angles,
                                       const std::vector<t_polygon>& hole_outlines = {});

#endif
