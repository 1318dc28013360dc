#ifndef ZARN_ZARN2_PRINT_PRINT_RUNNER_H
#define ZARN_ZARN2_PRINT_PRINT_RUNNER_H

#include <wx/print.h>

class wxWindow;

// Where the print commands hand their printouts: the default runs the
// system's print dialog over parent and prints (wxPrinter::Print with
// prompt), copying the print data chosen there back into data when it
// printed. Tests install their own, since there is no printer to print on.
// Returns wxPRINTER_NO_ERROR when printed, wxPRINTER_CANCELLED when the user
// cancelled, wxPRINTER_ERROR when printing failed. Main thread only.
typedef wxPrinterError (*t_print_function)(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data);
// Installs function; null restores the default. Returns the one it replaced.
t_print_function set_print_function(t_print_function function);

// Prints printout from default print data (every print starts from them
// again), through the installed print function. A printer error goes to the
// GUI library's error log as "There was a problem printing. Perhaps your
// current printer is not set correctly?"; a cancel reports nothing. True when
// printed.
bool print_with_report(wxWindow* parent, wxPrintout& printout);

#endif
