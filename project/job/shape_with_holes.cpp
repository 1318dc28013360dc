/*
 * Manages a main outline and a list of holes, both held by owning pointers that may be null.
 * Copying builds every outline anew; clear frees them all and is the common first step of
 * assignment, the destructor and read_xml. hole_count hides the difference between a null and an
 * empty list, and the loops over holes run only once null is ruled out. The two readers differ:
 * read_xml replaces the contents, while read_text adds its holes to those already there.
 */
#include "project/job/shape_with_holes.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/shape.h"

#include <pugixml.hpp>

#include <cstdio>

namespace
{
const double k_shape_tolerance = 1e-6;

// The cast is unchecked, so nothing but t_shape objects may be put into a hole list.
t_shape* shape_of(const t_list_node* node)
{
    return static_cast<t_shape*>(t_list::item_of(node));
}

// The shapes are deleted before the list because the walk needs its nodes. The caller's own
// pointer still holds the old address afterwards, so clear sets it to null.
void delete_holes(t_list* holes)
{
    if (holes == nullptr)
        return;
    for (t_list_node* node = holes->head; node != nullptr; node = node->next)
        delete shape_of(node);
    delete holes;
}

t_list* copy_holes(const t_list& holes)
{
    t_list* copy = new t_list();
    for (const t_list_node* node = holes.head; node != nullptr; node = node->next)
        copy->append(new t_shape(*shape_of(node)));
    return copy;
}
} // namespace

t_shape_with_holes::t_shape_with_holes() : main_shape(new t_shape()), holes(new t_list()) {}

// A copy of a shape read without main outline has none either, rather than
// reading through a null pointer.
t_shape_with_holes::t_shape_with_holes(const t_shape_with_holes& other)
    : main_shape(other.main_shape != nullptr ? new t_shape(*other.main_shape) : nullptr),
      holes(other.holes != nullptr ? copy_holes(*other.holes) : nullptr)
{
}

t_shape_with_holes& t_shape_with_holes::operator=(const t_shape_with_holes& other)
{
    // Assigning an object to itself must stop here, since clear would destroy the source before it
    // is copied.
    if (this == &other)
        return *this;
    clear();
    if (other.main_shape != nullptr)
        main_shape = new t_shape(*other.main_shape);
    // A null list in other becomes an empty one here, whereas the copy constructor keeps it null;
    // both count as 0 holes.
    holes = other.holes != nullptr ? copy_holes(*other.holes) : new t_list();
    return *this;
}

t_shape_with_holes::~t_shape_with_holes()
{
    clear();
}

// Setting both pointers to null makes a repeated call harmless, for example when the destructor
// runs after a clear. The object stays usable: hole_count then gives 0 and equals treats it as
// having no main outline.
void t_shape_with_holes::clear()
{
    delete main_shape;
    main_shape = nullptr;
    delete_holes(holes);
    holes = nullptr;
}

int32_t t_shape_with_holes::hole_count() const
{
    return holes != nullptr ? holes->count : 0;
}

bool t_shape_with_holes::has_holes() const
{
    return hole_count() > 0;
}

bool t_shape_with_holes::equals(const t_shape_with_holes& other) const
{
    if (main_shape == nullptr || other.main_shape == nullptr)
        return main_shape == nullptr && other.main_shape == nullptr;
    if (!main_shape->equals(*other.main_shape, k_shape_tolerance))
        return false;
    if (hole_count() != other.hole_count())
        return false;
    // Needed before the lists are touched: with a count of 0 either side may have a null list.
    // Beyond this line the counts are equal and above 0, so both lists exist.
    if (hole_count() == 0)
        return true;
    // Holes compare by position, not as a set.
    const t_list_node* mine = holes->head;
    const t_list_node* theirs = other.holes->head;
    // Two shapes with the same holes A and B, stored as A, B in one and B, A in the other, are
    // therefore unequal unless A and B match within the tolerance.
    for (; mine != nullptr && theirs != nullptr; mine = mine->next, theirs = theirs->next)
    {
        if (!shape_of(mine)->equals(*shape_of(theirs), k_shape_tolerance))
            return false;
    }
    return true;
}

bool t_shape_with_holes::is_plain_rectangle(double tolerance) const
{
    // An outline that carries a circle is refused even if it has a polygon as well.
    if (main_shape == nullptr || main_shape->polygon == nullptr || main_shape->circle != nullptr)
        return false;
    if (has_holes())
        return false;
    return main_shape->polygon->is_axis_aligned_rectangle(tolerance);
}

void t_shape_with_holes::update_bounding_boxes()
{
    if (main_shape != nullptr)
        main_shape->update_bounding_box();
    if (holes == nullptr)
        return;
    for (t_list_node* node = holes->head; node != nullptr; node = node->next)
        shape_of(node)->update_bounding_box();
}

void t_shape_with_holes::update_arcs(double tolerance)
{
    if (main_shape != nullptr && main_shape->polygon != nullptr)
        main_shape->polygon->update_arcs_from_vertices(tolerance);
    if (holes == nullptr)
        return;
    for (t_list_node* node = holes->head; node != nullptr; node = node->next)
    {
        t_shape* hole = shape_of(node);
        // A hole without a polygon, such as a circle, has no vertices to derive arcs from and is
        // passed over.
        if (hole->polygon != nullptr)
            hole->polygon->update_arcs_from_vertices(tolerance);
    }
}

int32_t t_shape_with_holes::write_xml(pugi::xml_node node) const
{
    if (main_shape != nullptr)
        main_shape->write_xml(node.append_child("main_shape"));
    // An empty list is not written, so after loading it comes back as a null list, which means the
    // same.
    if (!has_holes())
        return 1;
    pugi::xml_node holes_node = node.append_child("holes");
    for (const t_list_node* hole = holes->head; hole != nullptr; hole = hole->next)
        shape_of(hole)->write_xml(holes_node.append_child("hole"));
    return 1;
}

// A missing "main_shape" is not a failure: the result can be true with main_shape still null, so
// the caller has to test for it, as t_shape_ref does.
bool t_shape_with_holes::read_xml(pugi::xml_node node)
{
    clear();
    const pugi::xml_node main_node = node.child("main_shape");
    if (main_node)
    {
        main_shape = new t_shape();
        if (main_shape->read_xml(main_node) == 0)
            return false;
    }
    const pugi::xml_node holes_node = node.child("holes");
    if (!holes_node)
        return true;
    holes = new t_list();
    for (pugi::xml_node hole_node = holes_node.child("hole"); hole_node;
         hole_node = hole_node.next_sibling("hole"))
    {
        t_shape* hole = new t_shape();
        if (hole->read_xml(hole_node) == 0)
        {
            // This hole is not in the list yet, so nothing else would free it; the holes read
            // before it belong to the list and go with clear.
            delete hole;
            return false;
        }
        holes->append(hole);
    }
    return true;
}

void t_shape_with_holes::write_text(FILE* out) const
{
    const t_c_numeric_scope c_numbers;
    if (main_shape != nullptr)
        main_shape->dump_geometry(out);
    std::fprintf(out, "%d\n", hole_count());
    if (holes == nullptr)
        return;
    for (const t_list_node* node = holes->head; node != nullptr; node = node->next)
        shape_of(node)->dump_geometry(out);
}

// Nothing is cleared first: an object with 2 holes that reads a text with 3 ends up with 5. A
// count of 0 or less adds no hole and still gives true.
bool t_shape_with_holes::read_text(FILE* in)
{
    const t_c_numeric_scope c_numbers;
    if (main_shape == nullptr)
        main_shape = new t_shape();
    if (main_shape->read_text(in) == 0)
        return false;
    int count = 0;
    if (std::fscanf(in, "%d", &count) != 1)
        return false;
    if (holes == nullptr)
        holes = new t_list();
    // The count comes from the file: stop at the first hole that is not
    // there instead of trusting it.
    for (int i = 0; i < count; ++i)
    {
        t_shape* hole = new t_shape();
        if (hole->read_text(in) == 0)
        {
            delete hole;
            return false;
        }
        holes->append(hole);
    }
    return true;
}
