/*
 * Checks the conversions between t_drawing_font records and wxFont in both directions, and the
 * repair of records that name an unusable face. The tests are tables of rows, and SCOPED_TRACE
 * prints the row's reason when an expectation fails. Targets start with misleading attributes, so
 * a conversion that forgets to write one is caught. The results depend on the fonts of the
 * machine: DejaVu Serif has to be installed, and the made-up face must not be.
 */
#include "zarn2/render/gui_font.h"

#include "project/settings/drawing_font.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/fontenum.h>
#include <wx/settings.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

const char* const k_absent_face = "Zz Absent Face For Tests";

// The UTF-8 buffer may be a temporary that ends with this statement, so the bytes are copied into
// a std::string; returning the pointer would leave it dangling.
std::string face_of(const wxFont& font)
{
    return std::string(font.GetFaceName().utf8_str().data());
}

// Not plain at all: 20 points, underlined, bold and italic. A conversion that leaves the size,
// style, weight or underline untouched therefore fails in at least one row.
wxFont plain_font()
{
    return wxFont(wxFontInfo(20).Underlined().Bold().Italic().FaceName("DejaVu Sans Mono"));
}

TEST(GuiFontTest, RecordsBecomeFonts)
{
    struct Case
    {
        const char* why;
        t_drawing_font record;
        bool italic;
        bool bold;
    };
    // The record's arguments are face, size, italic and bold, in that order, so the third row is
    // bold but upright.
    const std::vector<Case> cases = {
        {"italic and bold", t_drawing_font("DejaVu Serif", 10, true, true), true, true},
        {"neither: the font's own style and weight are reset",
         t_drawing_font("DejaVu Serif", 10, false, false), false, false},
        {"the default face, not installed here", t_drawing_font("Times New Roman", 10, false, true), false,
         true},
        {"a face the system does not know", t_drawing_font(k_absent_face, 10, true, false), true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxFont font = plain_font();
        apply_font_record(font, c.record);
        ASSERT_TRUE(font.IsOk()) << "the font system stands in for a missing face";
        // The font has to report the requested name even for a missing face, so reading the name
        // back does not reveal a substitution.
        EXPECT_EQ(face_of(font), c.record.face);
        EXPECT_EQ(font.GetPointSize(), 10);
        EXPECT_EQ(font.GetStyle() == wxFONTSTYLE_ITALIC, c.italic);
        EXPECT_EQ(font.GetWeight(), c.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        EXPECT_FALSE(font.GetUnderlined());

        // Text in such a font has a size: it is drawn.
        wxBitmap bitmap(10, 10);
        // A memory DC needs a bitmap selected into it before it can measure; the 10 by 10 pixels
        // do not limit the extent.
        wxMemoryDC dc(bitmap);
        dc.SetFont(font);
        EXPECT_GT(dc.GetTextExtent("W").GetWidth(), 0);
    }
}

TEST(GuiFontTest, FontFactorScalesThePointSizeWithTruncation)
{
    struct Case
    {
        const char* why;
        int32_t size;
        double factor;
        int expected;
    };
    // The last two rows separate truncation from rounding: 5.5 must give 5 and 13.5 must give 13,
    // where rounding to nearest would give 6 and 14.
    const std::vector<Case> cases = {
        {"screen and pictures", 12, 1.0, 12},
        {"10 points at 1.5", 10, 1.5, 15},
        {"trunc(5.5)", 10, 0.55, 5},
        {"trunc(13.5)", 9, 1.5, 13},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxFont font = plain_font();
        make_font_from_record(font, t_drawing_font("DejaVu Sans", c.size, false, true), c.factor);
        EXPECT_EQ(font.GetPointSize(), c.expected);
        EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    }
}

TEST(GuiFontTest, FontsBecomeRecords)
{
    struct Case
    {
        const char* why;
        int weight;
        wxFontStyle style;
        double points;
        bool bold;
        bool italic;
        int32_t size;
    };
    // The opposite direction rounds halves up instead of truncating: 10.5 gives 11 and 10.25 gives
    // 10. Bold is an equality test on the weight, so 600 and 800 on either side of 700 both give a
    // clear flag.
    const std::vector<Case> cases = {
        {"normal", 400, wxFONTSTYLE_NORMAL, 11, false, false, 11},
        {"bold is exactly 700", 700, wxFONTSTYLE_NORMAL, 11, true, false, 11},
        {"semibold is not bold", 600, wxFONTSTYLE_NORMAL, 11, false, false, 11},
        {"extra bold is not bold", 800, wxFONTSTYLE_NORMAL, 11, false, false, 11},
        {"italic", 400, wxFONTSTYLE_ITALIC, 11, false, true, 11},
        {"slanted is not italic", 400, wxFONTSTYLE_SLANT, 11, false, false, 11},
        {"a half point rounds up", 400, wxFONTSTYLE_NORMAL, 10.5, false, false, 11},
        {"less than a half rounds down", 400, wxFONTSTYLE_NORMAL, 10.25, false, false, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxFont font(wxFontInfo(c.points).FaceName("DejaVu Serif"));
        font.SetNumericWeight(c.weight);
        font.SetStyle(c.style);
        // Both flags start as the opposite of the expected ones, and face and size start wrong, so
        // each field must really be written.
        t_drawing_font record("Old Face", 3, !c.italic, !c.bold);
        font_record_from_font(font, record);
        EXPECT_STREQ(record.face, "DejaVu Serif");
        EXPECT_EQ(record.size, c.size);
        EXPECT_EQ(record.bold, c.bold ? 1 : 0);
        EXPECT_EQ(record.italic, c.italic ? 1 : 0);
    }
}

TEST(GuiFontTest, ValidationKeepsUsableRecordsAndReplacesOthers)
{
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const std::string gui_face = face_of(gui);
    // Same half-up rounding as in the record conversion, so a GUI font of 10.5 points is expected
    // as 11.
    const int32_t gui_size = static_cast<int32_t>(gui.GetFractionalPointSize() + 0.5);
    ASSERT_TRUE(wxFontEnumerator::IsValidFacename(gui.GetFaceName())) << "the system GUI font can be used";
    ASSERT_FALSE(wxFontEnumerator::IsValidFacename(k_absent_face));

    struct Case
    {
        const char* why;
        t_drawing_font record;
        std::string face;
        int32_t size;
        bool italic;
        bool bold;
    };
    const std::vector<Case> cases = {
        {"an installed face stays as it is", t_drawing_font("DejaVu Serif", 9, true, true), "DejaVu Serif", 9,
         true, true},
        {"an unknown face becomes the GUI font, plain", t_drawing_font(k_absent_face, 9, true, true),
         gui_face, gui_size, false, false},
        {"an empty face becomes the GUI font and keeps its flags", t_drawing_font("", 9, true, false),
         gui_face, gui_size, true, false},
        {"the default face where it is not installed", t_drawing_font(), gui_face, gui_size, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Validation changes the record in place, so it works on a copy of the const row.
        t_drawing_font record(c.record);
        // GTEST_SKIP returns from the whole test, not just from this row. The row it concerns
        // stands last, so the earlier ones have been checked by then; a row added after it could
        // be skipped too.
        if (std::strcmp(record.face, "Times New Roman") == 0 &&
            wxFontEnumerator::IsValidFacename(record.face))
            GTEST_SKIP() << "the default face is installed here";
        validate_font_record(record);
        EXPECT_EQ(std::string(record.face), c.face);
        EXPECT_EQ(record.size, c.size);
        EXPECT_EQ(record.italic, c.italic ? 1 : 0);
        EXPECT_EQ(record.bold, c.bold ? 1 : 0);
    }
}

} // namespace
