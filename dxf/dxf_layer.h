#ifndef ZARN_DXF_DXF_LAYER_H
#define ZARN_DXF_DXF_LAYER_H

#include <cstring>

// Whether two layer names of a DXF import are the same: byte for byte, case
// counting; two missing names are the same.
inline bool same_dxf_layer(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

#endif
