#ifndef ZARN_NESTING_NEST_STOCK_H
#define ZARN_NESTING_NEST_STOCK_H

#include "geometry/bounding_box.h"
#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/polygon.h"
#include "nesting/nest_circle.h"
#include "nesting/nest_polygon.h"
#include "nesting/nesting_parameters.h"
#include "nesting/raster/outline_kind.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>

// The engine's record of one physical sheet of stock: an outline (polygon or
// circle), holes that stand for defects, a priority and a trim margin, and once
// normalised the outline and holes in the engine's frame with the box at the
// origin. Owns every outline and array; copies are deep. Drawing units.
struct TNestStock
{
    uint8_t type; // t_outline_kind: 0 polygon, 1 circle, 0xFF not set
    t_polygon* initial_polygon;
    t_polygon* oriented_polygon;
    TNestPolygon* normalised_polygon; // counter-clockwise, box starting at (0, 0)
    TNestPolygon* offset_polygon;     // not set by the stock itself; dumped when present
    t_circle* initial_circle;
    t_circle* oriented_circle;
    TNestCircle* normalised_circle; // shrunk by TrimMargin, box starting at (0, 0)
    TNestCircle* offset_circle;     // not set by the stock itself; dumped when present
    int64_t UserDefinedData;        // the caller's value; -1 when not set
    t_item_shape* holes;            // [num_holes] as set by the caller
    t_item_shape* oriented_holes;   // [num_holes] after the starting-corner transform
    int32_t num_holes;
    t_item_shape* normalised_holes; // [num_holes] in the frame of the normalised outline
    int32_t index_grid;             // raster grid in the engine's grid table; -1 none
    int32_t priority;
    int32_t index;
    double TrimMargin; // margin along the edge of a circle stock
    double area;       // |area_without_holes| minus the holes' areas
    double area_without_holes;

    TNestStock();
    TNestStock(const TNestStock& other);
    TNestStock& operator=(const TNestStock& other);
    ~TNestStock();

    // Frees every outline and hole array; back to the new state.
    void Clear();

    // Turns the outline and holes into the engine's frame (starting corner and
    // direction of parameters), counter-clockwise for polygons, a circle shrunk
    // by TrimMargin (never below radius 0), and moves them so that the
    // normalised outline's box starts at (0, 0).
    void Normalise(const TNestingParameters& parameters);
    // Repairs the arcs, updates boxes and areas, and sets area and area_without_holes.
    void ComputeAreas(double tol);
    // Same kind, equal outline and holes within tol; priority, trim margin and
    // user data are not compared.
    bool Equals(const TNestStock& other, double tol) const;
    // A polygon stock that is an axis-parallel rectangle.
    bool IsRectangle(double tol) const;
    // Box of the initial outline (polygon if present, else circle); the empty box when none.
    t_bounding_box InitialBoundingBox() const;
    // The normalised outline's box max x (its length in the engine frame); 0
    // before Normalise or without an outline.
    double NormalisedLength() const;
    // Its box max y (its width in the engine frame, across the raster rows);
    // 0 likewise.
    double NormalisedWidth() const;

    // The contents of one stock "row" of a problem file. Always true.
    bool WriteXmlRow(pugi::xml_node row) const;
    void Dump(FILE* out) const;

  private:
    void CopyFrom(const TNestStock& other);
    void NormaliseHoles(const TNestingParameters& parameters, double tx, double ty);
};

#endif
