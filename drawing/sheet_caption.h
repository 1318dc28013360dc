#ifndef ZARN_DRAWING_SHEET_CAPTION_H
#define ZARN_DRAWING_SHEET_CAPTION_H

#include <cstdint>
#include <string>

class t_text_measurer;
struct t_drawing;
struct t_drawing_font;
struct t_nest_sheet;
struct t_sheet_result;

// The caption under a result sheet: the texts of "Quantity" and "Area of
// utilized parts" as they stand in the message buffers now, for example
//   Quantity=2; Area of utilized parts=45.678%  label
// The percentage is cut (never rounded up) to three decimals; the label
// follows after two blanks only when it is not empty and is kept whole,
// however long.

// The covered share of a true-shape sheet (0 to 1) in percent:
// trunc(area_covered * 100000) / 1000.
double nest_sheet_covered_percent(double area_covered);
// The covered area of a rectangular sheet in percent of the whole sheet:
// trunc(area_covered * 100000 / (length * width)) / 1000.
double sheet_covered_percent(const t_sheet_result& sheet);

std::string nest_sheet_caption(const t_nest_sheet& sheet);
std::string sheet_caption(const t_sheet_result& sheet);

// Adds the caption of a true-shape sheet to layer 0 of its drawing, which
// build_nest_sheet_drawing has just made: measured with measurer at
// font_factor and converted to model units with the fit scale of the drawing
// into area_width x area_height with margin, divided by zoom_ratio; centred
// under the sheet when the sheet outline's stored box is at least as long
// (along x) as it is wide, else turned 90 degrees, centred along its right
// side. Black, pen width 1, solid black brush, flag 1, in font.
void add_sheet_caption(t_text_measurer& measurer, const t_nest_sheet& sheet, t_drawing& drawing,
                       const t_drawing_font& font, int32_t area_width, int32_t area_height, int32_t margin,
                       double zoom_ratio, double font_factor);

#endif
