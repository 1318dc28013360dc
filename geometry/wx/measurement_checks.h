#ifndef ZARN_GEOMETRY_WX_MEASUREMENT_CHECKS_H
#define ZARN_GEOMETRY_WX_MEASUREMENT_CHECKS_H

#include "geometry/measure.h"

#include <wx/string.h>

// The checks of a typed dimension: parse the text (UTF-8) into *value, test
// the lower bound, round the fraction up to 1/2^((precision_index + 1) mod 32)
// and print it back into *text_out. Results: 0 accepted, 1 not a number, 2 out
// of range; *text_out changes only on 0. An empty or blank text leaves *value
// as passed in, and the bound is tested on that. Main thread only.

// Refuse a value <= 0 (within 1e-6), silently.
int parse_measurement_text_positive(const wxString& text, int precision_index, t_measure* value,
                                    wxString* text_out);
// Refuse a value < 0 (within 1e-6), silently.
int parse_measurement_text_nonnegative(const wxString& text, int precision_index, t_measure* value,
                                       wxString* text_out);
// As above, but on results 1 and 2 show "<Invalid number>: <text>" titled
// "Message" through the measurement message sink.
int validate_measurement_text_positive(const wxString& text, int precision_index, t_measure* value,
                                       wxString* text_out);
int validate_measurement_text_nonnegative(const wxString& text, int precision_index, t_measure* value,
                                          wxString* text_out);

// Where the validating checks send their message. The default shows a modal
// message box without parent (wxOK | wxCENTRE); tests install their own.
typedef void (*t_measurement_message_sink)(const wxString& message, const wxString& caption);
// Installs sink; null restores the default. Returns the sink it replaced.
t_measurement_message_sink set_measurement_message_sink(t_measurement_message_sink sink);
void show_measurement_message_box(const wxString& message, const wxString& caption);

#endif
