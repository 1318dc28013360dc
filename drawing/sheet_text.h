#ifndef ZARN_DRAWING_SHEET_TEXT_H
#define ZARN_DRAWING_SHEET_TEXT_H

#include <cstdint>

class t_text_measurer;
struct t_drawing;
struct t_drawing_font;

// What every text of a sheet drawing shares: the layer (0), the style (a
// black pen of width 1, a solid black brush, flag 1) and the conversion of
// its painted size to model units.

// Angles of sheet texts: horizontal, or turned to read upward.
constexpr double k_text_horizontal = 0.0;
constexpr double k_text_upward = 90.0;

// Adds text at the anchor (x, y) with angle to layer 0 of drawing.
void add_sheet_text(t_drawing& drawing, const t_drawing_font& font, const char* text, double x, double y,
                    double angle);

// The measured pixel width (height) of text in font at font_factor, divided
// by scale and then by zoom_ratio.
double model_text_width(t_text_measurer& measurer, const char* text, const t_drawing_font& font, double scale,
                        double zoom_ratio, double font_factor);
double model_text_height(t_text_measurer& measurer, const char* text, const t_drawing_font& font,
                         double scale, double zoom_ratio, double font_factor);

#endif
