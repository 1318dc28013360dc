// A wx-free drawing file reaching into the main window.
#include "zarn2/app/main_zarn_window.h"
