// The main window may use the drawings.
#include "zarn2/drawing/drawing_text.h"
