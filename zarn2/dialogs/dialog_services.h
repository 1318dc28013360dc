#ifndef ZARN_ZARN2_DIALOGS_DIALOG_SERVICES_H
#define ZARN_ZARN2_DIALOGS_DIALOG_SERVICES_H

#include <wx/string.h>

class wxFont;
class wxFontData;
class wxWindow;

// What the dialogs hand to the system besides message boxes: opening an
// address in the user's web browser and running the font chooser. The
// defaults call the GUI library; tests install their own. Main thread only.

// Opens address in the default browser; false when it could not be started.
typedef bool (*t_browser_launcher)(const wxString& address);
// Installs launcher; null restores the default. Returns the one it replaced.
t_browser_launcher set_browser_launcher(t_browser_launcher launcher);
bool launch_browser(const wxString& address);

// Runs the font chooser modally over parent, starting from data; true with
// *chosen when the user confirmed a font, false (chosen untouched) otherwise.
typedef bool (*t_font_chooser)(wxWindow* parent, const wxFontData& data, wxFont* chosen);
// Installs chooser; null restores the default. Returns the one it replaced.
t_font_chooser set_font_chooser(t_font_chooser chooser);
bool choose_font(wxWindow* parent, const wxFontData& data, wxFont* chosen);

#endif
