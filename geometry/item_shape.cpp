/*
 * Copies, compares, transforms and prints a hole outline together with the values attached to it.
 * The geometric work is passed on to shape, which is read as a polygon if it has one and otherwise
 * as a circle. The array type owns its items and prints them by index.
 */
#include "geometry/item_shape.h"

#include <cinttypes>

t_item_shape::t_item_shape() : AllowFillHole(0), _AllowFillHole(0), UserDefinedData(-1), trim(0.0), shape() {}

t_item_shape::t_item_shape(const t_item_shape& other)
    : AllowFillHole(other.AllowFillHole), _AllowFillHole(other._AllowFillHole),
      UserDefinedData(other.UserDefinedData), trim(other.trim), shape(other.shape)
{
}

t_item_shape& t_item_shape::operator=(const t_item_shape& other)
{
    // Keeps the outline from being assigned onto itself.
    if (this == &other)
        return *this;
    UserDefinedData = other.UserDefinedData;
    AllowFillHole = other.AllowFillHole;
    _AllowFillHole = other._AllowFillHole;
    shape = other.shape;
    trim = other.trim;
    return *this;
}

t_item_shape::~t_item_shape()
{
    AllowFillHole = 0;
    _AllowFillHole = 0;
    UserDefinedData = -1;
    trim = 0.0;
    shape.clear();
}

bool t_item_shape::equals(const t_item_shape& other, double tol) const
{
    const bool has_polygon = shape.polygon != nullptr;
    const bool other_has_polygon = other.shape.polygon != nullptr;
    // Past this test both sides have a polygon or neither has, so a polygon is never compared with
    // a circle.
    if (has_polygon != other_has_polygon || AllowFillHole != other.AllowFillHole)
        return false;
    if (has_polygon)
        return shape.polygon->equals(*other.shape.polygon, tol);
    // Items without any outline are unequal, even an item compared with itself.
    if (shape.circle == nullptr || other.shape.circle == nullptr)
        return false;
    return shape.circle->equals(*other.shape.circle, tol);
}

void t_item_shape::rotate(const t_point& about, double degrees)
{
    shape.rotate(about, degrees);
}

void t_item_shape::mirror_x()
{
    shape.mirror_x();
}

void t_item_shape::mirror_y()
{
    shape.mirror_y();
}

void t_item_shape::dump(FILE* out) const
{
    std::fprintf(out, "AllowFillHole=%d\n_AllowFillHole=%d\n,UserDefinedData=%" PRId64 "\ntrim=%lf\n",
                 AllowFillHole, _AllowFillHole, UserDefinedData, trim);
    std::fprintf(out, "SHAPE=\n");
    shape.dump(out);
}

t_item_shape_array::~t_item_shape_array()
{
    count = 0;
    // Deleting a null array does nothing, so an empty one needs no test.
    delete[] items;
    items = nullptr;
}

void t_item_shape_array::dump(FILE* out) const
{
    std::fprintf(out, "HOLE COUNT = %d\n", count);
    for (int32_t k = 0; k < count; ++k)
    {
        std::fprintf(out, "HOLE #%d\n", k);
        items[k].dump(out);
    }
}
