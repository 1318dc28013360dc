/*
 * Chooses where the size, label and customer texts go inside a piece or waste rectangle and adds
 * them to the drawing. The widths arrive already measured in model units, along with the gap m and
 * the line height h, so the code here only compares and places. A cascade tries its arrangements
 * in a fixed order and draws the first that fits, so moving a test changes which layout wins. When
 * sizes share the piece with other texts and no layout holds them all, the extra texts are dropped
 * and the sizes-only cascade is tried. If that fails too, the rectangle stays without text.
 */
#include "zarn2/drawing/annotation_cascades.h"

#include "project/results/placed_piece.h"
#include "project/results/waste.h"
#include "zarn2/drawing/sheet_text.h"

#include <string>

namespace
{

// The rectangle a cascade fills, in model units.
struct t_frame
{
    // Top-left corner; y grows downwards, so y0 is the top edge and y1 the bottom edge. L and H
    // are the extents along x and y.
    double x0;
    double y0;
    double y1;
    double L;
    double H;
    double cx;
    double cy;
};

// The centre is derived from the top corner and the extents, not from the bottom corner: x0 = 100
// and L = 600 give cx = 400. Only y1 is taken from the bottom corner, and it anchors rows that are
// counted up from the lower edge.
t_frame frame_of(const t_measure_point& top, const t_measure_point& bottom, const t_measure& along_x,
                 const t_measure& along_y)
{
    t_frame f;
    f.x0 = top.x.to_double();
    f.y0 = top.y.to_double();
    f.y1 = bottom.y.to_double();
    f.L = along_x.to_double();
    f.H = along_y.to_double();
    f.cx = f.x0 + f.L / 2;
    f.cy = f.y0 + f.H / 2;
    return f;
}

// A piece's length runs along x and its width along y, so L is the length even when it is the
// shorter side.
t_frame piece_frame(const t_placed_piece& piece)
{
    return frame_of(piece.top, piece.bottom, piece.length, piece.width);
}

// Adds the texts of one arrangement.
struct t_placer
{
    // Both members are references, so a placer must not outlive the call that made it.
    t_drawing& drawing;
    const t_drawing_font& font;

    void put(const char* text, double x, double y, double angle) const
    {
        add_sheet_text(drawing, font, text, x, y, angle);
    }
    void put(const std::string& text, double x, double y, double angle) const
    {
        add_sheet_text(drawing, font, text.c_str(), x, y, angle);
    }
};

// Gives one text such as "800x600". The cascades reserve a + b + m for it, where m is the room
// allowed for the "x".
std::string joined_sizes(const t_measured_text& ls, const t_measured_text& ws)
{
    return std::string(ls.text) + "x" + ws.text;
}

// How the sizes-only arrangements place their texts in the cascades that
// fall back on them.
struct t_size_rules
{
    // the joined sizes as three texts (length, "x", width) instead of one
    bool three_texts;
    // arrangement 1 with H below b + m moves the length text m/2 to the right
    bool shift_tight_length;
};

constexpr t_size_rules k_plain_sizes = {false, false};

// Draws the sizes on one horizontal line starting at x. As three texts, each starts where the room
// of the one before ends: with x = 100, a length text 40 wide and m = 8, the "x" goes to 140 and
// the width text to 148.
void put_joined_across(const t_placer& p, const t_measured_text& ls, const t_measured_text& ws, double m,
                       double x, double y, bool three_texts)
{
    if (!three_texts)
    {
        p.put(joined_sizes(ls, ws), x, y, k_text_horizontal);
        return;
    }
    p.put(ls.text, x, y, k_text_horizontal);
    p.put("x", x + ls.width, y, k_text_horizontal);
    p.put(ws.text, x + ls.width + m, y, k_text_horizontal);
}

// The same line turned upward. The text runs towards smaller y, so y is its lower end and the
// later parts are subtracted: from y = 200 with a length text 40 wide and m = 8, the "x" starts at
// 160 and the width text at 152.
void put_joined_upward(const t_placer& p, const t_measured_text& ls, const t_measured_text& ws, double m,
                       double x, double y, bool three_texts)
{
    if (!three_texts)
    {
        p.put(joined_sizes(ls, ws), x, y, k_text_upward);
        return;
    }
    p.put(ls.text, x, y, k_text_upward);
    p.put("x", x, y - ls.width, k_text_upward);
    p.put(ws.text, x, y - ls.width - m, k_text_upward);
}

// Draws the two sizes in the first arrangement that fits and returns true, or draws nothing and
// returns false. The tests are inclusive, so a text exactly as long as the frame still fits.
bool place_size_arrangements(const t_placer& p, const t_frame& f, const t_measured_text& ls,
                             const t_measured_text& ws, double m, double h, const t_size_rules& rules)
{
    const double a = ls.width;
    const double b = ws.width;
    // Arrangement 1: length centred on the top edge, width running up the left edge. The extra m
    // in L is for the upward text at the left.
    if (f.L >= a + m && f.H >= b)
    {
        const bool tight = rules.shift_tight_length && !(f.H >= b + m);
        // With cx = 50, a = 40 and m = 10 the length text starts at 30, or at 35 when tight. Tight
        // means the width text almost fills the height and so comes close to the top-left corner.
        p.put(ls.text, tight ? f.cx + m / 2 - a / 2 : f.cx - a / 2, f.y0, k_text_horizontal);
        p.put(ws.text, f.x0, f.cy + b / 2, k_text_upward);
        return true;
    }
    // Reached with success only when L is at least a but below a + m, as a wider frame of this
    // height was taken above. The length text is pushed against the right edge to get away from
    // the upward text.
    if (f.L >= a && f.H >= b + h)
    {
        p.put(ls.text, f.x0 + f.L - a, f.y0, k_text_horizontal);
        p.put(ws.text, f.x0, f.cy + b / 2, k_text_upward);
        return true;
    }
    // Both texts lie horizontally in two rows, h apart, counted from the top edge.
    if (f.L >= a && f.L >= b && f.H >= 2 * h)
    {
        p.put(ls.text, f.cx - a / 2, f.y0, k_text_horizontal);
        p.put(ws.text, f.cx - b / 2, f.y0 + h, k_text_horizontal);
        return true;
    }
    // Both texts run upward in two columns, h apart, counted from the left edge.
    if (f.H >= a && f.H >= b && f.L >= 2 * h)
    {
        p.put(ls.text, f.x0, f.cy + a / 2, k_text_upward);
        p.put(ws.text, f.x0 + h, f.cy + b / 2, k_text_upward);
        return true;
    }
    // A single row for a low, long frame; the next test is its upward twin for a narrow, tall one.
    if (f.H >= h && f.L >= a + b + m)
    {
        put_joined_across(p, ls, ws, m, f.cx - (a + b + m) / 2, f.y0, rules.three_texts);
        return true;
    }
    if (f.L >= h && f.H >= a + b + m)
    {
        put_joined_upward(p, ls, ws, m, f.x0, f.cy + (a + b + m) / 2, rules.three_texts);
        return true;
    }
    return false;
}

// Which text rides with the sizes: they differ in where arrangement 1 puts
// it and in the sizes-only fallback.
enum class t_companion
{
    label,
    customer
};

// Tries to fit the sizes and one more text T together. It returns false before anything has been
// drawn, which lets the caller run the sizes-only cascade without doubling texts.
bool place_sizes_and_text_arrangements(const t_placer& p, const t_frame& f, const t_measured_text& ls,
                                       const t_measured_text& ws, const t_measured_text& T, t_companion which,
                                       double m, double h)
{
    const double a = ls.width;
    const double b = ws.width;
    const double t = T.width;
    if (f.L >= a + m && f.H >= b + m && f.L >= t + m && f.H >= 2 * h)
    {
        // The label's row ends on the bottom edge, while the customer starts h/2 below the middle:
        // with y0 = 0, H = 100 and h = 10 the label is anchored at 90 and the customer at 55.
        p.put(ls.text, f.cx - a / 2, f.y0, k_text_horizontal);
        p.put(ws.text, f.x0, f.cy + b / 2, k_text_upward);
        if (which == t_companion::label)
            p.put(T.text, f.cx + m / 2 - t / 2, f.y0 + f.H - h, k_text_horizontal);
        else
            p.put(T.text, f.cx + m / 2 - t / 2, f.cy + h / 2, k_text_horizontal);
        return true;
    }
    // arrangements 2 to 4 share their anchors
    if ((f.L >= a + m && f.H >= b && f.L >= t && f.H >= 2 * h) ||
        (f.L >= a && f.H >= b + m && f.L >= t + m && f.H >= 2 * h) ||
        (f.L >= a && f.H >= b + 2 * m && f.L >= t))
    {
        // The length text and T are both moved m/2 to the right, away from the width text on the
        // left edge. The three conditions differ only in which side has the spare m.
        p.put(ls.text, f.cx + m / 2 - a / 2, f.y0, k_text_horizontal);
        p.put(ws.text, f.x0, f.cy + b / 2, k_text_upward);
        p.put(T.text, f.cx + m / 2 - t / 2, f.cy + h / 2, k_text_horizontal);
        return true;
    }
    // Joined sizes in the top row, T in the bottom row, which is measured up from y1.
    if (f.H >= 2 * h && f.L >= a + b + m && f.L >= t)
    {
        p.put(joined_sizes(ls, ws), f.cx - (a + b + m) / 2, f.y0, k_text_horizontal);
        p.put(T.text, f.cx - t / 2, f.y1 - h, k_text_horizontal);
        return true;
    }
    // Everything in one row; of the two gaps, one m is for the "x" and one for the blank before T.
    if (f.H >= h && f.L >= a + b + t + 2 * m)
    {
        p.put(joined_sizes(ls, ws) + " " + T.text, f.cx - (a + b + t + 2 * m) / 2, f.y0, k_text_horizontal);
        return true;
    }
    // Three rows, with T directly above the width text: y0 = 0, y1 = 40 and h = 10 put the length
    // at 0, T at 20 and the width at 30.
    if (f.H >= 3 * h && f.L >= a && f.L >= b && f.L >= t)
    {
        p.put(ls.text, f.cx - a / 2, f.y0, k_text_horizontal);
        p.put(ws.text, f.cx - b / 2, f.y1 - h, k_text_horizontal);
        p.put(T.text, f.cx - t / 2, f.y1 - 2 * h, k_text_horizontal);
        return true;
    }
    // T no longer has to fit across L; it runs upward just right of the centre. It starts m/2
    // lower than a centred text would, which leaves more room towards the length text on the top
    // edge.
    if (f.L >= a + m && f.H >= b + m && f.H >= t + m)
    {
        p.put(ls.text, f.cx - a / 2, f.y0, k_text_horizontal);
        p.put(ws.text, f.x0, f.cy + b / 2, k_text_upward);
        p.put(T.text, f.cx + h / 2, f.cy + m / 2 + t / 2, k_text_upward);
        return true;
    }
    // Two upward columns, the joined sizes at the left edge and T one line height to the right.
    if (f.L >= 2 * h && f.H >= a + b + m && f.H >= t)
    {
        p.put(joined_sizes(ls, ws), f.x0, f.cy + (a + b + m) / 2, k_text_upward);
        p.put(T.text, f.x0 + h, f.cy + m / 2 + t / 2, k_text_upward);
        return true;
    }
    // Three upward columns, h apart, for a frame too short for the joined sizes.
    if (f.H >= a && f.H >= b && f.H >= t && f.L >= 3 * h)
    {
        p.put(ls.text, f.x0, f.cy + a / 2, k_text_upward);
        p.put(ws.text, f.x0 + h, f.cy + b / 2, k_text_upward);
        p.put(T.text, f.x0 + 2 * h, f.cy + t / 2, k_text_upward);
        return true;
    }
    if (f.L >= h && f.H >= a + b + t + 2 * m)
    {
        p.put(joined_sizes(ls, ws) + " " + T.text, f.x0, f.cy + (a + b + t + 2 * m) / 2, k_text_upward);
        return true;
    }
    return false;
}

// Runs the cascade with T first and the sizes-only one after it. The second result is ignored: a
// frame too small for the sizes is simply left without text.
void place_sizes_and_text(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                          const t_measured_text& ls, const t_measured_text& ws, const t_measured_text& T,
                          t_companion which, double m, double h)
{
    const t_placer p = {drawing, font};
    const t_frame f = piece_frame(piece);
    if (place_sizes_and_text_arrangements(p, f, ls, ws, T, which, m, h))
        return;
    // Only the label variant asks for the m/2 shift of a tight length text; the customer variant
    // keeps it centred.
    const t_size_rules fallback = {false, which == t_companion::label};
    place_size_arrangements(p, f, ls, ws, m, h, fallback);
}

// There is no fit test, so the text is drawn even when it is larger than the piece. It follows the
// longer side, and a square piece gets it horizontally. The upward column spans cx - h/2 to cx +
// h/2.
void place_single_text(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                       const t_measured_text& T, double h)
{
    const t_placer p = {drawing, font};
    const t_frame f = piece_frame(piece);
    if (piece.length >= piece.width)
        p.put(T.text, f.cx - T.width / 2, f.cy + h / 2, k_text_horizontal);
    else
        p.put(T.text, f.cx - h / 2, f.cy + T.width / 2, k_text_upward);
}

} // namespace

void place_sizes(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                 const t_measured_text& ls, const t_measured_text& ws, double m, double h)
{
    const t_placer p = {drawing, font};
    place_size_arrangements(p, piece_frame(piece), ls, ws, m, h, k_plain_sizes);
}

// Wastes go through the same cascade as pieces. The first text belongs to the x extent and the
// second to the y extent, and swapping them would label the wrong sides.
void place_waste_sizes(t_drawing& drawing, const t_drawing_font& font, const t_waste& waste,
                       const t_measured_text& along_x, const t_measured_text& along_y, double m, double h)
{
    const t_placer p = {drawing, font};
    place_size_arrangements(p, frame_of(waste.top, waste.bottom, waste.length, waste.width), along_x, along_y,
                            m, h, k_plain_sizes);
}

// Differs from the customer variant in two spots: the label sits in the bottom row in arrangement
// 1, and the fallback may shift the length text.
void place_sizes_and_label(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                           const t_measured_text& ls, const t_measured_text& ws, const t_measured_text& label,
                           double m, double h)
{
    place_sizes_and_text(drawing, font, piece, ls, ws, label, t_companion::label, m, h);
}

void place_sizes_and_customer(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                              const t_measured_text& ls, const t_measured_text& ws,
                              const t_measured_text& customer, double m, double h)
{
    place_sizes_and_text(drawing, font, piece, ls, ws, customer, t_companion::customer, m, h);
}

// Three arrangements hold all four texts. If none fits, label and customer are dropped together,
// never one alone, and the sizes go through their own cascade with the "x" as a separate text.
void place_sizes_label_and_customer(t_drawing& drawing, const t_drawing_font& font,
                                    const t_placed_piece& piece, const t_measured_text& ls,
                                    const t_measured_text& ws, const t_measured_text& label,
                                    const t_measured_text& customer, double m, double h)
{
    const t_placer p = {drawing, font};
    const t_frame f = piece_frame(piece);
    const double a = ls.width;
    const double b = ws.width;
    const double l = label.width;
    const double c = customer.width;
    // The customer row is above the label row: with cy = 50 and h = 10 the customer starts at 50
    // and the label at 60.
    if (f.L >= a + m && f.H >= b + m && f.L >= l + m && f.L >= c + m && f.H >= 3 * h)
    {
        p.put(ls.text, f.cx - a / 2, f.y0, k_text_horizontal);
        p.put(ws.text, f.x0, f.cy + b / 2, k_text_upward);
        p.put(label.text, f.cx + m / 2 - l / 2, f.cy + h, k_text_horizontal);
        p.put(customer.text, f.cx + m / 2 - c / 2, f.cy, k_text_horizontal);
        return;
    }
    // Three rows from the top: sizes, label, customer.
    if (f.H >= 3 * h && f.L >= a + b + m && f.L >= c && f.L >= l)
    {
        put_joined_across(p, ls, ws, m, f.cx - (a + b + m) / 2, f.y0, true);
        p.put(label.text, f.cx - l / 2, f.y0 + h, k_text_horizontal);
        p.put(customer.text, f.cx - c / 2, f.y0 + 2 * h, k_text_horizontal);
        return;
    }
    // The same three lines as upward columns from the left edge; label and customer start m/2
    // lower than centred.
    if (f.L >= 3 * h && f.H >= a + b + m && f.H >= c && f.H >= l)
    {
        put_joined_upward(p, ls, ws, m, f.x0, f.cy + (a + b + m) / 2, true);
        p.put(label.text, f.x0 + h, f.cy + m / 2 + l / 2, k_text_upward);
        p.put(customer.text, f.x0 + 2 * h, f.cy + m / 2 + c / 2, k_text_upward);
        return;
    }
    const t_size_rules fallback = {true, false};
    place_size_arrangements(p, f, ls, ws, m, h, fallback);
}

// Both texts or none: if either is wider than the piece, or two rows do not fit in H, nothing is
// drawn and no single-text layout is tried.
void place_label_and_customer(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                              const t_measured_text& label, const t_measured_text& customer, double h)
{
    const t_placer p = {drawing, font};
    const t_frame f = piece_frame(piece);
    if (f.L >= label.width && f.L >= customer.width && f.H >= 2 * h)
    {
        p.put(label.text, f.cx - label.width / 2, f.cy + h, k_text_horizontal);
        p.put(customer.text, f.cx - customer.width / 2, f.cy, k_text_horizontal);
    }
}

// Draws without checking the fit, unlike the pair above.
void place_label(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                 const t_measured_text& label, double h)
{
    place_single_text(drawing, font, piece, label, h);
}

void place_customer(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                    const t_measured_text& customer, double h)
{
    place_single_text(drawing, font, piece, customer, h);
}
