#ifndef ZARN_DXF_RECORDS_SHAPE_GROUP_H
#define ZARN_DXF_RECORDS_SHAPE_GROUP_H

#include "geometry/list.h"

// The parts the DXF import built from one layer. Owns its name (new[]; null
// for a group made without one) and every TNestPart in parts. Made with new,
// destroyed with delete.
struct t_shape_group
{
    char* name;
    t_list parts; // of TNestPart
    // Where the getters of the import last read parts, so that reading them
    // by rising index takes constant steps. Parts are only ever appended,
    // which leaves it valid.
    mutable t_list_cursor read_cursor;

    // No name, no parts.
    t_shape_group();
    // A copy of name (null gives no name), no parts.
    explicit t_shape_group(const char* name);
    t_shape_group(const t_shape_group&) = delete;
    t_shape_group& operator=(const t_shape_group&) = delete;
    // Frees the name and deletes every part.
    ~t_shape_group();
};

#endif
