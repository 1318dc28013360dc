#ifndef ZARN_ZARN2_RENDER_LEAST_WIDTH_H
#define ZARN_ZARN2_RENDER_LEAST_WIDTH_H

class wxSizer;

// The least width in which every control the sizer holds still gets the
// width it needs: a row that wraps (wxWrapSizer) may put each of its items
// on a line of its own, and a window that scrolls its content (a grid)
// needs no width of its own. Hidden items count for nothing; borders count.
// A sizer of another kind than these rows, columns and wrapping rows counts
// with its own least size.
int least_width(wxSizer& sizer);

#endif
