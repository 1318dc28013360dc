/*
 * Passes a printout to the installed print function and reduces the outcome to a bool, logging an
 * error but not a cancel. The function pointer is never null, so it is called unchecked.
 */
#include "zarn2/print/print_runner.h"

#include <wx/cmndata.h>
#include <wx/log.h>

namespace
{

wxPrinterError print_on_a_printer(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data)
{
    wxPrinter printer(&data);
    if (printer.Print(parent, &printout, true))
    {
        data = printer.GetPrintDialogData();
        return wxPRINTER_NO_ERROR;
    }
    // Print returns false for a cancel as well as a failure; the last error tells them apart.
    return wxPrinter::GetLastError();
}

t_print_function g_print = print_on_a_printer;

} // namespace

t_print_function set_print_function(t_print_function function)
{
    const t_print_function previous = g_print;
    g_print = function != nullptr ? function : print_on_a_printer;
    return previous;
}

bool print_with_report(wxWindow* parent, wxPrintout& printout)
{
    // Local to the call, so choices written back into dialog_data end with it.
    wxPrintData print_data;
    wxPrintDialogData dialog_data(print_data);
    const wxPrinterError result = g_print(parent, printout, dialog_data);
    if (result == wxPRINTER_ERROR)
        wxLogError("%s", "There was a problem printing. Perhaps your current printer is not set correctly?");
    return result == wxPRINTER_NO_ERROR;
}
