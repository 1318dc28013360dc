#include "controller/result_merge.h"

#include "controller/phase_support.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"

namespace
{

// The placed parts, compared in order as the layouts' equality compares
// them, come from the same part rows.
bool same_part_rows(const t_nest_sheet& a, const t_nest_sheet& b)
{
    if (a.num_pieces != b.num_pieces)
        return false;
    for (int32_t i = 0; i < a.num_pieces; ++i)
    {
        if (a.pieces[i].index != b.pieces[i].index)
            return false;
    }
    return true;
}

} // namespace

bool merges_into(const t_nest_sheet& kept, const t_nest_sheet& added)
{
    return kept.index == added.index && same_part_rows(kept, added) &&
           kept.equals(added, k_equal_result_tolerance);
}

bool merges_into(const t_sheet_result& kept, const t_sheet_result& added)
{
    return kept.sheet.stock_index == added.sheet.stock_index && kept.equals(added, k_equal_result_tolerance);
}
