/*
 * Starts an arc record zeroed and frees its layer name.
 */
#include "dxf/records/dxf_arc.h"

t_dxf_arc::t_dxf_arc() : arc(), layer(nullptr), colour(0) {}

t_dxf_arc::~t_dxf_arc()
{
    delete[] layer;
}
