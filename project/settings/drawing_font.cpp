/*
 * Manages a font record whose face is a heap copy that belongs to the record alone. Constructors
 * call copy_text directly, while assignment, reset and read_xml go through set_face, which also
 * frees the old copy. A null face is replaced by the default before copy_text sees it, because
 * strlen needs a real string.
 */
#include "project/settings/drawing_font.h"

#include "geometry/xml_text.h"

#include <pugixml.hpp>

#include <cstring>

namespace
{
constexpr const char* k_default_face = "Times New Roman";
constexpr int32_t k_default_size = 12;
constexpr int32_t k_size_if_missing = 10;

char* copy_text(const char* text)
{
    const size_t length = std::strlen(text);
    // The extra char is for the terminating zero, which memcpy takes along: "Arial" has length 5
    // and needs 6.
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}
} // namespace

t_drawing_font::t_drawing_font() : face(copy_text(k_default_face)), size(k_default_size), italic(0), bold(0)
{
}

t_drawing_font::t_drawing_font(const char* face_text, int32_t point_size, bool is_italic, bool is_bold)
    : face(copy_text(face_text ? face_text : k_default_face)), size(point_size), italic(is_italic ? 1 : 0),
      bold(is_bold ? 1 : 0)
{
}

t_drawing_font::t_drawing_font(const t_drawing_font& other)
    : face(copy_text(other.face)), size(other.size), italic(other.italic), bold(other.bold)
{
}

t_drawing_font& t_drawing_font::operator=(const t_drawing_font& other)
{
    // This only saves an allocation; set_face copies before it frees, so self-assignment would
    // also work without it.
    if (this == &other)
        return *this;
    set_face(other.face);
    size = other.size;
    italic = other.italic;
    bold = other.bold;
    return *this;
}

t_drawing_font::~t_drawing_font()
{
    delete[] face;
    face = nullptr;
}

void t_drawing_font::reset()
{
    set_face(k_default_face);
    size = k_default_size;
    italic = 0;
    bold = 0;
}

void t_drawing_font::set_face(const char* text)
{
    // Copying before freeing lets text point into the current face, and if new throws, the record
    // keeps its old face.
    char* fresh = copy_text(text ? text : k_default_face);
    delete[] face;
    face = fresh;
}

bool t_drawing_font::write_xml(pugi::xml_node node) const
{
    append_text_child(node, "name", face);
    append_int_child(node, "size", size);
    append_int_child(node, "bold", bold);
    append_int_child(node, "italic", italic);
    return true;
}

bool t_drawing_font::read_xml(pugi::xml_node node)
{
    pugi::xml_node name = node.child("name");
    // pugixml gives an empty string for an element without text, so a "name" that is present but
    // empty sets an empty face, not the default.
    if (name)
        set_face(name.child_value());
    size = read_int_or(node, "size", k_size_if_missing);
    bold = read_flag_or(node, "bold", 0);
    italic = read_flag_or(node, "italic", 0);
    return true;
}
