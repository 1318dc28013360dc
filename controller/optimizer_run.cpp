#include "controller/optimizer.h"

#include "controller/integer_scale.h"
#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

namespace
{

// clock() ticks per second as the phase times count them.
constexpr double k_clock_ticks_per_second = 1000000.0;

// The whole part of value is not an integer within tolerance. kept: the
// whole part is cut toward zero, so 1.9999999 counts as a decimal while
// 2.0000001 does not.
bool has_decimals(const t_measure& value, double tolerance)
{
    return std::fabs(value.whole - static_cast<double>(saturate_to_int32(value.whole))) > tolerance;
}

// Adds copies pieces to the count of the part at row; nothing for a row
// outside the list.
void count_placed(std::vector<int64_t>& placed, int32_t row, int32_t copies)
{
    if (row >= 0 && static_cast<size_t>(row) < placed.size())
        placed[static_cast<size_t>(row)] += copies;
}

// Some used part has fewer pieces on the results than its quantity. Every
// result record stands for quantity sheets or bars and names the row of each
// piece it holds.
bool some_piece_left_over(const t_parts_list& parts, const t_list& sheets, const t_list& bars,
                          const t_list& nests)
{
    std::vector<int64_t> placed(static_cast<size_t>(parts.count), 0);
    for (const t_list_node* node = sheets.head; node != nullptr; node = node->next)
    {
        const t_sheet_result& sheet = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
            count_placed(placed, sheet.pieces[i].row_index, sheet.quantity);
    }
    for (const t_list_node* node = bars.head; node != nullptr; node = node->next)
    {
        const t_bar_result& bar = *static_cast<const t_bar_result*>(node->item);
        for (int32_t i = 0; i < bar.num_pieces; ++i)
            count_placed(placed, bar.pieces[i].row_index, bar.quantity);
    }
    for (const t_list_node* node = nests.head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
            count_placed(placed, sheet.pieces[i].index, sheet.quantity);
    }
    for (int32_t i = 0; i < parts.count; ++i)
    {
        const t_part& part = parts.items[i];
        if (part.takes_part() && placed[static_cast<size_t>(i)] < part.quantity)
            return true;
    }
    return false;
}

} // namespace

t_run_outcome t_optimizer::run(t_progress_function progress_function)
{
    running = true;
    stop_requested = 0;
    // A new run ends any chance to undo an accepted result.
    drop_undo_copies();
    clear_results();
    seconds_rectangular = 0.0;
    seconds_bar = 0.0;
    seconds_true_shape = 0.0;

    const double decimal_value = find_first_decimal_value();
    const t_measure fractional_value = find_first_fractional_value();

    t_run_outcome result;
    if (first_fractional_item != k_item_none && first_decimal_item != k_item_none)
    {
        result.code = k_outcome_mixed_numbers;
        result.items[0] = first_decimal_item;
        result.items[1] = first_fractional_item;
        result.values[0] = fractional_value;
        result.reals[0] = decimal_value;
    }
    else
    {
        // The engines and the lists allocate as they go; memory the machine
        // cannot give ends the run with no results and a code of its own,
        // never an abort of the thread that runs it.
        try
        {
            result = run_phases(progress_function);
        }
        catch (...)
        {
            clear_results();
            result = t_run_outcome();
            result.code = k_outcome_no_memory;
        }
    }

    // A stop ends the material loop at once and the later phases do not run,
    // so only a material the run reached has had its pieces counted: those of
    // every other are left over as much, and told as such. A code already
    // set says more and stays.
    if (stop_requested != 0 && result.code == k_outcome_done &&
        some_piece_left_over(*parts, *results_2d, *results_1d, *results_nest))
        result.code = k_outcome_not_placed;

    stop_requested = 1;
    outcome = result;
    // Last: whoever sees the run ended may read the outcome and the results.
    running = false;
    return result;
}

t_run_outcome t_optimizer::run_phases(t_progress_function progress_function)
{
    t_run_outcome rectangular;
    t_run_outcome bar;
    t_run_outcome true_shape;

    std::clock_t start = std::clock();
    rectangular = run_rectangular_phase(progress_function);
    seconds_rectangular = static_cast<double>(std::clock() - start) / k_clock_ticks_per_second;

    if (!stop_requested)
    {
        start = std::clock();
        bar = run_bar_phase(progress_function);
        seconds_bar = static_cast<double>(std::clock() - start) / k_clock_ticks_per_second;
    }
    if (!stop_requested)
    {
        start = std::clock();
        true_shape = run_true_shape_phase(progress_function);
        seconds_true_shape = static_cast<double>(std::clock() - start) / k_clock_ticks_per_second;
    }
    t_run_outcome result = combine_phase_outcomes(rectangular, bar, true_shape);
    // The parts an engine could not take are named whichever phase's code
    // the run reports, in the order of the phases.
    result.left_out_count = 0;
    result.left_out_more = 0;
    add_parts_left_out(result, rectangular);
    add_parts_left_out(result, bar);
    add_parts_left_out(result, true_shape);
    return result;
}

double t_optimizer::find_first_decimal_value()
{
    first_decimal_item = k_item_none;
    const t_parameters_2d& p2 = parameters->rectangular;
    const t_parameters_1d& p1 = parameters->linear;
    const double tolerance = p2.precision;

    for (int32_t i = 0; i < parts->count; ++i)
    {
        const t_part& part = parts->items[i];
        const t_measure* values[] = {&part.length,        &part.width,          &part.grinding.top,
                                     &part.grinding.left, &part.grinding.right, &part.grinding.bottom};
        for (const t_measure* value : values)
        {
            if (has_decimals(*value, tolerance))
            {
                first_decimal_item = i;
                return value->whole;
            }
        }
    }
    for (int32_t i = 0; i < stock->count; ++i)
    {
        const t_stock_item& item = stock->items[i];
        const t_measure* values[] = {&item.length,    &item.width,      &item.trim.top,
                                     &item.trim.left, &item.trim.right, &item.trim.bottom};
        for (const t_measure* value : values)
        {
            if (has_decimals(*value, tolerance))
            {
                first_decimal_item = parts->count + i;
                return value->whole;
            }
        }
    }

    struct t_parameter_value
    {
        int32_t item;
        const t_measure* value;
        double tolerance;
    };
    const t_parameter_value parameter_values[] = {
        {k_item_2d_cutter_thickness, &p2.cutter_thickness, tolerance},
        {k_item_2d_maximal_cut_length, &p2.maximal_cut_length, tolerance},
        {k_item_2d_minimal_break_width, &p2.minimal_break_width, tolerance},
        {k_item_2d_minimal_useful_size, &p2.minimal_useful_size, tolerance},
        {k_item_2d_size_tolerance, &p2.size_tolerance, tolerance},
        {k_item_2d_edge_band_tolerance, &p2.edge_band_tollerance, tolerance},
        {k_item_1d_cutter_thickness, &p1.cutter_thickness, p1.precision},
        {k_item_1d_minimal_useful_size, &p1.minimal_useful_size, p1.precision},
        {k_item_1d_waste_less_equal_to, &p1.waste_less_equal_to, p1.precision},
        {k_item_1d_waste_greater_equal_to, &p1.waste_greater_equal_to, p1.precision},
    };
    for (const t_parameter_value& p : parameter_values)
    {
        if (has_decimals(*p.value, p.tolerance))
        {
            first_decimal_item = p.item;
            return p.value->whole;
        }
    }
    return 0.0;
}

t_measure t_optimizer::find_first_fractional_value()
{
    first_fractional_item = k_item_none;
    const t_parameters_2d& p2 = parameters->rectangular;
    const t_parameters_1d& p1 = parameters->linear;

    for (int32_t i = 0; i < parts->count; ++i)
    {
        const t_part& part = parts->items[i];
        const t_measure* values[] = {&part.length,        &part.width,           &part.grinding.top,
                                     &part.grinding.left, &part.grinding.bottom, &part.grinding.right};
        for (const t_measure* value : values)
        {
            if (value->numerator != 0)
            {
                first_fractional_item = i;
                return *value;
            }
        }
    }
    for (int32_t i = 0; i < stock->count; ++i)
    {
        const t_stock_item& item = stock->items[i];
        const t_measure* values[] = {&item.length,    &item.width,       &item.trim.top,
                                     &item.trim.left, &item.trim.bottom, &item.trim.right};
        for (const t_measure* value : values)
        {
            if (value->numerator != 0)
            {
                first_fractional_item = parts->count + i;
                return *value;
            }
        }
    }

    struct t_parameter_value
    {
        int32_t item;
        const t_measure* value;
    };
    const t_parameter_value parameter_values[] = {
        {k_item_2d_cutter_thickness, &p2.cutter_thickness},
        {k_item_2d_maximal_cut_length, &p2.maximal_cut_length},
        {k_item_2d_minimal_break_width, &p2.minimal_break_width},
        {k_item_2d_minimal_useful_size, &p2.minimal_useful_size},
        {k_item_2d_size_tolerance, &p2.size_tolerance},
        {k_item_2d_edge_band_tolerance, &p2.edge_band_tollerance},
        {k_item_1d_cutter_thickness, &p1.cutter_thickness},
        {k_item_1d_minimal_useful_size, &p1.minimal_useful_size},
        {k_item_1d_waste_less_equal_to, &p1.waste_less_equal_to},
        {k_item_1d_waste_greater_equal_to, &p1.waste_greater_equal_to},
    };
    for (const t_parameter_value& p : parameter_values)
    {
        if (p.value->numerator != 0)
        {
            first_fractional_item = p.item;
            return *p.value;
        }
    }
    return t_measure();
}
