#ifndef ZARN_ZARN2_APP_COMMAND_ICONS_H
#define ZARN_ZARN2_APP_COMMAND_ICONS_H

#include <wx/artprov.h>
#include <wx/bitmap.h>

// The pictures of the main window's buttons, menu items and tabs, at the size
// asked for (16 or 32 pixels square). Each kind is a picture of the desktop's
// icon theme, found through the art provider by what the command does; where
// the theme has no such picture at that size, a small shape is drawn on the
// spot on a transparent background instead. Buttons that share a picture ask
// for the same kind. Main thread only.
enum class t_command_icon
{
    start,
    project,
    settings,
    interface,
    about,
    updates,
    new_list,
    open_list,
    save_list,
    print,
    accept,
    undo_accept,
    save_picture,
    export_dxf,
    statistics,
    original_view,
    delete_item,
    properties,
    insert_piece,
    change_direction,
    data_tab,
    results_tab,
};

// The theme's picture of kind, else the drawn one.
wxBitmap command_icon(t_command_icon kind, int size);

// The art id under which the theme is asked for kind's picture.
wxArtID command_icon_art_id(t_command_icon kind);

// The shape drawn when the theme has no picture for kind.
wxBitmap drawn_command_icon(t_command_icon kind, int size);

#endif
