#ifndef ZARN_DRAWING_SHEET_DRAWING_H
#define ZARN_DRAWING_SHEET_DRAWING_H

struct t_drawing;
struct t_interface_settings;
struct t_sheet_result;

// Appends the drawing of a rectangular result sheet to drawing (which the
// caller has emptied): one layer "draw" holding the sheet at (0, 0) outlined
// in black, every cut as a green line, every piece (filled in its colour in
// the colour view, else white) and every waste (light grey and solid in the
// colour view, else hatched in black), then updates the extent. Reads only
// show_color_pieces_2d of settings. The texts come afterwards from
// annotate_sheet_drawing. Main thread only.
void build_sheet_drawing(const t_sheet_result& sheet, t_drawing& drawing,
                         const t_interface_settings& settings);

#endif
