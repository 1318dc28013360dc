#include "bench/zarn/best_known.h"

namespace
{

struct t_best_entry
{
    const char* name;
    double value;
    bool smaller_is_better;
};

// Densities in percent (strip packing), covered areas (gcut, guillotine with
// unlimited stages), sheet counts (bin packing; three-stage guillotine and no
// rotation for the rectangular ones), bar counts (optima of the
// one-dimensional instances).
const t_best_entry k_best[] = {
    {"albano", 89.82, false},         {"fu", 92.39, false},
    {"jakobs1", 89.25, false},        {"shirts", 90.92, false},
    {"swim", 79.83, false},           {"irr-hand1", 5, true},
    {"gcut1", 56460, false},          {"gcut4", 61698, false},
    {"Class_01.2bp_60_1", 23, true},  {"Class_07.2bp_100_1", 27, true},
    {"Falkenauer_u120_00", 48, true}, {"Falkenauer_t60_00", 20, true},
    {"Hard28_BPP14", 62, true},
};

} // namespace

t_best_known best_known_for(const std::string& instance_name, int32_t scale)
{
    t_best_known best;
    for (const t_best_entry& e : k_best)
        if (instance_name == e.name)
        {
            best.published = e.value;
            best.times = e.smaller_is_better ? scale : 1;
            best.value = best.times * e.value;
            best.smaller_is_better = e.smaller_is_better;
            best.known = true;
        }
    return best;
}
