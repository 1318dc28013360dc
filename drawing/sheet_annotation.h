#ifndef ZARN_DRAWING_SHEET_ANNOTATION_H
#define ZARN_DRAWING_SHEET_ANNOTATION_H

#include <cstdint>

class t_text_measurer;
struct t_drawing;
struct t_drawing_font;
struct t_interface_settings;
struct t_sheet_result;

// Adds the texts of a rectangular result sheet to layer 0 of the drawing
// build_sheet_drawing has just made: the sheet's length centred above it, its
// width turned and centred left of it, the caption (sheet_caption.h) under
// the usable area (or turned along its right side when the sheet is wider
// than long), and inside every piece and waste the texts the settings ask
// for (show_part_size_2d, show_part_label_2d, show_customer_name_2d,
// show_waste_size_2d) as far as they fit. Texts are measured with measurer
// at font_factor and converted to model units with the fit scale of the
// drawing into area_width x area_height with margin and then zoom_ratio, so
// that they fit as they will be painted; the view removes the texts
// (t_drawing::clear_texts) and calls this again at every zoom step. The
// sheet's own texts are always added, those of pieces and wastes only when
// an arrangement fits (annotation_cascades.h). Main thread only.
void annotate_sheet_drawing(t_text_measurer& measurer, const t_sheet_result& sheet, t_drawing& drawing,
                            const t_interface_settings& settings, const t_drawing_font& font,
                            int32_t area_width, int32_t area_height, int32_t margin, double zoom_ratio,
                            double font_factor);

#endif
