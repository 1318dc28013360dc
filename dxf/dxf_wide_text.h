#ifndef ZARN_DXF_DXF_WIDE_TEXT_H
#define ZARN_DXF_DXF_WIDE_TEXT_H

// A DXF text made wide for the entity callbacks with the C library's
// multibyte conversion in the current locale, after a text that is not UTF-8
// is read as Windows-1252 (file_text_as_utf8, geometry/windows_1252.h). Owns
// its buffer (new[], never null: bytes that do not convert give the empty
// text). Not copyable.
struct t_dxf_wide_text
{
    wchar_t* text;

    explicit t_dxf_wide_text(const char* bytes);
    t_dxf_wide_text(const t_dxf_wide_text&) = delete;
    t_dxf_wide_text& operator=(const t_dxf_wide_text&) = delete;
    ~t_dxf_wide_text();
};

#endif
