/*
 * Composes the caption with quantity, used area and label for both kinds of sheet, and places it
 * on nested sheets. The two kinds differ in the area figure: a nested sheet stores a share, while
 * the other stores an area that must be divided by the sheet's own. Both are cut to three decimals
 * by the same integer step.
 */
#include "zarn2/drawing/sheet_caption.h"

#include "geometry/string_type.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "texts/ui_text_table.h"
#include "zarn2/drawing/drawing.h"
#include "zarn2/drawing/fit_scale.h"
#include "zarn2/drawing/int_conversion.h"
#include "zarn2/drawing/sheet_text.h"

namespace
{

// The percentage keeps three decimals, cut toward zero, never rounded up
// (kept: so a share of 0.29 shows 28.999, as it always has).
constexpr double k_percent_thousandths = 100000.0;
constexpr double k_thousandths = 1000.0;
constexpr int k_percent_decimals = 3;

// Composed in a growing string: a label of any length is kept whole.
std::string compose_caption(int32_t quantity, double percent, const t_string& label)
{
    std::string caption(g_txt_quantity);
    caption += "=";
    // The temporary string lives until the end of the statement, long enough for its characters to
    // be appended.
    caption += t_string(static_cast<int>(quantity)).text;
    caption += "; ";
    caption += g_txt_area_utilized_parts;
    caption += "=";
    caption += t_string(k_percent_decimals, percent).text;
    caption += "%";
    // Without a label the separating blanks are left out too, so the caption ends with the percent
    // sign.
    if (!label.equals_nocase(""))
    {
        caption += "  ";
        caption += label.text;
    }
    return caption;
}

} // namespace

// Takes a share where 1 is the full sheet: 0.875 becomes 87500 and then 87.5.
double nest_sheet_covered_percent(double area_covered)
{
    return truncate_to_int32(area_covered * k_percent_thousandths) / k_thousandths;
}

// Measures against the full sheet, not its usable part: 1500000 covered on 2000 by 1000 gives
// 75000 and then 75.
double sheet_covered_percent(const t_sheet_result& sheet)
{
    const double sheet_area = sheet.sheet.length.to_double() * sheet.sheet.width.to_double();
    return truncate_to_int32(sheet.area_covered.to_double() * k_percent_thousandths / sheet_area) /
           k_thousandths;
}

std::string nest_sheet_caption(const t_nest_sheet& sheet)
{
    return compose_caption(sheet.quantity, nest_sheet_covered_percent(sheet.area_covered), sheet.label);
}

std::string sheet_caption(const t_sheet_result& sheet)
{
    return compose_caption(sheet.quantity, sheet_covered_percent(sheet), sheet.sheet.label);
}

void add_sheet_caption(t_text_measurer& measurer, const t_nest_sheet& sheet, t_drawing& drawing,
                       const t_drawing_font& font, int32_t area_width, int32_t area_height, int32_t margin,
                       double zoom_ratio, double font_factor)
{
    double scale = 0.0;
    // The caption's width depends on the scale, so this comes before measuring.
    fit_scale(area_width, area_height, margin, &scale, drawing);
    const std::string caption = nest_sheet_caption(sheet);
    const double w = model_text_width(measurer, caption.c_str(), font, scale, zoom_ratio, font_factor);
    const t_bounding_box& box = sheet.main_shape.box;
    // Below the outline when it is at least as wide as tall, otherwise upward at its right. A box
    // from 0 to 800 and a caption 200 wide start it at x = 300.
    if (box.L >= box.W)
        add_sheet_text(drawing, font, caption.c_str(), (box.min.x + box.max.x) / 2 - w / 2, box.max.y,
                       k_text_horizontal);
    else
        add_sheet_text(drawing, font, caption.c_str(), box.max.x, (box.min.y + box.max.y) / 2 + w / 2,
                       k_text_upward);
}
