#ifndef ZARN_NESTING_NESTING_PARAMETERS_H
#define ZARN_NESTING_NESTING_PARAMETERS_H

#include <pugixml.hpp>

#include <cstdint>

// The nesting engine's parameter set; stored in the technical parameters as the
// element "true_shape". Lengths in drawing units, angles in degrees.
struct TNestingParameters
{
    int32_t optimization_level; // population size of the per-sheet search
    double precision;           // tolerance of every comparison of lengths, areas and angles
    double offset_parameter;    // angle tolerance of the offset's edge clean-up; not stored in the file
    double cutter_diameter;     // distance by which part outlines are grown
    int8_t rotation_center;     // 0 given point, 1 box centre, else area centroid
    double resolution;          // raster row height
    int8_t starting_corner;     // 0..3
    int8_t starting_direction;  // 0 or 1
    int8_t cutter_type;         // 1: cutter rounded up to whole raster rows
    int32_t random_seed;
    uint8_t allow_part_in_part; // stored only
    int32_t num_threads;        // stored only

    TNestingParameters();
    void SetDefaults();

    // The cutter distance as placement uses it: with cutter_type 1 rounded up
    // to whole multiples of resolution (an exact multiple within precision is
    // kept), else cutter_diameter itself.
    double RoundedCutterDistance() const;
    // Whether placement scans the rasters of the plain outlines (the cutter
    // distance then kept by what each placed part stamps) rather than those
    // of the outlines grown by the cutter.
    bool ScansPlainOutlines() const { return cutter_type != 0; }
    // The distance placement keeps between two pieces: the cutter diameter
    // with cutter_type 1 (each placed part stamps its outline grown by that,
    // rounded up to whole rows), twice it otherwise (every outline is grown by it).
    double PieceGap() const { return cutter_type == 1 ? cutter_diameter : 2.0 * cutter_diameter; }
    // The distance placement keeps between a part laid in a hole of another
    // and the hole's edge: the cutter diameter with either type (with type 0
    // only the part laid in it is grown, with type 1 the hole shrinks by it).
    double HoleEdgeGap() const { return cutter_diameter; }

    // Appends one child per field to element (the caller's "true_shape").
    // Always true. Numbers use a decimal point whatever the locale.
    bool WriteXml(pugi::xml_node element) const;
    // Reads the children of a "true_shape" element. A missing child gives the
    // field's default (a fresh record's value), never what the record held
    // before; a present but empty child reads 0, except the four single-digit
    // codes (rotation_center, starting_corner, starting_direction, cutter_type),
    // which then keep their value. offset_parameter is not stored and stays.
    // Always true.
    bool ReadXml(pugi::xml_node element);
};

#endif
