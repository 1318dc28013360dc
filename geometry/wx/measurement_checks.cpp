/*
 * Checks a typed measurement: parses it, tests it against a lower bound, rounds it to a
 * denominator and prints it back. The four public functions share one worker and differ only in
 * the bound and in whether a rejection is reported. Reports go through a replaceable, process-wide
 * sink, by default a message box.
 */
#include "geometry/wx/measurement_checks.h"

#include "texts/ui_text_table.h"

#include <wx/msgdlg.h>

#include <cstdint>
#include <memory>

namespace
{

// Never null, because the setter replaces null with the message box; the worker calls it
// unchecked.
t_measurement_message_sink g_measurement_message_sink = show_measurement_message_box;

enum class t_lower_bound
{
    positive,
    nonnegative
};

// Returns 0 when accepted, 1 when the text does not parse and 2 when the value breaks the bound. A
// rejection leaves text_out untouched, but after a 2 *value holds the parsed, unrounded number.
// The denominator is 2^(precision_index + 1): index 3 gives 16.
int check_measurement_text(const wxString& text, int precision_index, t_measure* value, wxString* text_out,
                           t_lower_bound bound, bool show_message)
{
    // A text that does not convert to UTF-8 reads as empty.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // narrow points into utf8, which must therefore stay alive until parse is done.
    const char* narrow = utf8.data() != nullptr ? utf8.data() : "";

    int result = 0;
    if (!value->parse(narrow))
        result = 1;
    else if (bound == t_lower_bound::positive ? *value <= 0.0 : *value < 0.0)
        result = 2;
    if (result != 0)
    {
        if (show_message)
            g_measurement_message_sink(wxString::FromUTF8(g_txt_invalid_number) + ": " + text, "Message");
        return result;
    }
    // 64 bits: at a precision index of 30 the denominator is 2^31.
    value->round_up_to_denominator(int64_t(1) << ((precision_index + 1) & 31));
    // Printed after rounding, so the text can differ from the one typed.
    if (text_out != nullptr)
    {
        std::unique_ptr<char[]> printed(value->to_text());
        *text_out = wxString::FromUTF8(printed.get());
    }
    return 0;
}

} // namespace

int parse_measurement_text_positive(const wxString& text, int precision_index, t_measure* value,
                                    wxString* text_out)
{
    return check_measurement_text(text, precision_index, value, text_out, t_lower_bound::positive, false);
}

int parse_measurement_text_nonnegative(const wxString& text, int precision_index, t_measure* value,
                                       wxString* text_out)
{
    return check_measurement_text(text, precision_index, value, text_out, t_lower_bound::nonnegative, false);
}

int validate_measurement_text_positive(const wxString& text, int precision_index, t_measure* value,
                                       wxString* text_out)
{
    return check_measurement_text(text, precision_index, value, text_out, t_lower_bound::positive, true);
}

int validate_measurement_text_nonnegative(const wxString& text, int precision_index, t_measure* value,
                                          wxString* text_out)
{
    return check_measurement_text(text, precision_index, value, text_out, t_lower_bound::nonnegative, true);
}

t_measurement_message_sink set_measurement_message_sink(t_measurement_message_sink sink)
{
    // Returning the previous sink lets a caller restore it after a temporary change.
    const t_measurement_message_sink old = g_measurement_message_sink;
    g_measurement_message_sink = sink != nullptr ? sink : show_measurement_message_box;
    return old;
}

void show_measurement_message_box(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxCENTRE);
}
