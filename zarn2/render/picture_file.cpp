#include "zarn2/render/picture_file.h"

#include "project/replacing_file.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <cerrno>
#include <cstdio>

namespace
{

// A picture handler's output into a C stream it does not own (the stream of a
// t_replacing_file, which closes it). A short write marks the stream failed.
class t_stdio_output_stream : public wxOutputStream
{
  public:
    explicit t_stdio_output_stream(FILE* file) : m_file(file) {}

    // The reason the system gave for the first short write; 0 while none.
    int system_error() const { return m_system_error; }

  protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        const size_t written = std::fwrite(buffer, 1, size, m_file);
        if (written != size)
        {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            if (m_system_error == 0)
                m_system_error = errno;
        }
        return written;
    }
    wxFileOffset OnSysSeek(wxFileOffset position, wxSeekMode mode) override
    {
        const int whence = mode == wxFromStart ? SEEK_SET : mode == wxFromCurrent ? SEEK_CUR : SEEK_END;
        if (fseeko(m_file, static_cast<off_t>(position), whence) != 0)
            return wxInvalidOffset;
        return OnSysTell();
    }
    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(ftello(m_file)); }

  private:
    FILE* m_file;
    int m_system_error = 0;
};

// ASCII letters lower-cased, as batch mode lower-cases an output's
// extension; other characters as they are, whatever the locale.
wxString ascii_lower_case(wxString text)
{
    for (wxString::iterator at = text.begin(); at != text.end(); ++at)
    {
        const wxUniChar c = *at;
        if (c >= 'A' && c <= 'Z')
            *at = static_cast<char>(c.GetValue() - 'A' + 'a');
    }
    return text;
}

} // namespace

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

t_picture_result save_bitmap_by_extension(const wxImage& picture, const wxString& path,
                                          t_extension_case extension_case)
{
    wxString folder;
    wxString name;
    wxString extension;
    split_picture_path(path, &folder, &name, &extension);
    if (extension_case == t_extension_case::any)
        extension = ascii_lower_case(extension);
    wxBitmapType type = wxBITMAP_TYPE_INVALID;
    if (extension == "jpeg" || extension == "jpg")
        type = wxBITMAP_TYPE_JPEG;
    else if (extension == "bmp")
        type = wxBITMAP_TYPE_BMP;
    else if (extension == "png")
        type = wxBITMAP_TYPE_PNG;
    t_picture_result result;
    if (type == wxBITMAP_TYPE_INVALID)
    {
        result.fault = t_picture_fault::not_a_picture;
        return result;
    }
    // the handlers report their own failures to the log, which batch mode has no window for
    wxLogNull no_log;
    // Written beside the old picture, which only a complete new one replaces:
    // a full disc must not leave half a picture.
    t_replacing_file file(path.utf8_str().data());
    if (file.file() == nullptr)
    {
        result.fault = t_picture_fault::not_saved;
        result.system_error = errno;
        return result;
    }
    t_stdio_output_stream stream(file.file());
    const bool encoded = picture.SaveFile(stream, type);
    if (!stream.IsOk())
    {
        result.fault = t_picture_fault::not_saved;
        result.system_error = stream.system_error();
    }
    else if (!encoded)
        result.fault = t_picture_fault::not_encoded;
    else if (!file.commit())
    {
        result.fault = t_picture_fault::not_saved;
        result.system_error = errno;
    }
    return result;
}
