#ifndef ZARN_PROJECT_INTERFACE_STORE_H
#define ZARN_PROJECT_INTERFACE_STORE_H

#include "geometry/string_type.h"
#include "project/settings/grid_columns.h"
#include "project/settings/import_order.h"
#include "project/settings/interface_settings.h"
#include "project/settings/labels_print_settings.h"

#include <cstdint>

namespace pugi
{
class xml_node;
}

struct t_interface_layout;

// Everything about the user interface that survives a restart: the grids'
// column maps, the import dialogs' column orders, the interface settings,
// the window layout, the two adhesive-label settings, the program's version
// text and the first-start flag. Owns its import orders and member records;
// the layout is the shell's record, not owned (null until the shell sets it,
// and in batch mode). Not copyable. Main thread only.
struct t_interface_store
{
    t_grid_columns columns; // not stored in any file
    t_import_order import_parts_order;
    t_import_order import_stock_order;
    t_import_order import_edge_bands_order;
    t_import_order import_extra_components_order;
    t_import_order import_sheets_bars_order;
    t_interface_settings settings;
    t_interface_layout* layout;
    t_labels_print_settings demand_labels;
    t_labels_print_settings inventory_labels;
    t_string version; // set by the shell at start-up; not stored
    int32_t first_start;

    // Column maps hidden (the vertex table's 0 to 5), no import orders,
    // default settings, no layout, empty version, first_start 1.
    t_interface_store();
    t_interface_store(const t_interface_store&) = delete;
    t_interface_store& operator=(const t_interface_store&) = delete;

    // The five import orders, each an element of its own name.
    void write_columns_xml(pugi::xml_node node) const;
    // Reads each order whose element is present; the others keep theirs.
    void read_columns_xml(pugi::xml_node node);
};

// Sets the column maps of store to the positions of the program's grids and
// gives the parts import order 18 entries and the stock import order 13, all 0.
void init_grid_columns(t_interface_store& store);

#endif
