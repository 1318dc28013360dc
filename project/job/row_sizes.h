#ifndef ZARN_PROJECT_ROW_SIZES_H
#define ZARN_PROJECT_ROW_SIZES_H

namespace pugi
{
class xml_node;
}

struct t_measure;
struct t_shape_ref;

// The sizes of a part or stock row, after its shape was read: with a shape the
// main outline's box (decimal measures), and the size elements are not read;
// else, when a "height" element exists, the older form whose "width" held the
// length and "height" the width; else "length" and "width". A missing size is 0.
// False when a size element holds no valid measure: the row is not to be used.
bool read_row_sizes(pugi::xml_node row, const t_shape_ref& shape, t_measure& length, t_measure& width);

#endif
