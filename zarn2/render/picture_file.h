#ifndef ZARN_ZARN2_RENDER_PICTURE_FILE_H
#define ZARN_ZARN2_RENDER_PICTURE_FILE_H

#include <cstdint>

class wxImage;
class wxString;

// A picture path in three parts: the folder with its trailing separator
// ("" when the path names none), the file name up to its last dot, and the
// text after that dot (the extension, "" when the file name has no dot).
void split_picture_path(const wxString& path, wxString* folder, wxString* name, wxString* extension);

// How a picture path's extension is matched to a format.
enum class t_extension_case : uint8_t
{
    // as written: "png", "jpg", "jpeg", "bmp"; "PNG" names no picture (Save
    // picture in the window)
    exact,
    // in any case: "PNG" is "png" (batch mode, which takes an output for a
    // picture by its lower-cased extension)
    any,
};

// Why a picture was not written.
enum class t_picture_fault : uint8_t
{
    none,            // written, or nothing to write (no sheet)
    not_a_picture,   // the extension names no picture format
    nothing_to_draw, // the drawing has no width or no height
    not_painted,     // no graphics context could be made over the picture
    not_encoded,     // no handler wrote the format (none installed)
    not_saved,       // the file could not be made or written in full
};

// What became of a picture: its fault and, for not_saved, the reason the
// system gave (an errno value; 0 when it gave none). Plain value.
struct t_picture_result
{
    t_picture_fault fault = t_picture_fault::none;
    int system_error = 0;

    bool written() const { return fault == t_picture_fault::none; }
};

// Writes picture in the format its path's extension names, matched as
// extension_case says: "png" PNG, "jpg" and "jpeg" JPEG, "bmp" BMP. Any other
// extension ("txt", none) writes nothing. The picture is written beside path
// and renamed over it only when complete, so a failed save leaves the file at
// path as it was. A failed save: a folder that does not exist, a full disc,
// no handler installed for the format (the program installs them all with
// wxInitAllImageHandlers before its first picture). Main thread only.
t_picture_result save_bitmap_by_extension(const wxImage& picture, const wxString& path,
                                          t_extension_case extension_case);

#endif
