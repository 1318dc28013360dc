#include "controller/result_merge.h"

#include "controller/phase_support.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"

bool merges_into(const t_nest_sheet& kept, const t_nest_sheet& added)
{
    return kept.index == added.index && kept.equals(added, k_equal_result_tolerance);
}

bool merges_into(const t_sheet_result& kept, const t_sheet_result& added)
{
    return kept.sheet.stock_index == added.sheet.stock_index && kept.equals(added, k_equal_result_tolerance);
}
