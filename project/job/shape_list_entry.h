#ifndef ZARN_PROJECT_SHAPE_LIST_ENTRY_H
#define ZARN_PROJECT_SHAPE_LIST_ENTRY_H

#include <cstdint>

struct t_shape;

// One loose outline of the shape editor's list. Owns shape (one polygon with
// arcs or one circle; null after construction and after delete_shape). A
// hidden entry is skipped by the hit test and dropped from copies of the list.
// user_value belongs to the editor and is copied along.
struct t_shape_list_entry
{
    t_shape* shape;
    uint8_t hidden;
    int64_t user_value;

    // No shape, not hidden, value 0.
    t_shape_list_entry();
    // A new deep copy of the shape; hidden and the value copied.
    t_shape_list_entry(const t_shape_list_entry& other);
    t_shape_list_entry& operator=(const t_shape_list_entry&) = delete;
    ~t_shape_list_entry();

    // Deletes the outline; shape becomes null.
    void delete_shape();
};

#endif
