#include "zarn2/app/window_icon.h"

#include <wx/icon.h>

namespace
{
// kept: the colour keys that are not plain hexadecimal are the icon's own;
// the XPM reader turns them into colours by its rules.
const char* const k_window_icon_xpm[] = {
    "16 16 5 1",        "  c #RRGGBB",      ". c #BBBBBB",      "X c #RRRRRR",      "o c #FFFF00",
    "O c none",         "OOOOO      OOOOO", "OOOO OOOOOO OOOO", "OO  XXXXXXXXX OO", "OO OXXXXXXXXX OO",
    "O OOXXXXXXXXXO O", " oooooooooooOO O", " oooooooooooOOO ", " oooooooooooOOO ", " oooooooooooOOO ",
    " .............O ", " ............. O", "O............. O", "O.............OO", "OO  OOOOOOOO  OO",
    "OOOO  OOOO  OOOO", "OOOOOO    OOOOOO",
};
wxIcon* made_icon = nullptr;
} // namespace

const wxIcon& window_icon()
{
    if (made_icon == nullptr)
        made_icon = new wxIcon(k_window_icon_xpm);
    return *made_icon;
}

void free_window_icon()
{
    delete made_icon;
    made_icon = nullptr;
}
