#ifndef ZARN_TESTS_SUPPORT_TEMP_PATH_H
#define ZARN_TESTS_SUPPORT_TEMP_PATH_H

#include <gtest/gtest.h>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// A folder in the temporary folder that no other process uses, made on first
// use and removed with all in it when the process that made it ends: test
// programs run side by side, several builds' tests share the temporary
// folder, and a file of a fixed name there could be rewritten by one while
// another reads it.
class t_own_temp_folder
{
  public:
    t_own_temp_folder() : maker(getpid()), path(::testing::TempDir() + "zarn_" + std::to_string(maker))
    {
        mkdir(path.c_str(), 0755);
    }
    ~t_own_temp_folder()
    {
        // A child process forked by a test leaves the folder to its parent.
        if (getpid() == maker)
            nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    }
    t_own_temp_folder(const t_own_temp_folder&) = delete;
    t_own_temp_folder& operator=(const t_own_temp_folder&) = delete;

    const pid_t maker;
    const std::string path;

  private:
    static int remove_entry(const char* entry, const struct stat*, int, struct FTW*)
    {
        return std::remove(entry);
    }
};

// The path of name in this process's own temporary folder.
inline std::string own_temp_path(const std::string& name)
{
    static const t_own_temp_folder folder;
    return folder.path + "/" + name;
}

#endif
