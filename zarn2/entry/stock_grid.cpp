#include "zarn2/entry/stock_grid.h"

t_stock_grid::t_stock_grid(wxWindow* parent) : wxGrid(parent, wxID_ANY), modified(0) {}

void t_stock_grid::clear_rows() {}

void t_stock_grid::load_list(const t_stock_list&) {}

void t_stock_grid::store_column_widths() {}
