/*
 * Defaults to one unscaled, unturned copy at the origin; frees the block name.
 */
#include "dxf/records/dxf_insert.h"

t_dxf_insert::t_dxf_insert()
    : name(nullptr), x(0.0), y(0.0), scale_x(1.0), scale_y(1.0), rotation(0.0), mirrored(0), columns(1),
      rows(1), column_spacing(0.0), row_spacing(0.0)
{
}

t_dxf_insert::~t_dxf_insert()
{
    delete[] name;
}
