#ifndef ZARN_ZARN2_RENDER_GUI_FONT_H
#define ZARN_ZARN2_RENDER_GUI_FONT_H

class wxFont;
struct t_drawing_font;

// Conversions between font records (face, points, italic, bold) and the GUI
// library's fonts. The face is set through the font's native description, so
// a face that is not installed is replaced by a similar one by the font system
// and the font stays valid (text is always drawn). Main thread only.

// Sets font from record: style normal, weight normal, the record's point
// size, no underline, the face; then bold (700) and italic when set. The
// font's family, encoding and other properties stay as they were.
void apply_font_record(wxFont& font, const t_drawing_font& record);
// The same with the point size trunc(size * font_factor): 1.0 on screen and in
// pictures, the printer's own factor on paper.
void make_font_from_record(wxFont& font, const t_drawing_font& record, double font_factor);
// Sets record from font: size rounded to the nearest point, a new copy of the
// face ("" when it does not convert to UTF-8), bold only for the weight class
// exactly 700, italic only for the italic style (not slanted).
void font_record_from_font(const wxFont& font, t_drawing_font& record);
// Keeps a record whose font can be made with its face installed; otherwise
// replaces face and size by the system GUI font's (clearing italic and bold,
// which an empty face keeps), and when even that cannot be used by
// "Times New Roman" at 12 points. Nothing is reported.
void validate_font_record(t_drawing_font& record);

#endif
