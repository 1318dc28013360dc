// Projects whose texts are not UTF-8, as batch mode reads and writes them.
#include "geometry/windows_1252.h"
#include "tests/support/xml/xml_file_checks.h"

#include "program_run.h"
#include "two_materials_written.h"
#include "written_project.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{

// The file holds only what XML 1.0 allows, and its texts are UTF-8.
void expect_utf8_file(const std::string& path)
{
    const std::string bytes = bytes_of(path);
    ASSERT_FALSE(bytes.empty()) << path;
    EXPECT_EQ(xml_character_fault(bytes), "") << path;
    EXPECT_TRUE(is_utf8_text(bytes.c_str())) << path;
}

std::string encodings_case(const char* leaf)
{
    return std::string(TEST_DATA_DIR) + "/encodings/" + leaf;
}

} // namespace

// The two files of the fault: a project written in Latin-1 without an
// encoding declaration keeps its two materials apart and cuts no oak door
// from a beech board; a label with bytes past the last character, which
// batch mode wrote as U+FFFD, reads as the Windows-1252 text it is. Both are
// written back in UTF-8.
TEST(BatchRun, TextsOfAnotherEncodingAreReadAsWindows1252AndWrittenAsUtf8)
{
    const std::string folder = fresh_test_folder("encodings");
    const std::string home = fresh_test_folder("home");
    {
        const std::string written = folder + "/two_materials.xml";
        const t_program_run run =
            run_program({encodings_case("two_materials_named_in_latin1.xml"), written}, home);
        EXPECT_EQ(run.status, 0) << run.error_text;
        expect_utf8_file(written);
        expect_two_materials_kept_apart(written);
    }
    {
        const std::string written = folder + "/label.xml";
        const t_program_run run =
            run_program({encodings_case("a_label_with_bytes_past_the_last_character.xml"), written}, home);
        EXPECT_EQ(run.status, 0) << run.error_text;
        expect_utf8_file(written);
        t_written_project project;
        ASSERT_EQ(project.read(written), 1);
        ASSERT_EQ(project.parts.count, 1);
        EXPECT_STREQ(project.parts.items[0].label.text, "Shelf \xC3\xB4\xC2\x90\xE2\x82\xAC\xC2\x81 left");
    }
}

// A text holding a character no data file may hold saved otherwise than it
// read: the writer left the character out only as it wrote. It is left out
// as the file is read, so a project written by a run reads and is written by
// the next run byte for byte. (The job gives its number of stages: a project
// without one is written with the 0 of a record never read, which reads as
// 1.)
TEST(BatchRun, AProjectWrittenByARunIsWrittenAgainByteForByte)
{
    const std::string folder = fresh_test_folder("again");
    const std::string home = fresh_test_folder("home");
    const std::string job = folder + "/job.xml";
    std::ofstream(job, std::ios::binary)
        << "<?xml version=\"1.0\"?>\n<data><parts>"
           "<row><length>500</length><width>350</width><label> &#7; </label>"
           "<material>T\xFCr&#7;</material><customer>door&#7;  </customer></row>"
           "</parts><stock><row><length>1200</length><width>800</width>"
           "<material>T\xFCr</material><label>&#1;&#2;</label></row>"
           "</stock><technical_parameters><rectangular><number_of_stages>2"
           "</number_of_stages></rectangular></technical_parameters></data>\n";
    const std::string first = folder + "/first.xml";
    const std::string second = folder + "/second.xml";
    EXPECT_EQ(run_program({job, first}, home).status, 0);
    EXPECT_EQ(run_program({first, second}, home).status, 0);
    expect_utf8_file(first);
    EXPECT_TRUE(bytes_of(second) == bytes_of(first)) << "compare " << first << " with " << second;
    t_written_project project;
    ASSERT_EQ(project.read(first), 1);
    ASSERT_EQ(project.parts.count, 1);
    EXPECT_STREQ(project.parts.items[0].label.text, "  ");
    EXPECT_STREQ(project.parts.items[0].material.text, "T\xC3\xBCr");
    EXPECT_STREQ(project.parts.items[0].customer.text, "door  ");
    EXPECT_STREQ(project.stock.items[0].label.text, "");
    EXPECT_GT(project.sheets.count, 0) << "the part is cut from the board of its material";
}
