/*
 * Holds an optional shape through an owning pointer and keeps copying, comparison and XML in step
 * with that. Copying allocates a new shape, swap just exchanges the pointers, and assignment, the
 * destructor and read_xml all drop the held shape through release_shape. A null shape is an
 * ordinary state that every method accepts.
 */
#include "project/job/shape_ref.h"

#include "geometry/shape.h"
#include "project/job/shape_with_holes.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

#include <utility>

t_shape_ref::t_shape_ref() : shape(nullptr) {}

t_shape_ref::t_shape_ref(const t_shape_ref& other)
    : shape(other.shape != nullptr ? new t_shape_with_holes(*other.shape) : nullptr), filename(other.filename)
{
}

t_shape_ref& t_shape_ref::operator=(const t_shape_ref& other)
{
    // Without this check release_shape would delete the very shape that is to be copied.
    if (this == &other)
        return *this;
    release_shape();
    if (other.shape != nullptr)
        shape = new t_shape_with_holes(*other.shape);
    filename = other.filename;
    return *this;
}

t_shape_ref::~t_shape_ref()
{
    release_shape();
}

void t_shape_ref::release_shape()
{
    delete shape;
    shape = nullptr;
}

void t_shape_ref::swap(t_shape_ref& other)
{
    std::swap(shape, other.shape);
    std::swap(filename.text, other.filename.text);
}

bool t_shape_ref::equals(const t_shape_ref& other) const
{
    // Past this test both pointers can be dereferenced; one null against one shape is unequal.
    if (shape == nullptr || other.shape == nullptr)
        return shape == nullptr && other.shape == nullptr;
    return shape->equals(*other.shape);
}

bool t_shape_ref::differs(const t_shape_ref& other) const
{
    return !equals(other);
}

int32_t t_shape_ref::write_xml(pugi::xml_node node) const
{
    // Without a shape the file name is not written either, so it does not survive saving and
    // loading.
    if (shape == nullptr)
        return 1;
    append_string_child(node, "filename", filename);
    shape->write_xml(node.append_child("shape"));
    return 1;
}

namespace
{
// A main outline with neither polygon nor circle is no outline either.
bool has_outline(const t_shape_with_holes& shape)
{
    return shape.main_shape != nullptr &&
           (shape.main_shape->polygon != nullptr || shape.main_shape->circle != nullptr);
}
} // namespace

bool t_shape_ref::read_xml(pugi::xml_node node)
{
    // Cleared first, so that a name from an earlier read cannot stay when the row has no
    // "filename".
    filename.clear();
    read_string_keep(node, "filename", filename);
    release_shape();
    const pugi::xml_node shape_node = node.child("shape");
    if (!shape_node)
        return false;
    shape = new t_shape_with_holes();
    const bool read = shape->read_xml(shape_node);
    // The sizes, copies and classification of a part or stock item all start
    // from the main outline; a "shape" without one is read as no shape.
    if (!has_outline(*shape))
    {
        release_shape();
        return false;
    }
    return read;
}
