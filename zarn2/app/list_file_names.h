#ifndef ZARN_ZARN2_APP_LIST_FILE_NAMES_H
#define ZARN_ZARN2_APP_LIST_FILE_NAMES_H

#include <wx/string.h>

#include <ctime>

// The names the list commands give files, and the clock they read. Main
// thread only.

// Fills *now with the current local time. The default reads the system
// clock; tests install a fixed one.
typedef void (*t_app_clock)(struct tm* now);

// Installs clock; null restores the default. Returns the one it replaced.
t_app_clock set_app_clock(t_app_clock clock);
// The local time by the installed clock.
struct tm app_local_time();

// The name Save proposes for a parts list: the current text of "PIECES", "_"
// and the time as "%Y_%m_%d_%H_%M_%S", without an extension.
wxString proposed_parts_file_name(const struct tm& now);

// The name of a backup copy of the stock library: "stock_" and year, month
// (1 .. 12), day, hour, minute and second joined by "_", each in decimal
// without leading zeros, then ".xml" (stock_2022_1_5_9_3_7.xml).
wxString stock_backup_file_name(const struct tm& now);

// The extension of the path's file name in lower case; "" when it has none.
wxString lower_case_extension(const wxString& path);

#endif
