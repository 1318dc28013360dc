#ifndef ZARN_PROJECT_TECHNICAL_PARAMETERS_H
#define ZARN_PROJECT_TECHNICAL_PARAMETERS_H

#include "nesting/nesting_parameters.h"
#include "project/settings/dxf_import_parameters.h"
#include "project/settings/parameters_1d.h"
#include "project/settings/parameters_2d.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

// price_per_what: 1 multiplies a result sheet's price by its quantity.
constexpr int32_t k_price_per_sheet = 0;
constexpr int32_t k_price_per_quantity = 1;

// The optimiser settings: one sub-record per cutting mode, the DXF import
// settings, how prices are counted and to which fraction typed measures are
// rounded (index 0 to 4 of "1/2" ... "1/32": denominator 2^(index + 1)). A
// plain value: owns nothing beyond its members. The controller owns the one
// instance; nothing writes it while a run is in progress.
struct t_technical_parameters
{
    t_parameters_1d linear;
    t_parameters_2d rectangular;
    TNestingParameters true_shape;
    int32_t price_per_what;
    int32_t round_to_fractional_index;
    t_dxf_import_parameters dxf;

    // Every sub-record at its defaults, price_per_what 0, sixteenths.
    t_technical_parameters();
    // Only price_per_what and round_to_fractional_index to their defaults.
    void reset_general();

    // The section's children below node: "price_per_what",
    // "round_to_fractional_index", then "rectangular", "linear", and
    // "true_shape" followed by "dxf", each when its mode flag is set. True.
    bool write_xml(pugi::xml_node node, bool linear_mode = true, bool rectangular_mode = true,
                   bool true_shape_mode = true) const;
    // Reads whatever the section holds, whatever flags wrote it. The linear
    // and rectangular sub-records come from their child element or, when it
    // is missing, from the section itself (the older flat layout); the nesting
    // and DXF records only when their element is present. True.
    bool read_xml(pugi::xml_node node);

    // Rounds every linear, then every rectangular measure up to the
    // denominator 2^(round_to_fractional_index + 1). True when a rectangular
    // measure was rounded.
    bool round_to_fraction();
};

#endif
