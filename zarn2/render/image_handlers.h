#ifndef ZARN_ZARN2_RENDER_IMAGE_HANDLERS_H
#define ZARN_ZARN2_RENDER_IMAGE_HANDLERS_H

// Installs the picture handlers of the GUI library (PNG, JPEG, BMP and the
// others wxInitAllImageHandlers installs), each only when none of its kind is
// installed yet: the library warns about every handler added twice. Main
// thread only.
void install_missing_image_handlers();

#endif
