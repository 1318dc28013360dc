/*
 * Checks that make_timestamp_text gives six digit groups joined by underscores, the first four
 * digits long, the rest two.
 */
#include "geometry/wx/time_stamp_text.h"

#include <gtest/gtest.h>

#include <wx/regex.h>

namespace
{

TEST(TimeStampText, HasTheStampForm)
{
    const wxString stamp = make_timestamp_text();
    wxRegEx form("^[0-9]{4}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}$");
    EXPECT_TRUE(form.Matches(stamp)) << stamp.utf8_str().data();
}

} // namespace
