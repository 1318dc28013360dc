#ifndef ZARN_NESTING_NEST_PART_H
#define ZARN_NESTING_NEST_PART_H

#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/polygon.h"
#include "nesting/stop_byte.h"
#include "nesting/nest_circle.h"
#include "nesting/nest_polygon.h"
#include "nesting/nesting_parameters.h"
#include "nesting/raster/outline_kind.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One entry of a part's orientation table: a kept rotation, mirrored or not, and
// the raster grid the engine built for it.
struct TNestOrientation
{
    int32_t grid_index;              // grid in the engine's grid table; -1 none
    int32_t relative_rotation_index; // index into the part's kept rotations; -1 none
    uint8_t mirrored;

    TNestOrientation() : grid_index(-1), relative_rotation_index(-1), mirrored(0) {}
};

// Orientations of two identical parts placed as one pair.
struct TNestPairOrientation
{
    int32_t grid_index;
    int32_t relative_rotation_index1;
    int32_t relative_rotation_index2;
    uint8_t mirrored1;
    uint8_t mirrored2;
    int32_t offset_x; // of the second part relative to the first, in grid units
    int32_t offset_y;

    TNestPairOrientation()
        : grid_index(-1), relative_rotation_index1(-1), relative_rotation_index2(-1), mirrored1(0),
          mirrored2(0), offset_x(0), offset_y(0)
    {
    }
};

// The engine's record of one physical part: the outline and holes the caller
// set, the requested rotations, and once prepared the outline and holes of
// every kept rotation (normalised to a box at the origin and grown by the
// cutter) with the orientation tables. Owns every array and outline; copies are
// deep. Lengths in drawing units, angles in degrees.
struct TNestPart
{
    uint8_t type; // t_outline_kind: 0 polygon, 1 circle, 0xFF not set

    t_item_shape* holes;          // [num_holes] as set by the caller
    t_item_shape* oriented_holes; // [num_holes] after the starting-corner transform
    int32_t num_holes;
    // [num_holes] or null: the hole that holds each hole, -1 for one in the
    // outline alone (find_hole_parents). Set by the run's screening when some
    // hole lies inside another (an island, material again); null when every
    // hole lies in the outline alone.
    int32_t* hole_parents;
    // Per rotation slot (num_rotation_slots), each null or [num_holes].
    t_item_shape** normalised_holes; // in the frame of that rotation's normalised outline
    t_item_shape** offset_holes;     // in the frame of that rotation's offset outline

    t_polygon* initial_polygon;
    t_polygon* oriented_polygon;
    t_polygon* normalised_polygons; // [num_rotation_slots], box starting at (0, 0)
    TNestPolygon* offset_polygons;  // [num_rotation_slots], grown by the cutter
    t_circle* initial_circle;
    t_circle* oriented_circle;
    t_circle* normalised_circle; // one for all rotations
    TNestCircle* offset_circle;  // one for all rotations

    TNestOrientation* index_grid;     // [(allow_mirror + 1) * num_rotations]
    TNestPairOrientation* pair_table; // [num_positions_2x]

    uint8_t allow_mirror;
    int64_t UserDefinedData; // the caller's value; -1 when not set
    int32_t num_rotations;   // requested rotations before preparation, kept ones after
    int32_t num_positions_1x;
    int32_t num_positions_2x;
    int32_t index; // position in the engine's part table; -1 when new

    double* absolute_angles;   // [num_rotation_slots], angle of each kept rotation
    double* requested_angles;  // [num_requested_angles], in the order given
    double area;               // |area_without_holes| minus the holes' areas
    double area_without_holes; // signed outline area, positive counter-clockwise
    double rotation_step;      // 0 when an explicit list was given
    double perimeter;
    double rot_center_x; // centre of rotation: given, then the reference point
    double rot_center_y;

    // Allocated lengths of the arrays above whose size the counts alone do not
    // tell: preparation allocates per requested rotation and then keeps fewer.
    int32_t num_rotation_slots;
    int32_t num_requested_angles;
    int32_t num_index_grid;

    TNestPart();
    TNestPart(const TNestPart& other);
    TNestPart& operator=(const TNestPart& other);
    ~TNestPart();

    // Frees every array and outline; back to the new state except
    // num_positions_1x and num_positions_2x, which keep their values.
    void Clear();

    // Allocates n requested-angle entries (zeroed), replacing any earlier ones.
    void AllocateRequestedAngles(int32_t n);
    // Allocates n rotation slots: empty normalised and offset polygons, null
    // hole-array pointers and zero absolute angles, replacing earlier slots.
    void AllocateRotationSlots(int32_t n);
    // Allocates both hole arrays of slot k with num_holes empty holes (nothing
    // without holes); FreeSlotHoles frees them again.
    void AllocateSlotHoles(int32_t k);
    void FreeSlotHoles(int32_t k);

    // Repairs the arcs, updates boxes and areas, and sets area,
    // area_without_holes and perimeter.
    void ComputeAreas(double tol);
    // Keeps a copy of parents (num_holes entries) as hole_parents, or none
    // when parents is null, and counts area again with the islands as
    // material. The holes' areas must be up to date (ComputeAreas).
    void TakeHoleParents(const int32_t* parents);
    // With hole_parents set, the raster group of every hole (num_holes
    // entries): 0 for a hole in the outline, 1 + j for island j and for the
    // holes in it that are no island themselves. Each group is rasterised
    // the even-odd way apart from the others and the rasters are united
    // (TRasterGrid::RasterizeShape): grown by the cutter an island may reach
    // over the edge of its hole, which one even-odd raster of all the
    // outlines would read as free. Empty without hole_parents.
    void RasterGroups(std::vector<int32_t>& groups) const;
    // Same part within tol, with the same mirroring and (but for a circle
    // without holes) the same rotations; the rotation centres are compared
    // only when ignore_centre is 0.
    bool Equals(const TNestPart& other, int32_t ignore_centre, double tol) const;
    // Appends, bit for bit, every value Equals reads with this ignore_centre:
    // two parts with the same key compare alike with any part at any
    // tolerance. Kept in step with Equals.
    void AppendEqualsKey(std::string& key, int32_t ignore_centre) const;
    // Appends the values Equals requires to be exactly the same (kind, holes,
    // mirroring, rotation and vertex counts): parts with different buckets are
    // never equal.
    void AppendEqualsBucket(std::string& key) const;
    // Whether an earlier kept rotation has the same normalised outline (and holes).
    bool IsDuplicateRotation(int32_t r, double tol) const;
    bool HasDuplicateHoles(int32_t r, double tol) const;

    // Orientation indices (into index_grid) for the search's rotation strategies.
    int32_t FindLowestRotation(double tol) const;
    int32_t FindNarrowestRotation(double tol) const;
    // The next orientation after g whose angle is g's angle + step; -1 when none.
    int32_t FindRotationByStep(int32_t g, double step, double tol) const;
    // The first unmirrored orientation among the first count whose angle + 180
    // equals that of rotation; -1 when none.
    int32_t FindHalfTurn(int32_t rotation, int32_t count) const;
    // Whether the normalised (offset when offset != 0) outline of a rotation has
    // a box no larger than size[0] x size[1].
    bool FitsInBox(const double size[2], int32_t rotation, int32_t offset) const;

    // Preparation before a run, in the engine frame of the parameters' starting
    // corner and direction (see part_preparation.cpp): the oriented outline and
    // holes, then per requested rotation a normalised copy (box at the origin),
    // duplicates of earlier rotations dropped (num_rotations becomes the kept
    // count), and per kept rotation the outline grown by the cutter.
    // frame_mirrored: the engine frame is a mirror image, so angles are negated.
    // dump_folder: null, or the folder for the cutter offsetting's debug polygons.
    // stop: null, or the run's stop byte, read at every rotation; once set the
    // preparation returns at once and leaves the part for the run to release.
    void PreparePolygonRotations(const TNestingParameters& parameters, uint8_t frame_mirrored,
                                 const char* dump_folder, const TStopByte* stop = nullptr);
    void PrepareCircleRotations(const TNestingParameters& parameters, const TStopByte* stop = nullptr);
    // Takes over the prepared shapes of an equal polygon part prepared before it.
    void CopyPreparedShapes(const TNestPart& source);

    // index_grid for (allow_mirror + 1) * num_rotations orientations and, when
    // num_positions_2x is not 0, the pair table, all new records.
    void AllocateOrientationTables();

    // Every record is valid.
    bool IsValid() const { return true; }

    // The part as a row of a problem file below element. Always true.
    bool WriteXmlRow(pugi::xml_node element, int32_t quantity) const;
    void Dump(FILE* out) const;

  private:
    // The kept rotation whose normalised box is lowest (by_height) or narrowest;
    // a later one wins only when smaller by more than tol. 0 for circles.
    int32_t SmallestBoxRotation(bool by_height, double tol) const;
    void FreeRotationSlots();
    void CopyFrom(const TNestPart& other);
};

#endif
