#include "project/replacing_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

TEST(ReplacingFile, DevicesAreWrittenInPlaceAndStayDevices)
{
    struct DeviceCase
    {
        const char* path;
        bool written;
    };
    for (const DeviceCase& c : {DeviceCase{"/dev/null", true}, DeviceCase{"/dev/full", false}})
    {
        SCOPED_TRACE(c.path);
        {
            t_replacing_file target(c.path);
            ASSERT_NE(target.file(), nullptr);
            std::fputs("bytes", target.file());
            EXPECT_EQ(target.commit(), c.written) << "a device that takes no bytes fails the write";
        }
        struct stat status;
        ASSERT_EQ(stat(c.path, &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device was not replaced by a file";
    }
}

// A scratch folder of its own, removed with everything in it.
class ScratchFolder
{
  public:
    ScratchFolder()
    {
        char name[] = "/tmp/replacing_file_XXXXXX";
        m_path = mkdtemp(name) != nullptr ? name : "";
    }
    ~ScratchFolder()
    {
        for (const std::string& entry : entries())
            unlink((m_path + "/" + entry).c_str());
        rmdir(m_path.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return m_path + "/" + name; }
    std::set<std::string> entries() const
    {
        std::set<std::string> names;
        if (DIR* directory = opendir(m_path.c_str()))
        {
            while (const dirent* entry = readdir(directory))
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                    names.insert(entry->d_name);
            closedir(directory);
        }
        return names;
    }

  private:
    std::string m_path;
};

void write_text(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool save(const std::string& path, const char* text)
{
    t_replacing_file file(path.c_str());
    if (file.file() == nullptr)
        return false;
    std::fputs(text, file.file());
    return file.commit();
}

// A caller that names a failed save names its reason from errno: each
// failing step leaves its own there, and the removal of the temporary file
// after a failed rename does not replace it.
TEST(ReplacingFile, AFailedSaveLeavesItsReasonInErrno)
{
    ScratchFolder folder;
    ASSERT_EQ(mkdir(folder.path("a_folder").c_str(), 0700), 0);
    struct Case
    {
        const char* why;
        std::string path;
        bool opens;              // the stream is made; the commit fails
        const char* made_before; // a folder made at path after the open, when not null
        int error;
    };
    const std::vector<Case> cases = {
        {"a missing folder", folder.path("missing/out.xml"), false, nullptr, ENOENT},
        {"a folder at the path", folder.path("a_folder"), false, nullptr, EISDIR},
        {"an empty path", "", false, nullptr, ENOENT},
        {"a device without room", "/dev/full", true, nullptr, ENOSPC},
        {"a folder made at the path while the file was written", folder.path("late"), true, "late", EISDIR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        errno = 0;
        t_replacing_file file(c.path.c_str());
        if (!c.opens)
        {
            EXPECT_EQ(file.file(), nullptr);
            EXPECT_EQ(errno, c.error);
            continue;
        }
        ASSERT_NE(file.file(), nullptr);
        std::fputs("bytes", file.file());
        if (c.made_before != nullptr)
        {
            ASSERT_EQ(mkdir(folder.path(c.made_before).c_str(), 0700), 0);
        }
        errno = 0;
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(errno, c.error);
    }
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"a_folder", "late"})) << "no temporary file is left";
    rmdir(folder.path("a_folder").c_str());
    rmdir(folder.path("late").c_str());
}

// The number of a process that has ended: a child that exits at once.
pid_t ended_process()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// A save killed midway left its temporary file beside the target for good.
// The next save of the same file removes those of processes that no longer
// run, and nothing else.
TEST(ReplacingFile, ASaveRemovesTheTemporaryFilesThatKilledSavesOfTheSameFileLeft)
{
    ScratchFolder folder;
    write_text(folder.path("plan.xml"), "old");
    const std::string dead = std::to_string(ended_process());
    const std::string own = std::to_string(getpid());
    const std::set<std::string> kept = {
        "plan.xml",
        "plan.xml.tmp" + own + "_7",   // this process: may be a save in progress
        "plan.xml.tmp1_3",             // a process that runs
        "other.xml.tmp" + dead + "_0", // another file's
        "plan.xml.tmpabc_1",           // not a temporary file of a save
        "plan.xml.tmp" + dead + "_",   // not one either
    };
    for (const std::string& name : kept)
        if (name != "plan.xml")
            write_text(folder.path(name), "kept");
    write_text(folder.path("plan.xml.tmp" + dead + "_0"), "half a save");
    write_text(folder.path("plan.xml.tmp" + dead + "_12"), "half a save");

    ASSERT_TRUE(save(folder.path("plan.xml"), "new"));

    EXPECT_EQ(folder.entries(), kept);
    EXPECT_EQ(read_text(folder.path("plan.xml")), "new");
}

// A save over a symbolic link replaced the link by a regular file, so the
// file it led to was no longer updated. The link's target is written now.
TEST(ReplacingFile, ASaveOverASymbolicLinkWritesTheFileItLeadsTo)
{
    struct Case
    {
        const char* why;
        std::vector<std::pair<const char*, const char*>> links; // name, target
        const char* saved;                                      // the path saved to
        const char* written;                                    // the regular file that gets the text
    };
    const std::vector<Case> cases = {
        {"a link to a file beside it", {{"link.xml", "real.xml"}}, "link.xml", "real.xml"},
        {"a chain of links", {{"link.xml", "real.xml"}, {"chain.xml", "link.xml"}}, "chain.xml", "real.xml"},
        {"a link that leads nowhere yet", {{"dangling.xml", "made.xml"}}, "dangling.xml", "made.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        ScratchFolder folder;
        write_text(folder.path("real.xml"), "old");
        for (const auto& link : c.links)
            ASSERT_EQ(symlink(link.second, folder.path(link.first).c_str()), 0);

        ASSERT_TRUE(save(folder.path(c.saved), "new"));

        EXPECT_EQ(read_text(folder.path(c.written)), "new");
        for (const auto& link : c.links)
        {
            struct stat status;
            ASSERT_EQ(lstat(folder.path(link.first).c_str(), &status), 0);
            EXPECT_TRUE(S_ISLNK(status.st_mode)) << link.first << " is still a link";
        }
    }

    ScratchFolder folder;
    write_text(folder.path("real.xml"), "old");
    ASSERT_EQ(symlink(folder.path("real.xml").c_str(), folder.path("absolute.xml").c_str()), 0);
    ASSERT_TRUE(save(folder.path("absolute.xml"), "new"));
    EXPECT_EQ(read_text(folder.path("real.xml")), "new") << "a link by absolute path";
}

} // namespace
