#ifndef ZARN_TESTS_PROJECT_RECORD_FIXTURES_H
#define ZARN_TESTS_PROJECT_RECORD_FIXTURES_H

#include <pugixml.hpp>

#include <string>
#include <vector>

struct t_shape;
struct t_shape_with_holes;

// Outlines in drawing units, boxes computed.
// The axis-parallel rectangle from (x0, y0) of the given size, counter-clockwise.
t_shape* new_rectangle_outline(double x0, double y0, double length, double width);
t_shape* new_circle_outline(double cx, double cy, double r);
// A shape owning main and holes (an empty hole list when there are none).
t_shape_with_holes* new_shape_with_holes(t_shape* main, const std::vector<t_shape*>& holes = {});

// The first element of an XML text, kept alive by doc.
pugi::xml_node parse_element(pugi::xml_document& doc, const std::string& text);
// The "filename" and "shape" elements of a row whose main outline is the
// length x width rectangle at the origin.
std::string rectangle_shape_xml(double length, double width);

#endif
