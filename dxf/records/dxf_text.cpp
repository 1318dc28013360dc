/*
 * Starts a text record empty and frees both of its strings.
 */
#include "dxf/records/dxf_text.h"

t_dxf_text::t_dxf_text()
    : layer(nullptr), text(nullptr), x(0.0), y(0.0), height(0.0), width(0.0), angle(0.0), colour(0)
{
}

t_dxf_text::~t_dxf_text()
{
    delete[] layer;
    delete[] text;
}
