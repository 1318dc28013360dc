#ifndef ZARN_DRAWING_ANNOTATION_CASCADES_H
#define ZARN_DRAWING_ANNOTATION_CASCADES_H

struct t_drawing;
struct t_drawing_font;
struct t_placed_piece;
struct t_waste;

// A text to place with its painted width in model units. Does not own text.
struct t_measured_text
{
    const char* text;
    double width;
};

// The placement cascades of the texts inside a rectangular piece or waste.
// Each tries a fixed list of arrangements in order and adds the texts of the
// first whose fit tests all pass (a room equal to its need passes) to layer 0
// of drawing, in font, black; when none fits, nothing is added. m (the model
// width of the letter "W") is the gap between texts and the room of the "x"
// joining two sizes, h (its model height) the line height. Texts are anchored
// at the top-left corner of their unturned box; turned texts (90 degrees)
// read upward, model y growing downward. The frame of a piece: x0 = top.x,
// y0 = top.y, y1 = bottom.y, L = length (along x), H = width (along y),
// cx = x0 + L/2, cy = y0 + H/2. Joined sizes are the length text, "x" and the
// width text run together ("600x300"), taken as a + b + m wide.

// The length text ls (width a) and the width text ws (width b).
void place_sizes(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                 const t_measured_text& ls, const t_measured_text& ws, double m, double h);

// A waste placed like a piece: its extent along x (length) as L with its text
// along_x first, its extent along y (width) as H with its text along_y.
void place_waste_sizes(t_drawing& drawing, const t_drawing_font& font, const t_waste& waste,
                       const t_measured_text& along_x, const t_measured_text& along_y, double m, double h);

// The sizes and one more text T; when no arrangement holds all three, the
// sizes alone as place_sizes would place them (with the label, a length
// text beside a width text that leaves no gap of m is moved m/2 to the right).
void place_sizes_and_label(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                           const t_measured_text& ls, const t_measured_text& ws, const t_measured_text& label,
                           double m, double h);
void place_sizes_and_customer(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                              const t_measured_text& ls, const t_measured_text& ws,
                              const t_measured_text& customer, double m, double h);

// The sizes, the label and the customer name; when no arrangement holds all
// four, the sizes alone. Joined sizes are then always three texts (length,
// "x", width) at the places the single text would take.
void place_sizes_label_and_customer(t_drawing& drawing, const t_drawing_font& font,
                                    const t_placed_piece& piece, const t_measured_text& ls,
                                    const t_measured_text& ws, const t_measured_text& label,
                                    const t_measured_text& customer, double m, double h);

// Label above customer name, both centred, when both fit across and two lines fit down.
void place_label_and_customer(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                              const t_measured_text& label, const t_measured_text& customer, double h);

// One text without fit test, centred: horizontal when the piece is at least
// as long as wide (measures within 1e-6), else turned.
void place_label(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                 const t_measured_text& label, double h);
void place_customer(t_drawing& drawing, const t_drawing_font& font, const t_placed_piece& piece,
                    const t_measured_text& customer, double h);

#endif
