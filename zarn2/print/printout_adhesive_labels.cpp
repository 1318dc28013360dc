/*
 * Prints part labels in a grid of rows and columns on each page. The constructor counts the labels
 * and derives the page total, from which HasPage and GetPageInfo answer. OnPrintPage works out
 * font and layout anew from the device context, gets the part indexes of its page from
 * label_parts_of_page and draws their texts line by line. Constructor and drawing both read the
 * store's live settings, so a change between them would make the page total disagree with the
 * pages drawn.
 */
#include "zarn2/print/printout_adhesive_labels.h"

#include "geometry/wx/data_text.h"
#include "project/settings/interface_store.h"
#include "project/job/parts_list.h"
#include "zarn2/print/dc_resolution.h"
#include "zarn2/print/label_date.h"
#include "zarn2/print/label_layout.h"
#include "zarn2/render/gui_font.h"

#include <wx/dc.h>

#include <memory>
#include <vector>

namespace
{

// The size the font starts from; make_font_from_record replaces it.
constexpr int k_base_point_size = 12;

} // namespace

wxString label_size_line(const t_part& part)
{
    // to_text hands over a heap array; the unique_ptr frees it with delete[] after the text has
    // been copied into the wxString.
    const std::unique_ptr<char[]> length(part.length.to_text());
    const std::unique_ptr<char[]> width(part.width.to_text());
    return wxString::FromUTF8(length.get()) + " x " + wxString::FromUTF8(width.get());
}

t_printout_adhesive_labels::t_printout_adhesive_labels(t_parts_list* labelled,
                                                       t_interface_store* settings_store,
                                                       const wxString& title)
    : wxPrintout(title), store(settings_store), parts(labelled), page_count(0),
      label_count(label_total(*labelled))
{
    // Rounds up: 25 labels at 10 a page give (25 + 9) / 10 = 3 pages. The sum is taken in 64 bits
    // so that a large label count cannot overflow, and the test keeps a zero out of the division.
    const int32_t per_page = labels_per_page(store->demand_labels);
    if (per_page > 0)
        page_count = static_cast<int32_t>((static_cast<int64_t>(label_count) + per_page - 1) / per_page);
}

t_printout_adhesive_labels::~t_printout_adhesive_labels() = default;

bool t_printout_adhesive_labels::OnBeginDocument(int start_page, int end_page)
{
    return wxPrintout::OnBeginDocument(start_page, end_page);
}

bool t_printout_adhesive_labels::HasPage(int page)
{
    return page >= 1 && page <= page_count;
}

void t_printout_adhesive_labels::GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to)
{
    *min_page = 1;
    *max_page = page_count;
    *page_from = 1;
    *page_to = page_count;
}

bool t_printout_adhesive_labels::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return false;
    const t_labels_print_settings& settings = store->demand_labels;
    int width = 0;
    int height = 0;
    dc->GetSize(&width, &height);
    int screen_x = 0;
    int screen_y = 0;
    GetPPIScreen(&screen_x, &screen_y);
    wxFont font{wxFontInfo(k_base_point_size)};
    // Scales from screen to page by horizontal resolution: 600 dots an inch on paper against 96 on
    // the screen make the factor 6.25.
    make_font_from_record(font, settings.font, static_cast<double>(dc_resolution(*dc).x) / screen_x);
    dc->SetFont(font);

    t_label_page_layout layout;
    // Without a usable layout the page stays blank but counts as printed; returning false would
    // cancel the whole print job.
    if (!label_page_layout(settings, width, height, &layout))
        return true;
    const std::vector<int32_t> labels = label_parts_of_page(*parts, labels_per_page(settings), page);
    // The clock is read once a page, so the labels of a page carry the same date, and not at all
    // when dates are off.
    const wxString date = settings.show_date != 0 ? format_label_date(label_clock_now()) : wxString();
    for (size_t i = 0; i < labels.size(); ++i)
    {
        const t_part& part = parts->items[labels[i]];
        // Fills row by row: with 3 columns, label i = 7 goes to row 2, column 1, both counted from
        // 0.
        const int32_t row = static_cast<int32_t>(i) / settings.num_cols;
        const int32_t column = static_cast<int32_t>(i) % settings.num_cols;
        const int32_t x = layout.left + layout.inner + column * layout.column_width;
        int32_t y = layout.top + layout.inner + row * layout.row_height;

        const wxString size_line = label_size_line(part);
        dc->DrawText(size_line, x, y);
        // The height of the size line serves as the step for the lines below it too.
        const int32_t line = dc->GetTextExtent(size_line).y;
        y += line;
        if (settings.show_label != 0)
        {
            if (part.label.length() > 0)
                dc->DrawText(data_text(part.label.text), x, y);
            y += line;
        }
        if (settings.show_date != 0)
        {
            dc->DrawText(date, x, y);
            y += line;
        }
        // The last line of a label, so y need not move on after it.
        if (settings.show_custom_text1 != 0 && settings.text1.length() > 0)
            dc->DrawText(data_text(settings.text1.text), x, y);
    }
    return true;
}
