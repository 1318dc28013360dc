#include "geometry/wx/data_text.h"

#include "tests/support/xml/texts_for_xml.h"

#include <gtest/gtest.h>

#include <string>

// A record's text reached the toolkit through wxString::FromUTF8, which made
// a text of another encoding empty and stopped the program on bytes past
// U+10FFFF. Every text reaches it as the file readers read it: UTF-8 as it
// is, any other text as Windows-1252.
TEST(DataText, EveryTextReachesTheToolkitAsTheFileReadersReadIt)
{
    const struct
    {
        const char* why;
        const char* text;
        const char* shown; // UTF-8
    } cases[] = {
        {"plain text", "Door 2", "Door 2"},
        {"UTF-8 accents", "T\xC3\xBCr", "T\xC3\xBCr"},
        {"a character beyond the basic plane", "\xF0\x9F\x94\xA7", "\xF0\x9F\x94\xA7"},
        {"a Latin-1 label", "T\xFCr", "T\xC3\xBCr"},
        {"bytes past U+10FFFF", "Shelf \xF4\x90\x80\x81 left",
         "Shelf \xC3\xB4\xC2\x90\xE2\x82\xAC\xC2\x81 left"},
        {"a surrogate written as UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"the empty text", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const wxString shown = data_text(c.text);
        EXPECT_EQ(std::string(shown.utf8_str().data()), c.shown);
        EXPECT_EQ(shown, wxString::FromUTF8(c.shown));
    }
    EXPECT_TRUE(data_text(nullptr).empty());
    for (const t_xml_text_case& c : texts_in_other_encodings())
    {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(data_text(c.text.c_str()).empty());
    }
}
