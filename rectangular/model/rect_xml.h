#ifndef ZARN_RECTANGULAR_RECT_XML_H
#define ZARN_RECTANGULAR_RECT_XML_H

#include <cstdint>

#include <pugixml.hpp>

// What the rectangular engine's XML forms add to geometry/xml_text.h, through
// which every value of them is written and read.

// Appends "length", "width", "top_x", "top_y", "bottom_x", "bottom_y" ("%d"):
// the XML form of a rectangle of a sheet layout.
void AppendRectChildren(pugi::xml_node parent, int32_t length, int32_t width, int32_t x1, int32_t y1,
                        int32_t x2, int32_t y2);

// The 64-bit id form of the rectangular records: its low 32 bits as a signed integer.
int32_t IdLow32(uint64_t id);

#endif
