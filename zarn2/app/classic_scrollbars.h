#ifndef ZARN_ZARN2_APP_CLASSIC_SCROLLBARS_H
#define ZARN_ZARN2_APP_CLASSIC_SCROLLBARS_H

class wxWindow;

// Gives a scrolled window (a grid, say) the toolkit's classic scrollbars,
// shown beside its content whenever it scrolls, instead of the thin bars
// that fade in over the content while the pointer moves on it and fade out
// some seconds after it has left. Each step of that fading redraws all the
// content under the bars: a grid of many cells costs a third of a second of
// processor time each time the pointer leaves it, and more with many rows.
// A window that is not a scrolled one of the toolkit, or a null one, is left
// as it is. Main thread only.
void use_classic_scrollbars(wxWindow* window);

#endif
