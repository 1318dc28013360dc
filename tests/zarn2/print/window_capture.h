#ifndef ZARN_TESTS_ZARN2_PRINT_WINDOW_CAPTURE_H
#define ZARN_TESTS_ZARN2_PRINT_WINDOW_CAPTURE_H

#include "tests/support/gui/painted_window.h"
#include "tests/support/output_folder.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/window.h>

#include <set>

// How many colours picture holds: a blank area has one or two.
inline size_t colour_count(const wxImage& picture)
{
    std::set<unsigned long> colours;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            colours.insert(static_cast<unsigned long>(picture.GetRed(x, y)) << 16 |
                           static_cast<unsigned long>(picture.GetGreen(x, y)) << 8 | picture.GetBlue(x, y));
    return colours.size();
}

// Writes picture as PRINT_CAPTURE_DIR/name.png for a look by eye.
inline bool keep_picture(const wxImage& picture, const wxString& name)
{
    wxInitAllImageHandlers();
    make_output_folder(PRINT_CAPTURE_DIR);
    return picture.SaveFile(wxString(PRINT_CAPTURE_DIR) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// The shown window as it is on the screen once it has painted, copied from
// the screen and kept under name. An invalid image, the test failed with a
// message naming the window, when it did not settle.
inline wxImage capture_window(wxWindow* window, const wxString& name)
{
    const wxImage picture = grab_painted_window(window);
    if (picture.IsOk())
        keep_picture(picture, name);
    return picture;
}

#endif
