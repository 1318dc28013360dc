// The main window may use the drawings.
#include "drawing/drawing_text.h"
