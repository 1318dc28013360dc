/*
 * Sets the section flags to their defaults, for a new record through the constructor and for a
 * used one through reset.
 */
#include "project/files/project_sections.h"

#include <initializer_list>

t_project_sections g_project_sections;

t_project_sections::t_project_sections()
{
    reset();
}

void t_project_sections::reset()
{
    for (int i = 0; i < k_section_flag_count; ++i)
        flags[i] = 0;
    // Runs after the zeroing loop, which would otherwise wipe these ones.
    for (int i : {k_section_parts_chosen, k_section_stock_chosen, k_section_parameters_chosen,
                  k_section_results_chosen, k_section_parts_offered, k_section_stock_offered,
                  k_section_parameters_offered, k_section_results_offered})
        flags[i] = 1;
}
