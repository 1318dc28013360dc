#ifndef ZARN_ZARN2_PRINT_DC_RESOLUTION_H
#define ZARN_ZARN2_PRINT_DC_RESOLUTION_H

#include <wx/gdicmn.h>

class wxDC;

// The resolution in dots per inch of the device context a printout draws on:
// the printouts scale fonts and grids by it over the screen's. The default
// asks the device context itself (a printer page, the preview's page), never
// the printer setting, which need not be the page's. Tests install their own
// so that a picture page can stand for a printer page. Main thread only.
typedef wxSize (*t_dc_resolution_function)(const wxDC& dc);
// Installs function; null restores the default. Returns the one it replaced.
t_dc_resolution_function set_dc_resolution_function(t_dc_resolution_function function);
wxSize dc_resolution(const wxDC& dc);

#endif
