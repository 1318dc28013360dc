/*
 * Defines the shell's shared objects; the pointers start null until start-up fills them.
 */
#include "zarn2/app/app_globals.h"

#include "project/settings/interface_store.h"

t_interface_store g_interface_store;
t_interface_layout* g_interface_layout = nullptr;
t_main_zarn_window* g_main_window = nullptr;
TManualLayoutEditor* g_layout_editor = nullptr;
