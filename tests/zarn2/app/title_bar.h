#ifndef ZARN_TESTS_ZARN2_APP_TITLE_BAR_H
#define ZARN_TESTS_ZARN2_APP_TITLE_BAR_H

#include <wx/settings.h>
#include <wx/toplevel.h>

// The width a window manager's title bar needs for the whole title of a
// window: the title in the GUI font in bold, scaled 1.2, and 120 pixels for
// the frame's buttons.
inline int title_bar_need(const wxTopLevelWindow& window)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.MakeBold();
    font.Scale(1.2f);
    int width = 0;
    window.GetTextExtent(window.GetTitle(), &width, nullptr, nullptr, nullptr, &font);
    constexpr int title_bar_buttons = 120;
    return width + title_bar_buttons;
}

#endif
