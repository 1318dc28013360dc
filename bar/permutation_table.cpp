/*
 * Builds the table of orders at compile time, growing it from each shorter length to the next.
 */
#include "bar/permutation_table.h"

namespace
{

constexpr TPermutationTable build_permutation_table()
{
    TPermutationTable table{};
    int32_t built = 1; // the empty order
    for (int32_t k = 1; k <= k_permutation_places; ++k)
    {
        TPermutationTable next{};
        int32_t rows = 0;
        // For k = 3 the orders 0 1 and 1 0 become 0 1 2, 1 0 2, then 0 2 1, 1 2 0, then 2 0 1, 2 1
        // 0.
        for (int32_t place = k - 1; place >= 0; --place)
            for (int32_t r = 0; r < built; ++r)
            {
                int32_t* row = next.rows[rows++];
                for (int32_t i = 0, from = 0; i < k; ++i)
                    row[i] = i == place ? k - 1 : table.rows[r][from++];
            }
        table = next;
        built = rows;
    }
    return table;
}

// Built while compiling, so no order of start-up can see it empty.
constexpr TPermutationTable k_built_table = build_permutation_table();

} // namespace

const TPermutationTable PermutationTable = k_built_table;

const int32_t PermutationCounts[k_permutation_places + 1] = {1, 1, 2, 6, 24, 120};
