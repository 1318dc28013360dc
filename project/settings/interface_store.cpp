/*
 * Moves the five import column orders to and from XML through one table of names and members, and
 * gives the grid columns and two of the orders their starting state.
 */
#include "project/settings/interface_store.h"

#include <pugixml.hpp>

namespace
{
constexpr int32_t k_parts_import_columns = 18;
constexpr int32_t k_stock_import_columns = 13;

struct t_order_element
{
    const char* name;
    t_import_order t_interface_store::*order;
};

// Both directions loop over this table, so a new order needs one row here to be written and read.
// The rows also fix the order of the elements in the file; reading goes by name and does not
// depend on it.
constexpr t_order_element k_orders[] = {
    {"import_parts_order", &t_interface_store::import_parts_order},
    {"import_stock_order", &t_interface_store::import_stock_order},
    {"import_edge_bands_order", &t_interface_store::import_edge_bands_order},
    {"import_extra_components_order", &t_interface_store::import_extra_components_order},
    {"import_sheets_bars_order", &t_interface_store::import_sheets_bars_order},
};
} // namespace

t_interface_store::t_interface_store() : layout(nullptr), first_start(1) {}

void t_interface_store::write_columns_xml(pugi::xml_node node) const
{
    for (const t_order_element& e : k_orders)
        (this->*e.order).write_xml(node.append_child(e.name));
}

void t_interface_store::read_columns_xml(pugi::xml_node node)
{
    for (const t_order_element& e : k_orders)
    {
        pugi::xml_node element = node.child(e.name);
        if (element)
            (this->*e.order).read_xml(element);
    }
}

// Replaces whatever the parts and stock orders held, so a call after read_columns_xml would
// discard the orders just read.
void init_grid_columns(t_interface_store& store)
{
    store.columns.set_program_positions();
    // No dialog fills the parts order yet; its entries start at 0 like the
    // stock order's, so that the file never holds undefined values.
    store.import_parts_order.assign(k_parts_import_columns, 0);
    store.import_stock_order.assign(k_stock_import_columns, 0);
}
