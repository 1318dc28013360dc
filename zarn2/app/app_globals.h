#ifndef ZARN_ZARN2_APP_APP_GLOBALS_H
#define ZARN_ZARN2_APP_APP_GLOBALS_H

class TManualLayoutEditor;
class t_main_zarn_window;
struct t_interface_layout;
struct t_interface_store;

// The shell's shared objects. Main thread only.

// Everything about the interface that survives a restart; first start 1
// until a settings file says otherwise.
extern t_interface_store g_interface_store;

// The window layout, made by the interactive start-up and freed by the
// shutdown; g_interface_store.layout points to the same record. Null before
// the start-up and in batch mode.
extern t_interface_layout* g_interface_layout;

// The one main window, made by the interactive start-up; it destroys itself
// when it closes. Null in batch mode.
extern t_main_zarn_window* g_main_window;

// The hand editor of rectangular layouts, made by the main window and deleted
// by its close (or by the shutdown when the window never closed); null
// otherwise.
extern TManualLayoutEditor* g_layout_editor;

#endif
