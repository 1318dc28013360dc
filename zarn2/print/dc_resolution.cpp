/*
 * Answers resolution queries through one replaceable function pointer, which is never null: it
 * starts as ask_the_dc, and installing null puts that back.
 */
#include "zarn2/print/dc_resolution.h"

#include <wx/dc.h>

namespace
{

wxSize ask_the_dc(const wxDC& dc)
{
    return dc.GetPPI();
}

t_dc_resolution_function g_resolution = ask_the_dc;

} // namespace

t_dc_resolution_function set_dc_resolution_function(t_dc_resolution_function function)
{
    const t_dc_resolution_function previous = g_resolution;
    g_resolution = function != nullptr ? function : ask_the_dc;
    return previous;
}

wxSize dc_resolution(const wxDC& dc)
{
    return g_resolution(dc);
}
