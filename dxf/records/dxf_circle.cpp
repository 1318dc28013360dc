/*
 * Starts a circle record zeroed and frees its layer name.
 */
#include "dxf/records/dxf_circle.h"

t_dxf_circle::t_dxf_circle() : circle(), layer(nullptr), colour(0) {}

t_dxf_circle::~t_dxf_circle()
{
    delete[] layer;
}
