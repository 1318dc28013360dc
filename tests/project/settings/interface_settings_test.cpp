/*
 * Checks the defaults of t_interface_settings, its XML form and its settings file. The central
 * theme is what a read does when an element is missing: nested records and image margins keep
 * their value, while several plain values are set to a fixed one that may differ from the default.
 * Tests therefore put unusual values into the object before reading. The last test goes through a
 * real file in a scratch folder and checks that a refused file leaves the settings as they were.
 */
#include "project/settings/interface_settings.h"

#include "project/settings_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(InterfaceSettings, ResetGivesTheGridFontFourteenPoints)
{
    t_interface_settings s;
    EXPECT_STREQ(s.language.text, "English");
    EXPECT_EQ(s.font.size, 12);
    EXPECT_EQ(s.font_grid.size, 14);
    EXPECT_EQ(s.font_print.size, 12);
    // Face, size and flags all differ from the defaults, so reset has to replace each of them.
    s.font_grid = t_drawing_font("Arial", 30, true, true);
    s.reset();
    EXPECT_STREQ(s.font_grid.face, "Times New Roman");
    EXPECT_EQ(s.font_grid.size, 14) << "the fonts are reset first, then the grid font is set to 14";
    EXPECT_EQ(s.font_grid.bold, 0);
}

TEST(InterfaceSettings, DisplayOptionsReadTheirOwnIfMissingValues)
{
    t_display_options_2d d2;
    // Both flags start as the opposite of what the reader should give, so a flag that was merely
    // left alone would fail the test.
    d2.show_color_pieces_2d = 0;
    d2.show_edge_band = 1;
    pugi::xml_document doc;
    d2.read_xml(parse_element(doc, "<show_info_2d><show_part_size_2d>0</show_part_size_2d></show_info_2d>"));
    EXPECT_EQ(d2.show_part_size_2d, 0);
    EXPECT_EQ(d2.show_color_pieces_2d, 1) << "a missing colour flag reads 1";
    EXPECT_EQ(d2.show_edge_band, 0) << "a missing edge band flag reads 0 although the default is 1";

    t_display_options_1d d1;
    EXPECT_EQ(d1.as_text, 1);
    d1.read_xml(parse_element(doc, "<show_info_1d/>"));
    EXPECT_EQ(d1.as_text, 0) << "a missing as_text reads 0 although the default is 1";
    EXPECT_EQ(d1.show_part_size_1d, 1);
}

TEST(InterfaceSettings, CustomTextAndCompanyAddressSurviveAWriteAndARead)
{
    t_interface_settings s;
    s.show_info_2d.show_custom_text_for_parts = 1;
    // The characters <, > and & must be escaped on writing and restored on reading; otherwise this
    // text would break the element it stands in.
    s.show_info_2d.custom_text_for_parts = "Batch <7> & sons";
    s.my_company.city = "Kleinstadt";
    s.my_company.phone = "+49 1";
    pugi::xml_document doc;
    s.write_xml(doc.append_child("interface_settings"));

    t_interface_settings r;
    r.read_xml(doc.child("interface_settings"));
    EXPECT_EQ(r.show_info_2d.show_custom_text_for_parts, 1);
    EXPECT_STREQ(r.show_info_2d.custom_text_for_parts.text, "Batch <7> & sons");
    EXPECT_STREQ(r.my_company.city.text, "Kleinstadt");
    EXPECT_STREQ(r.my_company.phone.text, "+49 1");

    // The object still has the city from the first read and now a zip as well. The next element
    // holds just a name, so both must end up empty: a company element that is present replaces the
    // record as a whole.
    r.my_company.zip = "12345";
    r.read_xml(parse_element(
        doc, "<interface_settings><my_company><name>N</name></my_company></interface_settings>"));
    EXPECT_STREQ(r.my_company.name.text, "N");
    EXPECT_STREQ(r.my_company.city.text, "") << "a company element without city empties the city";
    EXPECT_STREQ(r.my_company.zip.text, "");
}

TEST(InterfaceSettings, ReaderKeepsMembersWithoutElementAndGivesScalarsTheirIfMissingValues)
{
    t_interface_settings s;
    // From here to the language, each member gets a value that a read of an empty element could
    // not produce by itself. Afterwards the font, statistics, DXF and company records and the 2D
    // margin must be unchanged, while the image size, mirror and language must have changed to
    // 720, 1 and "English".
    s.font = t_drawing_font("Arial", 9, false, false);
    s.print_statistics_options_2d.cuts = 0;
    s.dxf_export_options.font_height = 7.0;
    s.my_company.city = "Kept";
    s.image_margin_2d = 33;
    s.image_size_to_file = 99;
    s.mirror = 0;
    s.language = "German";
    pugi::xml_document doc;
    s.read_xml(parse_element(doc, "<interface_settings/>"));
    EXPECT_STREQ(s.font.face, "Arial") << "member records are read only when their element is present";
    EXPECT_EQ(s.print_statistics_options_2d.cuts, 0);
    EXPECT_DOUBLE_EQ(s.dxf_export_options.font_height, 7.0);
    EXPECT_STREQ(s.my_company.city.text, "Kept");
    EXPECT_EQ(s.image_margin_2d, 33) << "image margins keep their value when missing";
    EXPECT_EQ(s.image_size_to_file, 720);
    EXPECT_EQ(s.mirror, 1);
    EXPECT_STREQ(s.language.text, "English");
}

TEST(InterfaceSettings, CellAndDesignMarginsAreWrittenButNeverRead)
{
    t_interface_settings s;
    // The values 3 and 4 differ from the defaults 1 and 5, which the second object must still have
    // after reading this document.
    s.cell_margin = 3;
    s.design_margin = 4;
    pugi::xml_document doc;
    s.write_xml(doc.append_child("interface_settings"));
    EXPECT_STREQ(doc.child("interface_settings").child_value("cell_margin"), "3");
    EXPECT_STREQ(doc.child("interface_settings").child_value("design_margin"), "4");

    t_interface_settings r;
    r.read_xml(doc.child("interface_settings"));
    EXPECT_EQ(r.cell_margin, 1);
    EXPECT_EQ(r.design_margin, 5);
}

// The reader does not compare the name with a list of languages, so code that uses the language
// must cope with a name it does not know.
TEST(InterfaceSettings, UnknownLanguageIsStoredUnchanged)
{
    t_interface_settings s;
    pugi::xml_document doc;
    s.read_xml(parse_element(
        doc, "<interface_settings><language>Klingon (tlhIngan)</language></interface_settings>"));
    EXPECT_STREQ(s.language.text, "Klingon (tlhIngan)");
}

TEST(InterfaceSettings, CopiesAreDeep)
{
    t_interface_settings s;
    s.language = "Dutch";
    s.show_info_2d.custom_text_for_parts = "text";
    s.my_company.email = "a@b";
    s.font_print.set_face("Courier");
    s.dxf_export_options.parts_layer_name = "P";
    t_interface_settings copy(s);
    // One text in the settings themselves and one in each of four nested records is changed after
    // the copy. A record that copied just its pointer would show the new text or freed memory.
    s.language = "Swedish";
    s.show_info_2d.custom_text_for_parts = "other";
    s.my_company.email = "c@d";
    s.font_print.set_face("Arial");
    s.dxf_export_options.parts_layer_name = "Q";
    EXPECT_STREQ(copy.language.text, "Dutch");
    EXPECT_STREQ(copy.show_info_2d.custom_text_for_parts.text, "text");
    EXPECT_STREQ(copy.my_company.email.text, "a@b");
    EXPECT_STREQ(copy.font_print.face, "Courier");
    EXPECT_STREQ(copy.dxf_export_options.parts_layer_name.text, "P");
}

TEST(InterfaceSettingsFile, RoundTripAndRefusals)
{
    t_scratch_folder folder;
    const std::string path = folder.path("settings.xml");
    t_interface_settings s;
    s.language = "French";
    // 87.25 is exact in binary, so the way through decimal text loses nothing and the comparison
    // can be strict.
    s.print_options.print_magnification = 87.25;
    ASSERT_TRUE(write_interface_settings_file(s, path.c_str()));
    t_interface_settings r;
    ASSERT_TRUE(read_interface_settings_file(r, path.c_str()));
    EXPECT_STREQ(r.language.text, "French");
    EXPECT_DOUBLE_EQ(r.print_options.print_magnification, 87.25);

    struct Case
    {
        const char* why;
        const char* text;
    };
    // A file is accepted when it is well formed and its data root holds an interface_settings
    // section. Each entry breaks one of these conditions.
    const std::vector<Case> refused = {
        {"malformed XML", "<data><interface_settings>"},
        {"another root", "<other><interface_settings><language>X</language></interface_settings></other>"},
        {"an empty data element", "<data/>"},
        {"data without the section", "<data><first_start>1</first_start></data>"},
    };
    for (const Case& c : refused)
    {
        ASSERT_TRUE(write_bytes(path, c.text));
        // A new object for each case, with a language that is not the default, shows that a
        // refused read neither stores nor resets anything.
        t_interface_settings untouched;
        untouched.language = "Kept";
        EXPECT_FALSE(read_interface_settings_file(untouched, path.c_str())) << c.why;
        EXPECT_STREQ(untouched.language.text, "Kept") << c.why;
    }
    t_interface_settings untouched;
    // A file that cannot be found is refused through the return value, in the same way as a
    // malformed one.
    EXPECT_FALSE(read_interface_settings_file(untouched, folder.path("missing.xml").c_str()));
}

} // namespace
