/*
 * Prints one result sheet a page, choosing between an upright and a rotated picture. OnPrintPage
 * maps the page number to a record in one of two lists, and build_pictures then makes both
 * pictures with their margins, fit scales and texts. print_sheet_rotated compares the two scales
 * under direction, and the chosen picture goes to paint_drawing with offsets that put its corner
 * on the margin. Page numbers run through the nest list first and carry on in the rectangular one.
 */
#include "zarn2/print/printout_sheets.h"

#include "geometry/list.h"
#include "project/settings/interface_settings.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "zarn2/drawing/drawing.h"
#include "zarn2/drawing/drawing_text.h"
#include "zarn2/drawing/fit_scale.h"
#include "zarn2/drawing/nest_sheet_drawing.h"
#include "zarn2/drawing/sheet_drawing.h"
#include "zarn2/print/dc_resolution.h"
#include "zarn2/print/print_direction_window.h"
#include "zarn2/render/drawing_painter.h"
#include "zarn2/render/sheet_texts.h"
#include "zarn2/render/text_extent.h"

#include <wx/dc.h>

namespace
{

constexpr int32_t k_margin_extra = 10; // pixels below the height of "W"
constexpr double k_page_zoom = 1.0;
constexpr int32_t k_upright = 0;
constexpr int32_t k_turned = 1;

// A list that was not given counts as empty, so page_total and the page mapping need no null tests
// of their own.
int32_t list_count(const t_list* list)
{
    return list != nullptr ? list->count : 0;
}

// One orientation of a page: its drawing with texts, margin and fit scale.
struct t_page_picture
{
    t_drawing drawing;
    int32_t margin = 0;
    double scale = 0.0;
};

// Builds both pictures of a sheet: upright into the page as it is, rotated
// into the page with its sides exchanged.
template <typename Sheet, typename Build, typename AddTexts>
void build_pictures(wxDC& dc, const Sheet& sheet, const t_drawing_text& letter, int32_t width, int32_t height,
                    double upright_factor, double rotated_factor, t_page_picture* upright,
                    t_page_picture* rotated, Build build, AddTexts add_texts)
{
    // The order matters: the margin is an input of fit_scale, which also needs the built drawing.
    // The texts come last, so the scale is fitted to the drawing before add_texts has put anything
    // into it.
    upright->margin = text_extent_height(dc, letter, upright_factor) + k_margin_extra;
    build(sheet, upright->drawing);
    fit_scale(width, height, upright->margin, &upright->scale, upright->drawing);
    add_texts(sheet, upright->drawing, width, height, upright->margin, upright_factor);

    rotated->margin = text_extent_height(dc, letter, rotated_factor) + k_margin_extra;
    build(sheet, rotated->drawing);
    // Width and height change places: a page of 4800 x 6600 is fitted as 6600 x 4800. add_texts
    // gets the same exchanged sides, so the texts are laid out for the turned page.
    fit_scale(height, width, rotated->margin, &rotated->scale, rotated->drawing);
    add_texts(sheet, rotated->drawing, height, width, rotated->margin, rotated_factor);
}

} // namespace

bool print_sheet_rotated(int32_t direction, double upright_scale, double rotated_scale)
{
    if (direction == k_print_as_it_is)
        return false;
    // Scales of 0.05 upright and 0.08 rotated turn the sheet; 0.05 and 0.05 do not. The negated
    // test differs from a plain "less than" for a scale that is not a number: that comparison
    // fails, and the answer is rotated.
    if (direction == k_print_automatic)
        return !(upright_scale >= rotated_scale);
    return true;
}

t_printout_sheets::t_printout_sheets(const wxString& title, const t_list* results_nest,
                                     const t_list* results_2d, const t_interface_settings* settings)
    : wxPrintout(title), direction(k_print_as_it_is), nest_sheets(results_nest), rect_sheets(results_2d),
      interface_settings(settings)
{
}

t_printout_sheets::~t_printout_sheets() = default;

bool t_printout_sheets::OnBeginDocument(int start_page, int end_page)
{
    return wxPrintout::OnBeginDocument(start_page, end_page);
}

int32_t t_printout_sheets::page_total() const
{
    return list_count(nest_sheets) + list_count(rect_sheets);
}

bool t_printout_sheets::HasPage(int page)
{
    return page >= 1 && page <= page_total();
}

void t_printout_sheets::GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to)
{
    const int32_t pages = page_total();
    *min_page = 1;
    *max_page = pages;
    *page_from = 1;
    *page_to = pages;
}

bool t_printout_sheets::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return false;
    const t_interface_settings& settings = *interface_settings;
    // The page's vertical resolution goes into both factors below; they differ in the screen
    // resolution they divide by. With 600 on paper and 96 on the screen the factor is 6.25.
    const double ppi = dc_resolution(*dc).y;
    int width = 0;
    int height = 0;
    dc->GetSize(&width, &height);
    int screen_x = 0;
    int screen_y = 0;
    GetPPIScreen(&screen_x, &screen_y);
    const double upright_factor = ppi / screen_y;
    const double rotated_factor = ppi / screen_x;
    // A sample letter in the print font, measured in build_pictures to make the margin follow the
    // font size.
    const t_drawing_text letter("W", settings.font_print);
    t_page_picture upright;
    t_page_picture rotated;

    const int32_t nest_count = list_count(nest_sheets);
    if (page >= 1 && page <= nest_count)
    {
        // page is at least 1 and at most nest_count here, so the list exists and the index lies
        // within its count.
        const t_nest_sheet* sheet = static_cast<const t_nest_sheet*>(nest_sheets->item_at(page - 1));
        // An empty entry leaves its page blank and the job goes on; returning false would cancel
        // it.
        if (sheet == nullptr)
            return true;
        // The lambdas fit this sheet type's drawing functions to the shared template. They capture
        // by reference, which holds because build_pictures calls them before it returns.
        build_pictures(
            *dc, *sheet, letter, width, height, upright_factor, rotated_factor, &upright, &rotated,
            [&](const t_nest_sheet& s, t_drawing& d) { build_nest_sheet_drawing(s, d, settings); },
            [&](const t_nest_sheet& s, t_drawing& d, int32_t w, int32_t h, int32_t m, double f)
            { add_sheet_caption(*dc, s, d, settings.font_print, w, h, m, k_page_zoom, f); });
    }
    else if (page > nest_count && page <= page_total())
    {
        // With 3 nest sheets, page 4 is rectangular item 0 and page 5 is item 1. rect_sheets
        // cannot be null here: a page beyond nest_count but within page_total means that its count
        // is above zero.
        const t_sheet_result* sheet =
            static_cast<const t_sheet_result*>(rect_sheets->item_at(page - nest_count - 1));
        if (sheet == nullptr)
            return true;
        build_pictures(
            *dc, *sheet, letter, width, height, upright_factor, rotated_factor, &upright, &rotated,
            [&](const t_sheet_result& s, t_drawing& d) { build_sheet_drawing(s, d, settings); },
            [&](const t_sheet_result& s, t_drawing& d, int32_t w, int32_t h, int32_t m, double f)
            { annotate_sheet_drawing(*dc, s, d, settings, settings.font_print, w, h, m, k_page_zoom, f); });
    }
    else
        return true;

    // the painter truncates the offsets (and paints nothing at a scale that
    // is not finite, as for a sheet without size)
    if (!print_sheet_rotated(direction, upright.scale, rotated.scale))
    {
        // The extent is read after the texts were added. Subtracting its scaled minimum moves the
        // picture's corner onto the margin: with min.x = -20, scale 2 and margin 50 the offset is
        // 90, and -40 + 90 = 50.
        const t_bounding_box& extent = upright.drawing.extent;
        paint_drawing(upright.drawing, *dc, width, height, k_upright, upright.scale, upright_factor,
                      upright.margin - extent.min.x * upright.scale,
                      upright.margin - extent.min.y * upright.scale);
    }
    else
    {
        // the page's x runs along the drawing's y
        const t_bounding_box& extent = rotated.drawing.extent;
        // Hence min.y goes into the first offset and min.x into the second, the reverse of the
        // upright case.
        paint_drawing(rotated.drawing, *dc, width, height, k_turned, rotated.scale, rotated_factor,
                      rotated.margin - extent.min.y * rotated.scale,
                      rotated.margin - extent.min.x * rotated.scale);
    }
    return true;
}
