/*
 * Conversion of engine values, sheet cost and count limits for the optimization phases, with no
 * state kept between calls.
 */
#include "controller/phase_support.h"

#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"

t_measure measure_from_engine(double value, double scale, bool as_fraction)
{
    t_measure m;
    m = value / scale;
    if (as_fraction)
        m.convert_decimal_to_fraction(scale);
    return m;
}

double sheet_solution_cost(const t_sheet_result& sheet, double price, int32_t price_per_what)
{
    const double covered = sheet.area_covered.to_double();
    if (price_per_what == k_price_per_quantity)
        return price * covered;
    const double area = sheet.sheet.length.to_double() * sheet.sheet.width.to_double();
    // A sheet read from a damaged file may have no size; no cost beats an
    // infinite one in the statistics.
    if (!(area > 0.0))
        return 0.0;
    // A 4 x 3 sheet priced 60 with 6 covered costs 60 x 6 / 4 / 3 = 30, half its price.
    return price * covered / sheet.sheet.length.to_double() / sheet.sheet.width.to_double();
}

bool counts_within_bound(int64_t part_quantity, int64_t stock_quantity, int64_t& refused)
{
    // The parts are tested first, so with both counts too large refused holds the part count. A
    // count of exactly k_max_job_pieces passes, and refused is left as it was when both pass.
    if (part_quantity > k_max_job_pieces)
    {
        refused = part_quantity;
        return false;
    }
    if (stock_quantity > k_max_job_pieces)
    {
        refused = stock_quantity;
        return false;
    }
    return true;
}

void refuse_count(t_run_outcome& outcome, int64_t count)
{
    outcome.code = k_outcome_out_of_range;
    outcome.values[0] = static_cast<double>(count);
}
