#ifndef ZARN_ZARN2_DIALOGS_STATISTICS_COLUMNS_H
#define ZARN_ZARN2_DIALOGS_STATISTICS_COLUMNS_H

// The tables of the statistics window: their pages, their column counts and
// the positions of their columns. The window layout's width lists hold one
// more entry than a table has columns (entry 0 is the row-label width).

// Notebook pages, in order.
constexpr int k_statistics_parts_page = 0;
constexpr int k_statistics_sheets_page = 1;
constexpr int k_statistics_cuts_page = 2;
constexpr int k_statistics_reused_waste_page = 3;
constexpr int k_statistics_disposed_scrap_page = 4;
constexpr int k_statistics_materials_page = 5;
constexpr int k_statistics_other_page = 6;
constexpr int k_statistics_page_count = 7;

// Utilized parts.
constexpr int k_parts_table_columns = 10;
constexpr int k_parts_shape = 0;
constexpr int k_parts_length = 1;
constexpr int k_parts_width = 2;
constexpr int k_parts_quantity = 3;
constexpr int k_parts_material = 4;
constexpr int k_parts_rotation = 5;
constexpr int k_parts_mirroring = 6;
constexpr int k_parts_label = 7;
constexpr int k_parts_customer = 8;
constexpr int k_parts_color = 9;

// Utilized sheets.
constexpr int k_sheets_table_columns = 8;
constexpr int k_sheets_shape = 0;
constexpr int k_sheets_length = 1;
constexpr int k_sheets_width = 2;
constexpr int k_sheets_quantity = 3;
constexpr int k_sheets_material = 4;
constexpr int k_sheets_label = 5;
constexpr int k_sheets_price = 6;
constexpr int k_sheets_priority = 7;

// Cuts, one row per rectangular result sheet.
constexpr int k_cuts_table_columns = 6;
constexpr int k_cuts_length = 0;
constexpr int k_cuts_width = 1;
constexpr int k_cuts_quantity = 2;
constexpr int k_cuts_material = 3;
constexpr int k_cuts_label = 4;
constexpr int k_cuts_cuts = 5;

// Reused waste and disposed scrap.
constexpr int k_waste_table_columns = 4;
constexpr int k_waste_length = 0;
constexpr int k_waste_width = 1;
constexpr int k_waste_quantity = 2;
constexpr int k_waste_material = 3;

// Statistics for each type of material.
constexpr int k_materials_table_columns = 8;
constexpr int k_materials_material = 0;
constexpr int k_materials_used_area = 1;
constexpr int k_materials_reused_waste = 2;
constexpr int k_materials_disposed_scrap = 3;
constexpr int k_materials_sheets_area = 4;
constexpr int k_materials_cut_length = 5;
constexpr int k_materials_price = 6;
constexpr int k_materials_part_count = 7;

// Other statistics: one value column, eight named rows.
constexpr int k_other_table_columns = 1;
constexpr int k_other_table_rows = 8;
constexpr int k_other_used_area = 0;
constexpr int k_other_all_reused_waste = 1;
constexpr int k_other_all_discarded_scrap = 2;
constexpr int k_other_sheets_area = 3;
constexpr int k_other_cut_length = 4;
constexpr int k_other_price = 5;
constexpr int k_other_part_count = 6;
constexpr int k_other_running_time = 7;

#endif
