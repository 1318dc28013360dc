#ifndef ZARN_ZARN2_RENDER_WINDOW_RELAYOUT_H
#define ZARN_ZARN2_RENDER_WINDOW_RELAYOUT_H

class wxSize;
class wxWindow;

// The window and every window below it that is not a top-level one forget
// their best sizes, so that the next layout asks each control again (after
// its caption changed, say). window must not be null.
void forget_best_sizes(wxWindow* window);

// Lays out a window whose captions have changed (a new language, say): every
// window below it forgets its best size, then the window's sizer is laid out
// in room (from the corner of its client area; normally the client size)
// and each window below it that has a sizer in its own, outer ones first, so
// that each control gets the room its new caption needs. The window keeps
// its own size. top must not be null.
void lay_out_again(wxWindow* top, const wxSize& room);

// Lays the panel out twice at each of its size events. A row that wraps its
// controls (wxWrapSizer) inside a row of another kind learns the width it
// has only while it is laid out; the second layout gives its height to the
// rows around it. panel must not be null.
void lay_out_twice_on_size(wxWindow* panel);

#endif
