/*
 * Builds the default window layout and converts it to and from XML child elements. The constructor
 * sets the scalars, init_interface_layout_defaults then sets the show flags and the count and
 * widths of each list, and read_xml lays stored values over that. The order matters because the
 * count a list holds when it is read limits how many widths it takes. One table drives both the
 * default flags and the reading of flags, while write_xml names each flag itself because some
 * depend on the mode. Reading takes no mode and simply looks up every element by name.
 */
#include "project/settings/interface_layout.h"

#include "geometry/xml_text.h"
#include "project/settings/grid_columns.h"

#include <pugixml.hpp>

namespace
{
// Starting panel sizes, applied by the constructor; init_interface_layout_defaults leaves them
// alone, so they last until read_xml finds a stored size.
constexpr int32_t k_parts_panel_height = 400;
constexpr int32_t k_basic_data_width = 500;
constexpr int32_t k_products_panel_width = 300;
constexpr int32_t k_filter_index = 1;
// Width of entry 0 in every list filled by set_standard_widths; the data columns start at entry 1.
constexpr int32_t k_row_label_width = 30;
constexpr int32_t k_column_width = 65;
constexpr int32_t k_cuts_column_width = 300;
constexpr int32_t k_misc_width = 200;

// One row ties an element name to a flag through a pointer to member, so a loop can set or read
// any flag without naming it. A new show flag needs a row here and also its own line in write_xml,
// which does not use the table.
struct t_flag_element
{
    const char* name;
    uint8_t t_interface_layout::*flag;
    // The two values serve different moments and may differ: default_value applies before any file
    // is read, if_missing when a file is read that lacks the element. For show_stock_index_column
    // they are 1 and 0, so the column is shown at first but hidden after reading a file without
    // that element.
    uint8_t default_value;
    uint8_t if_missing;
};

using L = t_interface_layout;
// Every show flag with its default and the value a file without it gives.
constexpr t_flag_element k_show_flags[] = {
    {"show_parts_index_column", &L::show_parts_index_column, 1, 1},
    {"show_parts_grain_column", &L::show_parts_grain_column, 0, 0},
    {"show_parts_edge_bands_column", &L::show_parts_edge_bands_column, 0, 0},
    {"show_parts_grinding_column", &L::show_parts_grinding_column, 0, 0},
    {"show_parts_customer_column", &L::show_parts_customer_column, 1, 1},
    {"show_parts_use_it_column", &L::show_parts_use_it_column, 0, 1},
    {"show_parts_color_column", &L::show_parts_color_column, 1, 1},
    {"show_parts_angles_columns", &L::show_parts_angles_columns, 0, 1},
    {"show_parts_shape_column", &L::show_parts_shape_column, 1, 1},
    {"show_parts_mirror_column", &L::show_parts_mirror_column, 0, 0},
    {"show_parts_size_columns", &L::show_parts_size_columns, 1, 1},
    {"show_stock_index_column", &L::show_stock_index_column, 1, 0},
    {"show_stock_shape_column", &L::show_stock_shape_column, 1, 1},
    {"show_stock_size_columns", &L::show_stock_size_columns, 1, 1},
    {"show_stock_priority_column", &L::show_stock_priority_column, 0, 1},
    {"show_stock_price_column", &L::show_stock_price_column, 1, 1},
    {"show_stock_trim_column", &L::show_stock_trim_column, 0, 0},
    {"show_stock_use_it_column", &L::show_stock_use_it_column, 0, 1},
};

// N is deduced from the list, so the capacity handed on always matches the array. The element is
// appended even for an empty list. append_child does not look for an existing element of that
// name, so writing twice into one node would leave duplicates, of which read_list finds the first.
template <int32_t N> void write_list(pugi::xml_node node, const char* name, const t_column_widths<N>& list)
{
    write_column_widths(node.append_child(name), list.widths, list.count, N);
}

// The lists that appear only when they hold widths.
template <int32_t N>
void write_list_if_used(pugi::xml_node node, const char* name, const t_column_widths<N>& list)
{
    // An empty list leaves no element at all; read_list then finds nothing and leaves its list
    // untouched.
    if (list.count != 0)
        write_list(node, name, list);
}

// The count goes in as it stands and N as the capacity, so the list must have its count set before
// this call.
template <int32_t N> void read_list(pugi::xml_node node, const char* name, t_column_widths<N>& list)
{
    // child gives an empty handle when the element is missing, which tests false, so the list
    // keeps the widths it has.
    pugi::xml_node element = node.child(name);
    if (element)
        read_column_widths(element, list.widths, list.count, N);
}

// count widths: the row labels, then columns of the standard width.
template <int32_t N> void set_standard_widths(t_column_widths<N>& list, int32_t count)
{
    // count must lie between 1 and N: entry 0 is written unconditionally and nothing here checks
    // the upper end. A count of 12 gives one width of 30 and eleven of 65, 745 pixels in total.
    list.count = count;
    list.widths[0] = k_row_label_width;
    for (int32_t k = 1; k < count; ++k)
        list.widths[k] = k_column_width;
}

} // namespace

// The flag values here are only a starting state: init_interface_layout_defaults overwrites every
// show flag from the table, for example turning show_stock_priority_column from 1 to 0. The width
// lists are not initialised here, so their first state comes from t_column_widths itself.
t_interface_layout::t_interface_layout()
    : two_panels(0), PartsPanelHeight(k_parts_panel_height), BasicDataWidth(k_basic_data_width),
      products_panel_width(k_products_panel_width), show_parts_index_column(0), show_parts_grain_column(0),
      show_parts_edge_bands_column(0), show_parts_grinding_column(0), show_parts_customer_column(0),
      show_parts_use_it_column(0), show_parts_color_column(0), show_parts_angles_columns(0),
      show_parts_shape_column(0), show_parts_mirror_column(0), show_parts_size_columns(0),
      show_stock_index_column(0), show_stock_shape_column(0), show_stock_size_columns(0),
      show_stock_priority_column(1), show_stock_price_column(1), show_stock_trim_column(0),
      show_stock_use_it_column(0), OpenDemandFilterIndex(k_filter_index),
      SaveDemandFilterIndex(k_filter_index), OpenInventoryFilterIndex(k_filter_index)
{
}

// The sheets map must already hold its final positions when this runs, since the cuts width is
// placed by it once and does not follow later changes. Panel sizes, two_panels and the filter
// indices are not touched, so on a layout already in use they survive the call.
void init_interface_layout_defaults(t_interface_layout& layout, const t_grid_columns& columns)
{
    // Covers exactly the flags in the table; two_panels is not among them.
    for (const t_flag_element& e : k_show_flags)
        layout.*e.flag = e.default_value;

    // Every list starts empty; the grids of the program get their widths.
    set_standard_widths(layout.PartsColsWidth, 12);
    set_standard_widths(layout.StockColsWidth, 10);
    // Setting the count to 0 is enough to empty a list; the old widths stay in the array but lie
    // beyond the count.
    layout.spare_widths_1.count = 0;
    layout.spare_widths_2.count = 0;
    layout.spare_widths_3.count = 0;
    layout.products_cols_width.count = 0;
    layout.products_PartsColsWidth.count = 0;
    layout.DemandUtilizationColsWidth1D.count = 0;
    layout.InventoryUtilizationColsWidth1D.count = 0;
    layout.ReusedWasteColsWidth1D.count = 0;
    layout.GarbageWasteColsWidth1D.count = 0;
    layout.MaterialStatisticsColsWidth1D.count = 0;
    layout.CutsColsWidth1D.count = 0;
    layout.MiscelColsWidth1D.count = 0;
    layout.GraphicColsWidth1D.count = 0;
    set_standard_widths(layout.DemandUtilizationColsWidth2D, 11);
    set_standard_widths(layout.InventoryUtilizationColsWidth2D, 9);
    // Here the count equals the capacity of 5, so this list and the next cannot take a further
    // column without a larger array in the header.
    set_standard_widths(layout.ReusedWasteColsWidth2D, 5);
    set_standard_widths(layout.GarbageWasteColsWidth2D, 5);
    set_standard_widths(layout.MaterialStatisticsColsWidth2D, 9);
    set_standard_widths(layout.CutsColsWidth2D, 7);
    // The cuts table shows the list of cuts in one wide column.
    const int32_t cuts = columns.sheets[0].Cuts;
    // The position is -1 when the grid does not show the column, and it must also fall inside the
    // 7 widths just set. Position 6 would widen the last entry, while 7 is skipped although the
    // array has room for 8. The check comes after the list is filled, because filling would reset
    // the entry to 65.
    if (cuts >= 0 && cuts < layout.CutsColsWidth2D.count)
        layout.CutsColsWidth2D.widths[cuts] = k_cuts_column_width;
    // Filled by hand because this list has no narrow row label entry: both widths are 200.
    layout.MiscelColsWidth2D.count = 2;
    layout.MiscelColsWidth2D.widths[0] = k_misc_width;
    layout.MiscelColsWidth2D.widths[1] = k_misc_width;
    set_standard_widths(layout.DiagramColsWidth2D, 6);
    layout.edge_bands_stats_cols_width.count = 0;
    layout.extra_components_stats_cols_width.count = 0;
    layout.misc_extra_stats_cols_width.count = 0;
    layout.ImportPartsColsWidth.count = 0;
    set_standard_widths(layout.ManualPolygonColsWidth, 7);
}

// The three mode flags are tested independently, so several sections can be written into one node,
// or none. Node should not already hold these elements, as everything is appended.
bool t_interface_layout::write_xml(pugi::xml_node node, bool linear, bool rectangular, bool true_shape) const
{
    append_int_child(node, "two_panels", two_panels);
    append_int_child(node, "show_parts_index_column", show_parts_index_column);
    append_int_child(node, "show_parts_use_it_column", show_parts_use_it_column);
    append_int_child(node, "show_parts_size_columns", show_parts_size_columns);
    // Flags of a mode that is not selected are left out, and read_xml then gives them their
    // if_missing value rather than the one held at saving.
    if (true_shape)
    {
        append_int_child(node, "show_parts_shape_column", show_parts_shape_column);
        append_int_child(node, "show_parts_mirror_column", show_parts_mirror_column);
    }
    append_int_child(node, "show_parts_customer_column", show_parts_customer_column);
    append_int_child(node, "show_parts_color_column", show_parts_color_column);
    if (linear)
        append_int_child(node, "show_parts_angles_columns", show_parts_angles_columns);
    if (rectangular)
    {
        append_int_child(node, "show_parts_edge_bands_column", show_parts_edge_bands_column);
        append_int_child(node, "show_parts_grinding_column", show_parts_grinding_column);
        append_int_child(node, "show_parts_grain_column", show_parts_grain_column);
    }
    append_int_child(node, "show_stock_index_column", show_stock_index_column);
    append_int_child(node, "show_stock_use_it_column", show_stock_use_it_column);
    append_int_child(node, "show_stock_size_columns", show_stock_size_columns);
    if (true_shape)
        append_int_child(node, "show_stock_shape_column", show_stock_shape_column);
    append_int_child(node, "show_stock_priority_column", show_stock_priority_column);
    append_int_child(node, "show_stock_price_column", show_stock_price_column);
    append_int_child(node, "show_stock_trim_column", show_stock_trim_column);
    append_int_child(node, "PartsPanelHeight", PartsPanelHeight);
    append_int_child(node, "BasicDataWidth", BasicDataWidth);
    append_int_child(node, "products_panel_width", products_panel_width);

    // The grids' own lists are written even when empty, the statistics lists
    // of the rectangular mode and the extra lists only when they hold widths.
    write_list(node, "PartsColsWidth", PartsColsWidth);
    write_list(node, "StockColsWidth", StockColsWidth);
    // ImportPartsColsWidth is written only in this section although its name carries no mode.
    if (linear)
    {
        write_list(node, "DemandUtilizationColsWidth1D", DemandUtilizationColsWidth1D);
        write_list(node, "InventoryUtilizationColsWidth1D", InventoryUtilizationColsWidth1D);
        write_list(node, "ReusedWasteColsWidth1D", ReusedWasteColsWidth1D);
        write_list(node, "GarbageWasteColsWidth1D", GarbageWasteColsWidth1D);
        write_list(node, "MaterialStatisticsColsWidth1D", MaterialStatisticsColsWidth1D);
        write_list(node, "CutsColsWidth1D", CutsColsWidth1D);
        write_list(node, "MiscelColsWidth1D", MiscelColsWidth1D);
        write_list(node, "GraphicColsWidth1D", GraphicColsWidth1D);
        write_list(node, "ImportPartsColsWidth", ImportPartsColsWidth);
    }
    if (rectangular)
    {
        write_list_if_used(node, "DemandUtilizationColsWidth2D", DemandUtilizationColsWidth2D);
        write_list_if_used(node, "InventoryUtilizationColsWidth2D", InventoryUtilizationColsWidth2D);
        write_list_if_used(node, "ReusedWasteColsWidth2D", ReusedWasteColsWidth2D);
        write_list_if_used(node, "GarbageWasteColsWidth2D", GarbageWasteColsWidth2D);
        write_list_if_used(node, "MaterialStatisticsColsWidth2D", MaterialStatisticsColsWidth2D);
        write_list_if_used(node, "CutsColsWidth2D", CutsColsWidth2D);
        write_list_if_used(node, "MiscelColsWidth2D", MiscelColsWidth2D);
        write_list_if_used(node, "DiagramColsWidth2D", DiagramColsWidth2D);
    }
    write_list_if_used(node, "edge_bands_stats_cols_width", edge_bands_stats_cols_width);
    write_list_if_used(node, "extra_components_stats_cols_width", extra_components_stats_cols_width);
    write_list_if_used(node, "misc_extra_stats_cols_width", misc_extra_stats_cols_width);
    write_list_if_used(node, "products_cols_width", products_cols_width);
    write_list_if_used(node, "products_PartsColsWidth", products_PartsColsWidth);
    // Written even when empty, unlike the lists just before it.
    if (true_shape)
        write_list(node, "ManualPolygonColsWidth", ManualPolygonColsWidth);

    append_int_child(node, "OpenDemandFilterIndex", OpenDemandFilterIndex);
    append_int_child(node, "SaveDemandFilterIndex", SaveDemandFilterIndex);
    append_int_child(node, "OpenInventoryFilterIndex", OpenInventoryFilterIndex);
    return true;
}

bool t_interface_layout::read_xml(pugi::xml_node node)
{
    pugi::xml_node two = node.child("two_panels");
    // Any positive number becomes 1, zero and negative numbers become 0: 7 reads as 1 and -1 as 0.
    // Without the element the current value stays, unlike the show flags below.
    if (two)
        two_panels = text_to_int(two.child_value()) > 0 ? 1 : 0;
    // Every show flag is overwritten, whether or not its element exists. A file written without
    // the linear section has no show_parts_angles_columns, so that flag becomes 1 whatever it held
    // before.
    for (const t_flag_element& e : k_show_flags)
        this->*e.flag = read_flag_or(node, e.name, e.if_missing);
    read_int_keep(node, "PartsPanelHeight", PartsPanelHeight);
    read_int_keep(node, "BasicDataWidth", BasicDataWidth);
    read_int_keep(node, "products_panel_width", products_panel_width);

    // The lists of all modes are tried, since a missing element does nothing. Lookup is by name,
    // so the order here need not match write_xml.
    read_list(node, "PartsColsWidth", PartsColsWidth);
    read_list(node, "StockColsWidth", StockColsWidth);
    read_list(node, "DemandUtilizationColsWidth1D", DemandUtilizationColsWidth1D);
    read_list(node, "InventoryUtilizationColsWidth1D", InventoryUtilizationColsWidth1D);
    read_list(node, "ReusedWasteColsWidth1D", ReusedWasteColsWidth1D);
    read_list(node, "GarbageWasteColsWidth1D", GarbageWasteColsWidth1D);
    read_list(node, "MaterialStatisticsColsWidth1D", MaterialStatisticsColsWidth1D);
    read_list(node, "CutsColsWidth1D", CutsColsWidth1D);
    read_list(node, "MiscelColsWidth1D", MiscelColsWidth1D);
    read_list(node, "GraphicColsWidth1D", GraphicColsWidth1D);
    read_list(node, "ImportPartsColsWidth", ImportPartsColsWidth);
    read_list(node, "DemandUtilizationColsWidth2D", DemandUtilizationColsWidth2D);
    read_list(node, "InventoryUtilizationColsWidth2D", InventoryUtilizationColsWidth2D);
    read_list(node, "ReusedWasteColsWidth2D", ReusedWasteColsWidth2D);
    read_list(node, "GarbageWasteColsWidth2D", GarbageWasteColsWidth2D);
    read_list(node, "MaterialStatisticsColsWidth2D", MaterialStatisticsColsWidth2D);
    read_list(node, "CutsColsWidth2D", CutsColsWidth2D);
    read_list(node, "MiscelColsWidth2D", MiscelColsWidth2D);
    read_list(node, "DiagramColsWidth2D", DiagramColsWidth2D);
    read_list(node, "edge_bands_stats_cols_width", edge_bands_stats_cols_width);
    read_list(node, "extra_components_stats_cols_width", extra_components_stats_cols_width);
    read_list(node, "misc_extra_stats_cols_width", misc_extra_stats_cols_width);
    read_list(node, "products_cols_width", products_cols_width);
    read_list(node, "products_PartsColsWidth", products_PartsColsWidth);
    read_list(node, "ManualPolygonColsWidth", ManualPolygonColsWidth);

    read_int_keep(node, "OpenDemandFilterIndex", OpenDemandFilterIndex);
    read_int_keep(node, "SaveDemandFilterIndex", SaveDemandFilterIndex);
    read_int_keep(node, "OpenInventoryFilterIndex", OpenInventoryFilterIndex);
    // A missing element is not a failure, so the result does not tell whether anything was found
    // in node.
    return true;
}
