/*
 * Starts a line record zeroed and frees its layer name.
 */
#include "dxf/records/dxf_line.h"

t_dxf_line::t_dxf_line() : x1(0.0), y1(0.0), x2(0.0), y2(0.0), layer(nullptr), colour(0) {}

t_dxf_line::~t_dxf_line()
{
    delete[] layer;
}
