/*
 * Lets a validating check open its real wxMessageDialog, with no recorder in between.
 * wxTEST_DIALOG intercepts the modal call and passes the dialog to an expectation object, which
 * copies its details into a t_seen_box for the test to inspect afterwards.
 */
#include "geometry/wx/measurement_checks.h"

#include "texts/ui_text_table.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{

struct t_seen_box
{
    wxString message;
    wxString caption;
    long style = 0;
    // Starts as true, so the false expected later must come from the dialog itself.
    bool has_parent = true;
};

// Answers the message box with OK and notes what it showed.
class t_expect_message_box : public wxExpectModalBase<wxMessageDialog, t_expect_message_box>
{
  public:
    explicit t_expect_message_box(t_seen_box* seen) : m_seen(seen) {}

  protected:
    // Being const, it can't store results in the object and writes through m_seen instead. The
    // returned id stands for the user's answer.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen->message = dialog->GetMessage();
        m_seen->caption = dialog->GetCaption();
        m_seen->style = dialog->GetMessageDialogStyle();
        m_seen->has_parent = dialog->GetParent() != nullptr;
        return wxID_OK;
    }

  private:
    t_seen_box* m_seen;
};

TEST(MeasurementMessageBox, ValidatingCheckShowsTheModalBox)
{
    copy_ui_text(g_txt_invalid_number, "Invalid number");
    t_seen_box seen;
    t_measure value;
    wxString text_out = "unchanged";
    int result = -1;
    wxTEST_DIALOG(result = validate_measurement_text_positive("abc", 3, &value, &text_out),
                  t_expect_message_box(&seen));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(seen.message, "Invalid number: abc");
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_TRUE(seen.style & wxOK);
    EXPECT_TRUE(seen.style & wxCENTRE);
    EXPECT_FALSE(seen.has_parent);
    EXPECT_EQ(text_out, "unchanged");
}

} // namespace
