#ifndef ZARN_ZARN2_ENTRY_ENTRY_ICONS_H
#define ZARN_ZARN2_ENTRY_ENTRY_ICONS_H

#include <wx/bitmap.h>
#include <wx/icon.h>

// The small pictures of the entry dialogs, 16 x 16 pixels, drawn on the spot.
// Main thread only.

// The insert piece dialog's icon: a filled rectangle with a frame.
wxIcon entry_dialog_icon();
// The sort buttons' pictures: an arrow up (ascending) or down.
wxBitmap sort_arrow_bitmap(bool ascending);

#endif
