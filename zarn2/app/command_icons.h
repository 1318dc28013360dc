#ifndef ZARN_ZARN2_APP_COMMAND_ICONS_H
#define ZARN_ZARN2_APP_COMMAND_ICONS_H

#include <wx/bitmap.h>

// The pictures of the main window's buttons, menu items and tabs, drawn on
// the spot at the size asked for (16 or 32 pixels square) on a transparent
// background. Buttons that share a picture ask for the same kind. Main
// thread only.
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

wxBitmap command_icon(t_command_icon kind, int size);

#endif
