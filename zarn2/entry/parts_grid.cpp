#include "zarn2/entry/parts_grid.h"

t_parts_grid::t_parts_grid(wxWindow* parent) : wxGrid(parent, wxID_ANY), modified(0) {}

void t_parts_grid::clear_rows() {}

void t_parts_grid::load_list(const t_parts_list&) {}

void t_parts_grid::store_column_widths() {}
