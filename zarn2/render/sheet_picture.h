#ifndef ZARN_ZARN2_RENDER_SHEET_PICTURE_H
#define ZARN_ZARN2_RENDER_SHEET_PICTURE_H

#include "zarn2/render/picture_file.h"

class wxString;
struct t_interface_settings;
struct t_nest_sheet;
struct t_sheet_result;

// Pictures of result sheets, painted upright on a white background without a
// display (batch mode has none): the sheet's drawing with its texts in the
// drawing font (font of settings), image_size_to_file pixels high with
// image_margin_2d pixels around the sheet, as wide as the sheet needs
// (drawing/picture_frame.h bounds both sizes), 24-bit RGB, written in
// the format of the path's extension, matched as extension_case says
// (save_bitmap_by_extension). Texts are measured on the picture itself at
// zoom 1 and font factor 1.
//
// Each returns written when the picture was written or sheet is null
// (nothing to write), else why nothing was written: an extension that is not
// a picture's, a drawing without width or height, a failed save.
// Main thread only.
t_picture_result render_nest_sheet_bitmap(const t_nest_sheet* sheet, const wxString& path,
                                          const t_interface_settings& settings,
                                          t_extension_case extension_case);
t_picture_result render_sheet_bitmap(const t_sheet_result* sheet, const wxString& path,
                                     const t_interface_settings& settings, t_extension_case extension_case);

#endif
