#ifndef ZARN_ZARN2_ENTRY_SHAPE_PICTURES_H
#define ZARN_ZARN2_ENTRY_SHAPE_PICTURES_H

#include <wx/bitmap.h>
#include <wx/icon.h>

// The small pictures of the shape editor's buttons and of its dialogs,
// 16 x 16 pixels, drawn on the spot on a transparent ground. Main thread only.
enum class t_shape_picture
{
    open,      // a folder
    clear,     // an empty sheet struck through
    edit,      // a pencil
    remove,    // a red cross
    original,  // the four corners of the fitted view
    save,      // a disc
    print,     // a printer
    circle,    // a circle
    rectangle, // a rectangle
    polygon,   // a hexagon
    l_shape,   // an L
    j_shape,   // an L mirrored
    add_row,   // a plus
    insert_row // an arrow into a row
};

wxBitmap shape_picture(t_shape_picture which);
// The same picture as a window icon.
wxIcon shape_picture_icon(t_shape_picture which);

#endif
