#ifndef ZARN_ZARN2_RENDER_SHEET_TEXTS_H
#define ZARN_ZARN2_RENDER_SHEET_TEXTS_H

#include <cstdint>

class wxDC;
struct t_drawing;
struct t_drawing_font;
struct t_interface_settings;
struct t_nest_sheet;
struct t_sheet_result;

// The text steps of sheet drawings with their texts measured on the device
// context they will be painted on (the panel, a printer page, a picture):
// the view, the printouts and the picture export call these. dc only
// measures and keeps the last font measured. See drawing/sheet_caption.h
// and drawing/sheet_annotation.h for what they add.
void add_sheet_caption(wxDC& dc, const t_nest_sheet& sheet, t_drawing& drawing, const t_drawing_font& font,
                       int32_t area_width, int32_t area_height, int32_t margin, double zoom_ratio,
                       double font_factor);
void annotate_sheet_drawing(wxDC& dc, const t_sheet_result& sheet, t_drawing& drawing,
                            const t_interface_settings& settings, const t_drawing_font& font,
                            int32_t area_width, int32_t area_height, int32_t margin, double zoom_ratio,
                            double font_factor);

#endif
