#ifndef ZARN_ZARN2_RENDER_DC_TEXT_MEASURER_H
#define ZARN_ZARN2_RENDER_DC_TEXT_MEASURER_H

#include "drawing/text_measurer.h"

class wxDC;

// Measures sheet texts on a device context with text_extent_width and
// text_extent_height, which leave the last font measured selected in it.
// Refers to dc, which must outlive it. Main thread only.
class t_dc_text_measurer : public t_text_measurer
{
  public:
    explicit t_dc_text_measurer(wxDC& target) : dc(target) {}
    int32_t text_width(const t_drawing_text& text, double font_factor) override;
    int32_t text_height(const t_drawing_text& text, double font_factor) override;

  private:
    wxDC& dc;
};

#endif
