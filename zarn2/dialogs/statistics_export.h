#ifndef ZARN_ZARN2_DIALOGS_STATISTICS_EXPORT_H
#define ZARN_ZARN2_DIALOGS_STATISTICS_EXPORT_H

#include <wx/string.h>

class t_statistics_zarn_window;

// Writes the window's tables chosen in its Save options as a CSV file at path
// (the format of write_statistics_csv), exactly as the tables show now: the
// shown columns, the cell texts. True when the whole file was written; false,
// with a file already at path left as it was, when it could not be made or
// a write failed. Main thread only.
bool export_statistics_csv(const t_statistics_zarn_window& window, const wxString& path, char separator);

#endif
