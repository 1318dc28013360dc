#include "zarn2/dxf/results_dxf_export.h"

#include "geometry/list.h"
#include "geometry/measure.h"
#include "geometry/plane.h"
#include "geometry/tolerance.h"
#include "project/results/bar_piece.h"
#include "project/results/bar_result.h"
#include "project/settings/dxf_export_options.h"
#include "zarn2/dxf/dxf_writer.h"
#include "zarn2/dxf/results_dxf_drawing.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

// An end angle this close to 90 degrees is a square cut.
constexpr double k_square_angle_tolerance = 1e-6;
// A bar narrower than this is drawn fh high.
constexpr double k_flat_bar_width = 1e-6;
// A text line above a piece takes this many fh.
constexpr double k_text_line_factor = 1.2;
// The label line starts this many fh above the bar.
constexpr double k_label_gap_factor = 0.2;

bool is_square(double angle)
{
    return is_equal(angle, 90.0, k_square_angle_tolerance);
}

// How far a mitred end of a bar h high runs along it; 0 for a square cut.
double run_of(double angle, double h)
{
    return is_square(angle) ? 0.0 : h / std::tan(deg_to_rad(angle));
}

// The piece's outline from s to e at height y, h high: a rectangle for two
// square ends, else the four corners of its mitred ends, right end first.
void add_piece_outline(t_dxf_writer& writer, const char* layer, double s, double e, double y, double h,
                       double a1, double a2)
{
    if (is_square(a1) && is_square(a2))
    {
        writer.add_rectangle(layer, s, y, e, y + h);
        return;
    }
    writer.add_polyline(layer, k_dxf_colour_outline);
    const double right = run_of(a2, h);
    if (is_square(a2) || a2 < 90.0)
    {
        writer.add_vertex(false, 0, e, y, 0.0, 0.0);
        writer.add_vertex(false, 0, e - right, y + h, 0.0, 0.0);
    }
    else
    {
        writer.add_vertex(false, 0, e + right, y, 0.0, 0.0);
        writer.add_vertex(false, 0, e, y + h, 0.0, 0.0);
    }
    const double left = run_of(a1, h);
    if (is_square(a1) || a1 < 90.0)
    {
        writer.add_vertex(false, 0, s + left, y + h, 0.0, 0.0);
        writer.add_vertex(false, 0, s, y, 0.0, 0.0);
    }
    else
    {
        writer.add_vertex(false, 0, s, y + h, 0.0, 0.0);
        writer.add_vertex(false, 0, s - left, y, 0.0, 0.0);
    }
}

// The piece's texts; returns the number of lines written above the bar.
int add_piece_texts(t_dxf_writer& writer, const t_bar_result& bar, const t_bar_piece& piece, double s,
                    double y, double h, const t_dxf_export_options& options)
{
    const double fh = options.font_height;
    const double x = s + std::fabs(run_of(piece.a1, h));
    const double length = piece.length.to_double();
    const char* layer = options.text_layer_name.text;
    if (options.export_parts_size != 0)
        writer.add_text(layer, dxf_size_text(piece.length, bar.width).c_str(), k_dxf_colour_outline, x,
                        y + h / 2.0 - fh / 2.0, fh, length, 0.0);
    int above = 0;
    const double first_line = y + h + k_label_gap_factor * fh;
    if (options.export_parts_label != 0 && !piece.label.is_empty())
        writer.add_text(layer, piece.label.text, k_dxf_colour_outline, x,
                        first_line + k_text_line_factor * fh * above++, fh, length, 0.0);
    if (options.export_customer_name != 0 && !piece.customer.is_empty())
        writer.add_text(layer, piece.customer.text, k_dxf_colour_outline, x,
                        first_line + k_text_line_factor * fh * above++, fh, length, 0.0);
    return above;
}

} // namespace

void export_bar_results_dxf(t_dxf_writer& writer, const t_list& bars, const t_dxf_export_options& options)
{
    const double fh = options.font_height;
    std::vector<const t_bar_result*> drawn;
    double widest = 0.0;
    for (const t_list_node* node = bars.head; node != nullptr; node = node->next)
    {
        const t_bar_result* bar = static_cast<const t_bar_result*>(node->item);
        drawn.insert(drawn.begin(), bar);
        if (drawn.size() == 1 || bar->length.to_double() > widest)
            widest = bar->length.to_double();
    }
    double y = 0.0;
    for (const t_bar_result* bar : drawn)
    {
        const double length = bar->length.to_double();
        const double width = bar->width.to_double();
        const double h = std::fabs(width) < k_flat_bar_width ? fh : width;
        if (options.export_sheet != 0)
        {
            writer.add_rectangle("0", 0.0, y + h, length, y);
            const std::string size =
                options.export_sheet_size != 0 ? dxf_size_text(bar->length, bar->width) : std::string();
            const std::string caption =
                dxf_sheet_caption(options.export_sheet_size != 0 ? size.c_str() : nullptr, bar->label.text,
                                  bar->quantity, options);
            // Written even when empty.
            writer.add_text(options.text_layer_name.text, caption.c_str(), k_dxf_colour_outline, length / 2.0,
                            y - k_text_line_factor * fh, fh, h, 0.0);
        }
        // The next bar clears the most text lines any piece put above this
        // one, so that no label runs into it.
        int lines_above = 0;
        for (int32_t p = 0; p < bar->num_pieces; ++p)
        {
            const t_bar_piece& piece = bar->pieces[p];
            const t_measure end = piece.start_x + piece.length;
            const double s = piece.start_x.to_double();
            add_piece_outline(writer, options.parts_layer_name.text, s, end.to_double(), y, h, piece.a1,
                              piece.a2);
            const int above = add_piece_texts(writer, *bar, piece, s, y, h, options);
            if (above > lines_above)
                lines_above = above;
        }
        y += h + k_dxf_sheet_gap_factor * fh + k_text_line_factor * fh * lines_above;
    }
    writer.set_extents(0.0, 0.0, widest, y);
    writer.set_units(options.measurement_unit);
}
