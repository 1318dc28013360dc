#ifndef ZARN_PROJECT_INTERFACE_LAYOUT_H
#define ZARN_PROJECT_INTERFACE_LAYOUT_H

#include "project/settings/column_widths.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

struct t_grid_columns;

// The main window's layout as it survives a restart (element
// "interface_layout"): panel sizes in pixels, which grid columns are shown
// (flags) and the column widths of every grid. A plain value. The shell makes
// one at start-up, applies init_interface_layout_defaults and reads the
// settings file over it. Main thread only.
struct t_interface_layout
{
    uint8_t two_panels;
    int32_t PartsPanelHeight;
    int32_t BasicDataWidth;
    int32_t products_panel_width;
    uint8_t show_parts_index_column;
    uint8_t show_parts_grain_column;
    uint8_t show_parts_edge_bands_column;
    uint8_t show_parts_grinding_column;
    uint8_t show_parts_customer_column;
    uint8_t show_parts_use_it_column;
    uint8_t show_parts_color_column;
    uint8_t show_parts_angles_columns;
    uint8_t show_parts_shape_column;
    uint8_t show_parts_mirror_column;
    uint8_t show_parts_size_columns;
    uint8_t show_stock_index_column;
    uint8_t show_stock_shape_column;
    uint8_t show_stock_size_columns;
    uint8_t show_stock_priority_column;
    uint8_t show_stock_price_column;
    uint8_t show_stock_trim_column;
    uint8_t show_stock_use_it_column;

    t_column_widths<23> PartsColsWidth;
    t_column_widths<16> StockColsWidth;
    // Three lists without a use or an XML element.
    t_column_widths<8> spare_widths_1;
    t_column_widths<8> spare_widths_2;
    t_column_widths<6> spare_widths_3;
    t_column_widths<5> products_cols_width;
    t_column_widths<23> products_PartsColsWidth;
    t_column_widths<23> DemandUtilizationColsWidth1D;
    t_column_widths<16> InventoryUtilizationColsWidth1D;
    t_column_widths<5> ReusedWasteColsWidth1D;
    t_column_widths<5> GarbageWasteColsWidth1D;
    t_column_widths<11> MaterialStatisticsColsWidth1D;
    t_column_widths<8> CutsColsWidth1D;
    t_column_widths<2> MiscelColsWidth1D;
    t_column_widths<8> GraphicColsWidth1D;
    t_column_widths<23> DemandUtilizationColsWidth2D;
    t_column_widths<16> InventoryUtilizationColsWidth2D;
    t_column_widths<5> ReusedWasteColsWidth2D;
    t_column_widths<5> GarbageWasteColsWidth2D;
    t_column_widths<12> MaterialStatisticsColsWidth2D;
    t_column_widths<8> CutsColsWidth2D;
    t_column_widths<2> MiscelColsWidth2D;
    t_column_widths<8> DiagramColsWidth2D;
    t_column_widths<4> edge_bands_stats_cols_width;
    t_column_widths<5> extra_components_stats_cols_width;
    t_column_widths<2> misc_extra_stats_cols_width;
    t_column_widths<19> ImportPartsColsWidth;
    t_column_widths<7> ManualPolygonColsWidth;

    int32_t OpenDemandFilterIndex; // file-dialog filter indices
    int32_t SaveDemandFilterIndex;
    int32_t OpenInventoryFilterIndex;

    // Panel sizes 400, 500, 300, filter indices 1, every width list empty,
    // the stock priority and price columns shown and every other flag 0;
    // init_interface_layout_defaults completes the defaults.
    t_interface_layout();

    // The mode flags select the sections of the bar, rectangular and
    // true-shape modes. Width lists are written as "w0", "w1" ... without
    // their count. Both return true.
    bool write_xml(pugi::xml_node node, bool linear, bool rectangular, bool true_shape) const;
    // Scalars and filter indices are read when present, else kept; a missing
    // show flag reads its own if-missing value; a width list reads at most
    // its current count of widths and never changes the count.
    bool read_xml(pugi::xml_node node);
};

// The default show flags and width lists of layout. The widths of the cuts
// table follow the sheets map of columns: its Cuts column gets 300 pixels.
void init_interface_layout_defaults(t_interface_layout& layout, const t_grid_columns& columns);

#endif
