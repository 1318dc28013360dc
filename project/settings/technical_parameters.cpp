/*
 * Gathers the settings of the cutting modes into one section and hands each sub-record its own
 * node to write or read. Writing depends on the mode flags, while reading takes whatever it finds
 * and accepts the older layout without sub-elements. Apart from XML, it rounds the linear and
 * rectangular measures up to the chosen fraction, in place.
 */
#include "project/settings/technical_parameters.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/xml_text.h"

#include <pugixml.hpp>

namespace
{
// An index, not a denominator: 2^(3 + 1) = 16.
constexpr int32_t k_round_to_sixteenths = 3;

// The section's own child, or the section itself in the older flat layout.
pugi::xml_node sub_record(pugi::xml_node section, const char* name)
{
    // In the flat layout both callers get the same section node, so each sub-record picks its own
    // names from the shared children.
    pugi::xml_node child = section.child(name);
    return child ? child : section;
}

// Rounds each measure up to 1/n; true when any was rounded.
bool round_all(t_measure* const* measures, int count, int64_t n)
{
    bool rounded = false;
    // The call stands to the left of ||, so it runs for each measure; the other way round, the
    // first rounded measure would stop the rest from being rounded.
    for (int i = 0; i < count; ++i)
        rounded = measures[i]->round_up_to_denominator(n) || rounded;
    return rounded;
}
} // namespace

t_technical_parameters::t_technical_parameters()
    : price_per_what(k_price_per_sheet), round_to_fractional_index(k_round_to_sixteenths)
{
    linear.reset();
    rectangular.reset();
    true_shape.SetDefaults();
    dxf.reset();
}

void t_technical_parameters::reset_general()
{
    price_per_what = k_price_per_sheet;
    round_to_fractional_index = k_round_to_sixteenths;
}

bool t_technical_parameters::write_xml(pugi::xml_node node, bool linear_mode, bool rectangular_mode,
                                       bool true_shape_mode) const
{
    // Lives until the function returns, so it also spans the numbers written by the sub-records.
    t_c_numeric_scope c_numbers;
    append_int_child(node, "price_per_what", price_per_what);
    append_int_child(node, "round_to_fractional_index", round_to_fractional_index);
    if (rectangular_mode)
        rectangular.write_xml(node.append_child("rectangular"));
    if (linear_mode)
        linear.write_xml(node.append_child("linear"));
    if (true_shape_mode)
    {
        true_shape.WriteXml(node.append_child("true_shape"));
        dxf.write_xml(node.append_child("dxf"));
    }
    return true;
}

bool t_technical_parameters::read_xml(pugi::xml_node node)
{
    t_c_numeric_scope c_numbers;
    price_per_what = read_int_or(node, "price_per_what", k_price_per_sheet);
    round_to_fractional_index = read_int_or(node, "round_to_fractional_index", k_round_to_sixteenths);
    rectangular.read_xml(sub_record(node, "rectangular"));
    linear.read_xml(sub_record(node, "linear"));
    // Without its element the nesting record keeps its present values, as does the DXF record
    // below; neither is reset first.
    pugi::xml_node nesting = node.child("true_shape");
    if (nesting)
        true_shape.ReadXml(nesting);
    pugi::xml_node dxf_node = node.child("dxf");
    if (dxf_node)
        dxf.read_xml(dxf_node);
    return true;
}

// Works on a copy of the index, so an index out of range is clamped for the calculation but stays
// stored as it was.
bool t_technical_parameters::round_to_fraction()
{
    // An index outside the dialog's choices would shift past the integer's
    // width; it rounds to the nearest choice.
    int32_t index = round_to_fractional_index;
    if (index < 0)
        index = 0;
    if (index > 4)
        index = 4;
    // Index 3 gives 1 << 4 = 16, so 12.17 goes up to 12 3/16; an index of -2 counts as 0 and gives
    // halves, and 9 counts as 4 and gives 1/32.
    const int64_t n = int64_t(1) << (index + 1);
    t_measure* const linear_measures[] = {&linear.cutter_thickness, &linear.minimal_useful_size,
                                          &linear.waste_less_equal_to, &linear.waste_greater_equal_to};
    t_measure* const rectangular_measures[] = {
        &rectangular.cutter_thickness,        &rectangular.minimal_break_width,
        &rectangular.minimal_break_length_2d, &rectangular.size_tolerance,
        &rectangular.maximal_cut_length,      &rectangular.minimal_useful_size,
        &rectangular.edge_band_tollerance};
    // The linear result is dropped: the caller learns only about rectangular measures. The counts
    // 4 and 7 must match the arrays above.
    round_all(linear_measures, 4, n);
    return round_all(rectangular_measures, 7, n);
}
