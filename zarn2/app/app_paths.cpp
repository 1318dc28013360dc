/*
 * Defines the path globals that start-up code and batch mode fill.
 */
#include "zarn2/app/app_paths.h"

t_app_paths g_app_paths;

wxString g_stop_file_path;
