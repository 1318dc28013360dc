/*
 * Lays the drawing out on a single page: it measures the page, works out a margin and a scale for
 * the upright and the turned position, and paints the one chosen by direction.
 */
#include "zarn2/entry/shape_editor_printout.h"

#include "drawing/drawing.h"
#include "drawing/drawing_text.h"
#include "drawing/fit_scale.h"
#include "zarn2/print/dc_resolution.h"
#include "zarn2/render/drawing_painter.h"
#include "zarn2/render/text_extent.h"

#include <cmath>

namespace
{

constexpr int32_t k_margin_extra = 10;
constexpr int32_t k_as_it_is = 0;
constexpr int32_t k_automatic = 2;
constexpr int32_t k_unrotated = 0;
constexpr int32_t k_rotated = 1;

int32_t cut(double v)
{
    return static_cast<int32_t>(std::trunc(v));
}

} // namespace

t_printout_cad::t_printout_cad(const wxString& title, int32_t print_direction, const t_drawing* shown,
                               const t_drawing_font& font_print)
    : wxPrintout(title), direction(print_direction), drawing(shown), font(font_print)
{
}

t_printout_cad::~t_printout_cad() {}

// The base call has to stay, as it starts the document on the device; false cancels the job.
bool t_printout_cad::OnBeginDocument(int start_page, int end_page)
{
    return wxPrintout::OnBeginDocument(start_page, end_page);
}

bool t_printout_cad::HasPage(int page)
{
    return page == 1;
}

void t_printout_cad::GetPageInfo(int* min_page, int* max_page, int* from_page, int* to_page)
{
    *min_page = 1;
    *max_page = 1;
    *from_page = 1;
    *to_page = 1;
}

bool t_printout_cad::OnPrintPage(int)
{
    wxDC* dc = GetDC();
    if (dc == nullptr || drawing == nullptr)
        return false;
    int w = 0, h = 0;
    dc->GetSize(&w, &h);
    // the page's own resolution: in a preview the printer setting is not
    // the page's, and fonts and margins would come out several times too big
    const int page_ppi = dc_resolution(*dc).y;
    int screen_x = 0, screen_y = 0;
    GetPPIScreen(&screen_x, &screen_y);
    // Both values are divisors below; returning false ends the print job.
    if (screen_x <= 0 || screen_y <= 0)
        return false;
    // Enlarges screen sizes to the page: 600 dots per inch against 96 on screen give 6.25.
    const double ratio_a = static_cast<double>(page_ppi) / screen_y;
    const double ratio_r = static_cast<double>(page_ppi) / screen_x;

    const t_drawing_text line("W", font);
    const int32_t margin_a = text_extent_height(*dc, line, ratio_a) + k_margin_extra;
    const int32_t margin_r = text_extent_height(*dc, line, ratio_r) + k_margin_extra;
    double scale_a = 0.0, scale_r = 0.0;
    fit_scale(w, h, margin_a, &scale_a, *drawing);
    // the page's sides exchanged: the drawing turned a quarter
    fit_scale(h, w, margin_r, &scale_r, *drawing);

    const t_bounding_box& extent = drawing->extent;
    // Automatic turns the drawing only when that is strictly larger, so a tie stays upright.
    // Leaving margins aside, a drawing 200 wide and 100 high on a 600 by 800 page fits at 3
    // upright and at 4 turned, so it is turned.
    if (direction == k_as_it_is || (direction == k_automatic && !(scale_r > scale_a)))
        paint_drawing(*drawing, *dc, w, h, k_unrotated, scale_a, ratio_a,
                      cut(margin_a - extent.min.x * scale_a), cut(margin_a - extent.min.y * scale_a));
    else
        paint_drawing(*drawing, *dc, w, h, k_rotated, scale_r, ratio_r,
                      cut(margin_r - extent.min.y * scale_r), cut(margin_r - extent.min.x * scale_r));
    return true;
}
