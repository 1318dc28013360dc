#ifndef ZARN_DRAWING_SHAPE_DRAWING_H
#define ZARN_DRAWING_SHAPE_DRAWING_H

struct t_drawing;
struct t_shape_list;
struct t_shape_with_holes;

// Previews of outlines, each in one layer "first layer", ending with the
// extent updated. The caller has emptied drawing. Main thread only.

// A part's or stock item's shape (the grids' Shape cells): the main outline,
// then every hole in order, all black without fill. Nothing, not even the
// layer, for a null shape or one without main outline.
void build_shape_drawing(const t_shape_with_holes* shape, t_drawing& drawing);

// The shape editor's outlines in list order, without fill: red for the
// highlighted entry (under the mouse), green for a selected one, black for
// the others. Nothing, not even the layer, for a list without entries.
void build_shape_list_drawing(const t_shape_list& list, t_drawing& drawing);

#endif
