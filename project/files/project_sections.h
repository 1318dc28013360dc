#ifndef ZARN_PROJECT_PROJECT_SECTIONS_H
#define ZARN_PROJECT_PROJECT_SECTIONS_H

#include <cstdint>

// The bytes of t_project_sections.
constexpr int k_section_parts_chosen = 0;
constexpr int k_section_stock_chosen = 1;
constexpr int k_section_parameters_chosen = 2;
constexpr int k_section_results_chosen = 3;
constexpr int k_section_parts_offered = 8;
constexpr int k_section_stock_offered = 9;
constexpr int k_section_parameters_offered = 10;
constexpr int k_section_results_offered = 11;
// Where the load command keeps the probe's products, rectangular-materials,
// extra-components and edge-bands flags; nothing reads them.
constexpr int k_section_products_found = 12;
constexpr int k_section_rectangular_materials_found = 13;
constexpr int k_section_extra_components_found = 14;
constexpr int k_section_edge_bands_found = 15;
constexpr int k_section_flag_count = 16;

// Which sections of a project file a project command offers and which the
// user chose, as sixteen flag bytes (0 or 1): chosen 0 to 3, spare 4 to 7,
// offered 8 to 11, further probe results 12 to 15. A plain value; lives for
// one command.
struct t_project_sections
{
    uint8_t flags[k_section_flag_count];

    // The defaults, as reset sets them.
    t_project_sections();
    // Chosen and offered bytes 1, every other byte 0.
    void reset();
};

// The options dialog's copy of the last record it was shown; reset at start.
extern t_project_sections g_project_sections;

#endif
