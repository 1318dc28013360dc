#ifndef ZARN_ZARN2_APP_STOCK_LIBRARY_NOT_SAVED_H
#define ZARN_ZARN2_APP_STOCK_LIBRARY_NOT_SAVED_H

#include <wx/string.h>

class wxWindow;

// Tells, at the close of a session that left the stock library as it was
// and changed the stock list, where that stock went: an "Info" box over
// parent naming the backup copy (backup) that holds it, its path on a line
// of its own; or, when that copy was not written either, an "Error" box
// naming it as a file that could not be saved (only the first line when
// there is no backup folder). Reads the message buffers: main thread only.
void report_stock_library_not_saved(const wxString& backup, bool backup_written, wxWindow* parent);

#endif
