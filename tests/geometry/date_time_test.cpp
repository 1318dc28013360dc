/*
 * Checks time stamps, the XML and dash-separated forms of a date, and a few file helpers. Date
 * fields keep the raw values of struct tm throughout, with years counted from 1900 and months from
 * 0; only the time stamp turns them into calendar numbers. The file tests work in a temporary
 * directory made afresh for each test and removed after it.
 */
#include "geometry/date_time.h"
#include "geometry/file_utils.h"
#include "geometry/time_stamp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

// 7 March 2024, 14:05:09, no daylight saving.
struct tm example_time()
{
    struct tm t = {};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    t.tm_isdst = 0;
    return t;
}

TEST(DateTime, TimeStampOfAFixedTime)
{
    // The formatter hands over an array the caller must free with delete[], hence the char[] form
    // of unique_ptr.
    std::unique_ptr<char[]> stamp(format_time_stamp_of(example_time()));
    EXPECT_STREQ(stamp.get(), "2024_03_07_14_05_09");

    std::unique_ptr<char[]> now(format_time_stamp());
    // Four digits for the year and five times an underscore with two digits: 4 + 5 * 3 = 19.
    EXPECT_EQ(std::strlen(now.get()), 19u);
}

TEST(DateTime, ConstructorTakesTheLocalTime)
{
    t_date_time now;
    EXPECT_GE(now.year, 124);
    EXPECT_GE(now.mday, 1);
    now.clear();
    EXPECT_EQ(now.year, 0);
    EXPECT_EQ(now.mday, 0);
}

TEST(DateTime, XmlKeepsRawValuesInOrder)
{
    t_date_time time;
    time.set(example_time());
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("creation_time");
    time.write_xml(element);

    std::string names;
    for (pugi::xml_node child : element.children())
        names += std::string(child.name()) + "=" + child.text().get() + " ";
    EXPECT_EQ(names, "year=124 mon=2 mday=7 hour=14 min=5 sec=9 isdst=0 ");

    t_date_time back;
    EXPECT_TRUE(back.read_xml(element));
    EXPECT_EQ(back.year, 124);
    EXPECT_EQ(back.mon, 2);
    EXPECT_EQ(back.sec, 9);

    // back still holds the values read above, so the zeros prove that missing children overwrite
    // old fields. The read reports success even then.
    pugi::xml_node bare = doc.append_child("bare");
    EXPECT_TRUE(back.read_xml(bare));
    const int32_t fields[] = {back.year, back.mon, back.mday, back.hour, back.min, back.sec, back.isdst};
    for (int32_t f : fields)
        EXPECT_EQ(f, 0) << "a missing child reads as 0";
}

TEST(DateTime, DashText)
{
    t_date_time time;
    time.set(example_time());
    std::unique_ptr<char[]> dashes(time.to_dash_text());
    // Each field is followed by a dash, the last one too, and numbers are not padded. The reader
    // depends on that final dash, as the rows below show.
    EXPECT_STREQ(dashes.get(), "124-2-7-14-5-9-0-");

    const struct
    {
        const char* why;
        const char* text;
        bool ok;
        int32_t year, mon, sec, isdst;
    } cases[] = {
        {"round trip", "124-2-7-14-5-9-0-", true, 124, 2, 9, 0},
        {"seventh piece ending in a dash sets isdst", "124-2-7-14-5-9-1-", true, 124, 2, 9, 1},
        {"seventh piece without its dash gives isdst 0", "124-2-7-14-5-9-1", true, 124, 2, 9, 0},
        {"a piece without its dash stops; isdst is 1 after the year", "125-3-7", false, 125, 3, -1, 1},
        {"no dash at all reads nothing", "125", false, -1, -1, -1, -1},
    };
    for (const auto& c : cases)
    {
        t_date_time t;
        // -1 marks a field the parser never touched. In "125-3-7" the year and month are stored,
        // the 7 has no dash and ends the parse, and sec keeps its -1.
        t.year = t.mon = t.mday = t.hour = t.min = t.sec = t.isdst = -1;
        EXPECT_EQ(t.from_dash_text(c.text), c.ok) << c.why;
        EXPECT_EQ(t.year, c.year) << c.why;
        EXPECT_EQ(t.mon, c.mon) << c.why;
        EXPECT_EQ(t.sec, c.sec) << c.why;
        EXPECT_EQ(t.isdst, c.isdst) << c.why;
    }
}

class FileUtilsTest : public ::testing::Test
{
  protected:
    std::string dir;

    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/zarn_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        // rmdir removes only an empty directory, so the contents go first. Failures are ignored,
        // as a test may end before it has made them.
        std::remove((dir + "/five.bin").c_str());
        rmdir((dir + "/made").c_str());
        rmdir(dir.c_str());
    }
};

TEST_F(FileUtilsTest, DirectoriesAndSizes)
{
    EXPECT_FALSE(is_directory((dir + "/missing").c_str()));
    EXPECT_FALSE(is_directory(nullptr));
    EXPECT_TRUE(is_directory(dir.c_str()));

    const std::string file = dir + "/five.bin";
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite("12345", 1, 5, f);
    // Closing flushes the buffered bytes; before that the size on disk could still read 0.
    std::fclose(f);
    EXPECT_EQ(get_file_size(file.c_str()), 5u);
    EXPECT_FALSE(is_directory(file.c_str())) << "a file is no directory";
    // A missing file reports size 0, so the size alone cannot show whether a file exists.
    EXPECT_EQ(get_file_size((dir + "/missing").c_str()), 0u);

    const std::string made = dir + "/made";
    EXPECT_TRUE(make_directory(made.c_str()));
    EXPECT_TRUE(is_directory(made.c_str()));
    EXPECT_FALSE(make_directory(made.c_str())) << "it exists already";
}

} // namespace
