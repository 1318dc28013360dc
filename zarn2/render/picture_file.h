#ifndef ZARN_ZARN2_RENDER_PICTURE_FILE_H
#define ZARN_ZARN2_RENDER_PICTURE_FILE_H

class wxImage;
class wxString;

// A picture path in three parts: the folder with its trailing separator
// ("" when the path names none), the file name up to its last dot, and the
// text after that dot (the extension, "" when the file name has no dot).
void split_picture_path(const wxString& path, wxString* folder, wxString* name, wxString* extension);

// Writes picture in the format its path's extension names, compared with
// case: "png" PNG, "jpg" and "jpeg" JPEG, "bmp" BMP. Any other extension
// ("PNG", "txt", none) writes nothing. The picture is written beside path and
// renamed over it only when complete, so a failed save leaves the file at path
// as it was. True only when a file was written: false for another extension
// and for a failed save (a folder that does not exist, a full disc, no handler
// installed for the format: the program installs them all with
// wxInitAllImageHandlers before its first picture). Main thread only.
bool save_bitmap_by_extension(const wxImage& picture, const wxString& path);

#endif
