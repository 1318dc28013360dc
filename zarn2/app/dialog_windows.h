#ifndef ZARN_ZARN2_APP_DIALOG_WINDOWS_H
#define ZARN_ZARN2_APP_DIALOG_WINDOWS_H

class t_interface_settings_window;
class t_statistics_zarn_window;
class t_technical_settings_zarn_window;

// The dialogs the main window's tool buttons open, each made on first use
// with the main window as parent (and destroyed with it) and kept for the
// rest of the program; null before. Main thread only.
extern t_technical_settings_zarn_window* g_technical_settings_window;
extern t_statistics_zarn_window* g_statistics_window;
extern t_interface_settings_window* g_interface_settings_window;

#endif
