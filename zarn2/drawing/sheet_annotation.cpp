/*
 * Writes the texts onto a sheet drawing: the board's two sizes and the caption around the sheet,
 * then the texts of pieces and wastes as the display options ask. The scale is fitted first,
 * because each width and height depends on it. Texts are measured in model units at that scale,
 * and the measurements are handed to the placing cascades. The sheet must already be in the
 * drawing, since the scale is fitted to it.
 */
#include "zarn2/drawing/sheet_annotation.h"

#include "project/settings/interface_settings.h"
#include "project/results/sheet_result.h"
#include "zarn2/drawing/annotation_cascades.h"
#include "zarn2/drawing/fit_scale.h"
#include "zarn2/drawing/sheet_caption.h"
#include "zarn2/drawing/sheet_text.h"

#include <memory>
#include <string>

namespace
{

// The letter whose painted size gives the gap between texts (its width) and
// the line height.
const char* const k_gauge_letter = "W";

// Measures texts of one annotation at one scale.
struct t_annotation_scale
{
    // References to the caller's objects; this value is meant to live only during one annotation
    // run.
    t_text_measurer& measurer;
    const t_drawing_font& font;
    double scale;
    double zoom_ratio;
    double font_factor;

    double width(const char* text) const
    {
        return model_text_width(measurer, text, font, scale, zoom_ratio, font_factor);
    }
    double height(const char* text) const
    {
        return model_text_height(measurer, text, font, scale, zoom_ratio, font_factor);
    }
};

// A dimension's text with its model width; owns the text.
struct t_size_text
{
    // Must stay declared before width: members are initialised in declaration order, and width is
    // measured from this text.
    std::unique_ptr<char[]> text;
    double width;

    t_size_text(const t_measure& value, const t_annotation_scale& scale)
        : text(value.to_text()), width(scale.width(text.get()))
    {
    }
    // Lends the pointer without giving it away, so the result is usable only while this object
    // lives.
    t_measured_text measured() const { return t_measured_text{text.get(), width}; }
};

// Picks the one placing function that matches the texts to be shown. All four texts are measured
// up front, including those that turn out to be hidden.
void annotate_piece(t_drawing& drawing, const t_placed_piece& piece, const t_display_options_2d& shown,
                    const t_annotation_scale& scale, double m, double h)
{
    const t_size_text ls(piece.length, scale);
    const t_size_text ws(piece.width, scale);
    const t_measured_text label = {piece.label.text, scale.width(piece.label.text)};
    const t_measured_text customer = {piece.customer.text, scale.width(piece.customer.text)};
    // An empty text counts as switched off, so no room is reserved for it: with all options on but
    // an empty label, the sizes and customer layout is used.
    const bool with_label = shown.show_part_label_2d != 0 && !piece.label.is_empty();
    const bool with_customer = shown.show_customer_name_2d != 0 && !piece.customer.is_empty();
    const bool with_sizes = shown.show_part_size_2d != 0;
    const t_drawing_font& font = scale.font;
    // The tests go from more texts to fewer, and a later branch relies on the earlier ones having
    // failed. Placing the label-only test higher would hide the sizes.
    if (with_label && with_customer && with_sizes)
        place_sizes_label_and_customer(drawing, font, piece, ls.measured(), ws.measured(), label, customer, m,
                                       h);
    else if (with_label && with_customer)
        place_label_and_customer(drawing, font, piece, label, customer, h);
    else if (with_label && with_sizes)
        place_sizes_and_label(drawing, font, piece, ls.measured(), ws.measured(), label, m, h);
    else if (with_label)
        place_label(drawing, font, piece, label, h);
    else if (with_customer && with_sizes)
        place_sizes_and_customer(drawing, font, piece, ls.measured(), ws.measured(), customer, m, h);
    else if (with_customer)
        place_customer(drawing, font, piece, customer, h);
    else if (with_sizes)
        place_sizes(drawing, font, piece, ls.measured(), ws.measured(), m, h);
}

} // namespace

void annotate_sheet_drawing(t_text_measurer& measurer, const t_sheet_result& sheet, t_drawing& drawing,
                            const t_interface_settings& settings, const t_drawing_font& font,
                            int32_t area_width, int32_t area_height, int32_t margin, double zoom_ratio,
                            double font_factor)
{
    double s = 0.0;
    // Has to run before anything is measured; s is still 0 until then.
    fit_scale(area_width, area_height, margin, &s, drawing);
    const t_annotation_scale scale = {measurer, font, s, zoom_ratio, font_factor};
    const t_used_sheet& board = sheet.sheet;
    const t_size_text length_text(board.length, scale);
    const t_size_text width_text(board.width, scale);
    // The gauge letter gives m, the gap between texts, and h, the height of one line, which all
    // cascades share.
    const double m = scale.width(k_gauge_letter);
    const double h = scale.height(k_gauge_letter);
    const std::string caption = sheet_caption(sheet);
    const double w = scale.width(caption.c_str());

    const double ux0 = board.usable_top.x.to_double();
    const double uy0 = board.usable_top.y.to_double();
    const double ux1 = board.usable_bottom.x.to_double();
    const double uy1 = board.usable_bottom.y.to_double();
    // Centred on the usable area and one line above y = 0, the sheet's top edge: usable x from 10
    // to 990 and a text 60 wide start it at 470.
    add_sheet_text(drawing, font, length_text.text.get(), (ux0 + ux1) / 2 - length_text.width / 2, -h,
                   k_text_horizontal);
    // The upward text starts below the middle by half its width: usable y from 0 to 500 and a
    // width of 60 give 280, and the text ends at 220.
    add_sheet_text(drawing, font, width_text.text.get(), -h, (uy0 + uy1) / 2 + width_text.width / 2,
                   k_text_upward);
    // The caption follows the longer side, below the usable area or, for a board taller than wide,
    // to its right. A square board gets it below.
    if (board.length >= board.width)
        add_sheet_text(drawing, font, caption.c_str(), (ux0 + ux1) / 2 - w / 2, uy1, k_text_horizontal);
    else
        add_sheet_text(drawing, font, caption.c_str(), ux1, (uy0 + uy1) / 2 + w / 2, k_text_upward);

    const t_display_options_2d& shown = settings.show_info_2d;
    // With all three options off the loop is skipped, which saves measuring texts for pieces that
    // would show none.
    if (shown.show_part_size_2d != 0 || shown.show_part_label_2d != 0 || shown.show_customer_name_2d != 0)
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
            annotate_piece(drawing, sheet.pieces[i], shown, scale, m, h);
    // Waste sizes have their own option and do not depend on the piece options.
    if (shown.show_waste_size_2d != 0)
        for (int32_t i = 0; i < sheet.num_wastes; ++i)
        {
            const t_waste& waste = sheet.wastes[i];
            const t_size_text along_x(waste.length, scale);
            const t_size_text along_y(waste.width, scale);
            place_waste_sizes(drawing, font, waste, along_x.measured(), along_y.measured(), m, h);
        }
}
