/*
 * Walks the measures of a job or of a finished sheet twice through the same visitor templates: the
 * first pass raises the scale until each value is whole, the second tests each value against the
 * limit at the final scale. The second walk is needed because a value met early may be whole at
 * the small scale of that moment and exceed the limit once a later value has raised it. The walk
 * ends at the first value that fails, which is left in offending.
 */
#include "controller/integer_scale.h"

#include "geometry/measure.h"
#include "project/job/parts_list.h"
#include "project/results/sheet_result.h"
#include "project/job/stock_list.h"
#include "project/settings/technical_parameters.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace
{

// Tolerance of the whole test of a scaled value.
constexpr double k_whole_tolerance = 1e-6;

// x is whole: within the tolerance of x rounded half away from zero.
bool is_whole(double x)
{
    // The tolerance is absolute and applies to the scaled value, not to the measure: 0.0000005 at
    // scale 1 counts as the whole number 0 and asks for no digit.
    return std::fabs(x - std::round(x)) <= k_whole_tolerance;
}

// Each walker below hands its values to visit in a fixed order and stops at
// the first for which visit returns false; it returns false then.

template <typename Visit> bool visit_all(std::initializer_list<const t_measure*> values, Visit& visit)
{
    // The list holds pointers because its elements cannot be references; the order of the list
    // decides which of several failing values is reported.
    for (const t_measure* value : values)
    {
        if (!visit(*value))
            return false;
    }
    return true;
}

template <typename Visit> bool visit_bands(const t_part_edge_bands& bands, Visit& visit)
{
    return visit_all({&bands.top_thick, &bands.left_thick, &bands.bottom_thick, &bands.right_thick}, visit);
}

template <typename Visit> bool visit_grinding(const t_grinding& grinding, Visit& visit)
{
    return visit_all({&grinding.top, &grinding.left, &grinding.bottom, &grinding.right}, visit);
}

template <typename Visit> bool visit_rectangular_parameters(const t_parameters_2d& p, Visit& visit)
{
    return visit_all({&p.cutter_thickness, &p.minimal_break_width, &p.minimal_break_length_2d,
                      &p.size_tolerance, &p.maximal_cut_length, &p.minimal_useful_size},
                     visit);
}

template <typename Visit>
bool visit_job_values(const t_parts_list& parts, const t_stock_list& stock,
                      const t_technical_parameters& parameters, int32_t mode, Visit& visit)
{
    const t_parameters_2d& p2 = parameters.rectangular;
    const t_parameters_1d& p1 = parameters.linear;
    for (int32_t i = 0; i < parts.count; ++i)
    {
        const t_part& part = parts.items[i];
        // A row that takes no part must not influence the scale, or an unused part with many
        // decimals would cost the others their range.
        if (!part.takes_part())
            continue;
        if (!visit_all({&part.length, &part.width}, visit))
            return false;
        if (mode == k_scale_mode_rectangular)
        {
            // Bands and grinding matter only when their flag makes them change the part's size;
            // otherwise their decimals are left out of the search.
            if (p2.subtract_band_thickness_from_part_size && !visit_bands(part.edge_band, visit))
                return false;
            if (p2.add_grinding_thickness_to_part_size && !visit_grinding(part.grinding, visit))
                return false;
        }
        else if (p1.add_grinding_thickness_to_part_size)
        {
            // The bar phase hands the engine the length with both end
            // grindings added, so they must be whole at the scale too.
            if (!visit_all({&part.grinding.left, &part.grinding.right}, visit))
                return false;
        }
    }
    for (int32_t i = 0; i < stock.count; ++i)
    {
        const t_stock_item& item = stock.items[i];
        if (!item.takes_part())
            continue;
        if (!visit_all({&item.length, &item.width, &item.trim.top, &item.trim.left, &item.trim.right,
                        &item.trim.bottom},
                       visit))
            return false;
    }
    if (mode == k_scale_mode_rectangular)
        return visit_rectangular_parameters(p2, visit);
    return visit_all(
        {&p1.cutter_thickness, &p1.waste_less_equal_to, &p1.waste_greater_equal_to, &p1.minimal_useful_size},
        visit);
}

template <typename Visit>
bool visit_sheet_values(const t_sheet_result& sheet, const t_technical_parameters& parameters, Visit& visit)
{
    const t_used_sheet& used = sheet.sheet;
    if (!visit_all(
            {&used.length, &used.width, &used.trim.top, &used.trim.left, &used.trim.bottom, &used.trim.right},
            visit))
        return false;
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
    {
        const t_placed_piece& piece = sheet.pieces[i];
        // The bands and grinding of a placed piece are visited whatever the flags say, unlike
        // those of a part in visit_insert_part_values.
        if (!visit_all({&piece.width, &piece.length}, visit) || !visit_bands(piece.edge_band, visit) ||
            !visit_grinding(piece.grinding, visit))
            return false;
    }
    return visit_rectangular_parameters(parameters.rectangular, visit);
}

template <typename Visit>
bool visit_insert_part_values(const t_part& part, const t_technical_parameters& parameters, Visit& visit)
{
    const t_parameters_2d& p2 = parameters.rectangular;
    if (!visit_all({&part.length, &part.width}, visit))
        return false;
    if (p2.subtract_band_thickness_from_part_size && !visit_bands(part.edge_band, visit))
        return false;
    if (p2.add_grinding_thickness_to_part_size && !visit_grinding(part.grinding, visit))
        return false;
    return true;
}

// The two passes of every search.
struct t_step_pass
{
    // References to the caller's variables: each value starts from the scale that the values
    // before it reached, and the caller sees the result without a copy back.
    double& scale;
    int32_t& digits;
    t_measure& offending;
    bool operator()(const t_measure& value) { return extend_integer_scale(value, scale, digits, offending); }
};

// Holds the scale by value, so it must be built after the step pass has finished; built earlier,
// it would test against a scale that is not final.
struct t_range_pass
{
    double scale;
    t_measure& offending;
    bool operator()(const t_measure& value) { return check_scaled_range(value, offending, scale); }
};

} // namespace

// Starting at scale 1, 2.125 goes through 21.25 and 212.5 to 2125, which leaves scale 1000 and
// digits 3. A following 0.5 is already whole at that scale (500) and changes nothing.
bool extend_integer_scale(const t_measure& value, double& scale, int32_t& digits, t_measure& offending)
{
    double x = value.to_double() * scale;
    if (is_whole(x))
        return true;
    for (;;)
    {
        // The scale is stored at once: a failure leaves the enlarged scale
        // behind for the caller to see how far the search went.
        scale *= 10.0;
        x *= 10.0;
        ++digits;
        // The growing scale bounds the loop: from 1, the ninth step reaches 1,000,000,000 and
        // fails, so 8 digits are the most a search can give. The limit is tested before wholeness,
        // so 30,000,000.5 is refused at 300,000,005 although that is whole.
        if (x > k_integer_scale_limit || scale > k_integer_scale_limit)
        {
            offending = value;
            return false;
        }
        if (is_whole(x))
            return true;
    }
}

bool check_scaled_range(const t_measure& value, t_measure& offending, double scale)
{
    // At scale 10 a value of 3,000,000 passes with 30,000,000; at scale 100 its 300,000,000 is
    // over the limit and it is refused.
    if (value.to_double() * scale > k_integer_scale_limit)
    {
        offending = value;
        return false;
    }
    return true;
}

bool compute_integer_scale(const t_parts_list& parts, const t_stock_list& stock,
                           const t_technical_parameters& parameters, int32_t mode, double& scale,
                           int32_t& digits, t_measure& offending)
{
    scale = 1.0;
    digits = 0;
    t_step_pass step{scale, digits, offending};
    if (!visit_job_values(parts, stock, parameters, mode, step))
        return false;
    t_range_pass range{scale, offending};
    return visit_job_values(parts, stock, parameters, mode, range);
}

bool compute_sheet_integer_scale(const t_sheet_result& sheet, const t_part& part,
                                 const t_technical_parameters& parameters, double& scale, int32_t& digits,
                                 t_measure& offending)
{
    scale = 1.0;
    digits = 0;
    t_step_pass step{scale, digits, offending};
    // One pass object serves both walks, so the part continues from the scale the sheet needed.
    if (!visit_sheet_values(sheet, parameters, step) || !visit_insert_part_values(part, parameters, step))
        return false;
    t_range_pass range{scale, offending};
    return visit_sheet_values(sheet, parameters, range) && visit_insert_part_values(part, parameters, range);
}

bool compute_sheet_integer_scale_alone(const t_sheet_result& sheet, const t_technical_parameters& parameters,
                                       double& scale, int32_t& digits, t_measure& offending)
{
    scale = 1.0;
    digits = 0;
    t_step_pass step{scale, digits, offending};
    if (!visit_sheet_values(sheet, parameters, step))
        return false;
    t_range_pass range{scale, offending};
    return visit_sheet_values(sheet, parameters, range);
}

bool extend_sheet_integer_scale(const t_sheet_result& sheet, const t_part& part,
                                const t_technical_parameters& parameters, double& scale, int32_t& digits,
                                t_measure& offending)
{
    // The scale and digits are not reset here: they must come in as an earlier search over this
    // sheet left them, because only the part is stepped.
    t_step_pass step{scale, digits, offending};
    if (!visit_insert_part_values(part, parameters, step))
        return false;
    t_range_pass range{scale, offending};
    // The sheet is tested again because digits added for the part also enlarge the sheet's own
    // values.
    return visit_sheet_values(sheet, parameters, range) && visit_insert_part_values(part, parameters, range);
}

int32_t saturate_to_int32(double v)
{
    // Tested first because every comparison with NaN is false, so it would otherwise reach the
    // cast.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int32_t to_engine_units(const t_measure& value, double scale)
{
    // Adding a half before floor rounds to the nearest unit, with halves going up: 2.5 gives 3 and
    // -2.5 gives -2, where std::round would give -3.
    return saturate_to_int32(std::floor(value.to_double() * scale + 0.5));
}
