#include "zarn2/render/picture_file.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/string.h>

void split_picture_path(const wxString& path, wxString* folder, wxString* name, wxString* extension)
{
    const size_t separator = path.find_last_of(wxFileName::GetPathSeparators());
    const size_t name_start = separator == wxString::npos ? 0 : separator + 1;
    const size_t dot = path.find_last_of('.');
    *folder = path.substr(0, name_start);
    if (dot == wxString::npos || dot < name_start)
    {
        *name = path.substr(name_start);
        *extension = wxString();
        return;
    }
    *name = path.substr(name_start, dot - name_start);
    *extension = path.substr(dot + 1);
}

bool save_bitmap_by_extension(const wxImage& picture, const wxString& path)
{
    wxString folder;
    wxString name;
    wxString extension;
    split_picture_path(path, &folder, &name, &extension);
    // compared with case: "PNG" is not a picture extension
    wxBitmapType type = wxBITMAP_TYPE_INVALID;
    if (extension == "jpeg" || extension == "jpg")
        type = wxBITMAP_TYPE_JPEG;
    else if (extension == "bmp")
        type = wxBITMAP_TYPE_BMP;
    else if (extension == "png")
        type = wxBITMAP_TYPE_PNG;
    if (type == wxBITMAP_TYPE_INVALID)
        return false;
    // the handlers report their own failures to the log, which batch mode has no window for
    wxLogNull no_log;
    return picture.SaveFile(path, type);
}
