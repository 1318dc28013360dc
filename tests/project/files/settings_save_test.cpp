/*
 * Checks that a settings save either replaces its target completely or reports failure and leaves
 * the folder as it was. Three different save functions are wrapped to one shape, a path in and
 * success out, so the first two tests put each of them through the same failures in a scratch
 * folder of its own. The last test checks file permissions through the technical file writer
 * alone.
 */
#include "project/files/interface_file.h"
#include "project/settings/interface_settings.h"
#include "project/settings/interface_store.h"
#include "project/files/technical_file.h"
#include "project/settings/technical_parameters.h"
#include "project/xml_document_save.h"

#include "project/settings_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{

struct Writer
{
    const char* why;
    std::function<bool(const std::string&)> save;
};

std::vector<Writer> settings_writers()
{
    return {
        {"technical parameters", [](const std::string& path)
         { return write_technical_file(t_technical_parameters(), path.c_str()); }},
        {"interface store",
         [](const std::string& path)
         {
             t_interface_store store;
             return write_interface_file(store, path.c_str(), false, true, true);
         }},
        {"interface settings alone", [](const std::string& path)
         { return write_interface_settings_file(t_interface_settings(), path.c_str()); }},
    };
}

TEST(SettingsSave, WriteFailingMidwayKeepsTheOldFileByteForByte)
{
    // These 67 bytes differ from what any of the writers produces, so equality below proves the
    // old file survived and inequality proves it was replaced.
    const std::string old_text = "<?xml version=\"1.0\"?>\n<data>\n\t<first_start>0</first_start>\n</data>\n";
    for (const Writer& w : settings_writers())
    {
        SCOPED_TRACE(w.why);
        t_scratch_folder folder;
        const std::string path = folder.path("settings.xml");
        ASSERT_TRUE(write_bytes(path, old_text));
        {
            // The inner block ends the limit before the checks, so the second save further down
            // runs without it.
            t_file_size_limit limit(200); // every settings file is longer
            ASSERT_TRUE(limit.ok());
            EXPECT_FALSE(w.save(path)) << "a save that could not be completed must report failure";
        }
        EXPECT_EQ(file_bytes(path), old_text);
        EXPECT_EQ(folder.file_names(), std::vector<std::string>{"settings.xml"})
            << "no temporary file is left";

        EXPECT_TRUE(w.save(path)) << "the same save succeeds without the limit";
        EXPECT_NE(file_bytes(path), old_text);
        EXPECT_EQ(folder.file_names(), std::vector<std::string>{"settings.xml"});
    }
}

TEST(SettingsSave, SavesThatCannotStartReportFailure)
{
    for (const Writer& w : settings_writers())
    {
        SCOPED_TRACE(w.why);
        t_scratch_folder folder;
        EXPECT_FALSE(w.save(folder.path("missing/settings.xml"))) << "a folder that does not exist";
        // The folder takes the very name the save needs, and it is the one entry expected
        // afterwards.
        ASSERT_EQ(mkdir(folder.path("settings.xml").c_str(), 0755), 0);
        EXPECT_FALSE(w.save(folder.path("settings.xml"))) << "a folder in place of the file";
        EXPECT_EQ(folder.file_names(), std::vector<std::string>{"settings.xml"})
            << "no temporary file is left";
    }
    pugi::xml_document doc;
    EXPECT_FALSE(save_xml_document(doc, ""));
    EXPECT_FALSE(save_xml_document(doc, nullptr));
}

TEST(SettingsSave, ReplacedFileKeepsItsPermissions)
{
    t_scratch_folder folder;
    const std::string path = folder.path("technical.xml");
    ASSERT_TRUE(write_bytes(path, "old"));
    // 0640 differs from the 0644 a new file gets under the common umask of 022, so a replacement
    // made with default permissions would show.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(write_technical_file(t_technical_parameters(), path.c_str()));
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

} // namespace
