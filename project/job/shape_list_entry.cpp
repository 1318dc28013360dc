/*
 * Creates, deep-copies and frees the one shape an entry owns, so that a copy and its source can
 * each be changed or destroyed independently.
 */
#include "project/job/shape_list_entry.h"

#include "geometry/shape.h"

t_shape_list_entry::t_shape_list_entry() : shape(nullptr), hidden(0), user_value(0) {}

t_shape_list_entry::t_shape_list_entry(const t_shape_list_entry& other)
    : shape(other.shape != nullptr ? new t_shape(*other.shape) : nullptr), hidden(other.hidden),
      user_value(other.user_value)
{
}

t_shape_list_entry::~t_shape_list_entry()
{
    delete_shape();
}

void t_shape_list_entry::delete_shape()
{
    delete shape;
    shape = nullptr;
}
