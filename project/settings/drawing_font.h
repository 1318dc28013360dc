#ifndef ZARN_PROJECT_DRAWING_FONT_H
#define ZARN_PROJECT_DRAWING_FONT_H

#include <cstdint>

namespace pugi
{
class xml_node;
}

// A font as the settings and drawings keep it, free of any GUI type: the
// drawing model turns it into a GUI font. Owns face (new[], UTF-8, never null
// while the record lives; the destructor frees it and sets it to null).
// Copies are deep.
struct t_drawing_font
{
    char* face;
    int32_t size; // points
    uint8_t italic;
    uint8_t bold;

    // "Times New Roman", 12 points, neither italic nor bold.
    t_drawing_font();
    // A copy of face, or "Times New Roman" when face is null.
    t_drawing_font(const char* face, int32_t size, bool italic, bool bold);
    t_drawing_font(const t_drawing_font& other);
    t_drawing_font& operator=(const t_drawing_font& other);
    ~t_drawing_font();

    // Frees the face and restores the default font.
    void reset();
    // Replaces the face by a copy of text (null gives the default face).
    void set_face(const char* text);

    // Children "name", "size", "bold", "italic". The reader replaces the face
    // only when "name" is present; a missing "size" reads 10, missing flags
    // read 0. Both return true.
    bool write_xml(pugi::xml_node node) const;
    bool read_xml(pugi::xml_node node);
};

#endif
