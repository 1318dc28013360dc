/*
 * Gives each test its own empty folders and lets it look at what a run left in them. A folder is
 * named after the running test plus a leaf, so asking twice for one leaf within a test wipes the
 * first contents.
 */
#ifndef ZARN_TESTS_ZARN2_APP_BATCH_PROGRAM_RUN_H
#define ZARN_TESTS_ZARN2_APP_BATCH_PROGRAM_RUN_H

#include "program_spawn.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

inline int remove_tree_entry(const char* path, const struct stat*, int, struct FTW*)
{
    // A nonzero result, as from a failed removal, ends the nftw walk early.
    return std::remove(path);
}

// An empty folder of the current test below the build tree.
inline std::string fresh_test_folder(const std::string& leaf)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = std::string(BATCH_OUTPUT_DIR);
    mkdir(folder.c_str(), 0777);
    folder += "/" + std::string(test->test_suite_name()) + "." + test->name();
    mkdir(folder.c_str(), 0777);
    folder += "/" + leaf;
    // Contents are visited before their folder, since remove() takes only empty folders, and
    // symbolic links are removed, not followed.
    nftw(folder.c_str(), remove_tree_entry, 16, FTW_DEPTH | FTW_PHYS);
    mkdir(folder.c_str(), 0777);
    return folder;
}

inline std::string bytes_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The names in a folder, recursively, relative to it ("a", "a/b").
inline std::set<std::string> folder_entries(const std::string& folder, const std::string& prefix = "")
{
    std::set<std::string> names;
    DIR* dir = opendir(folder.c_str());
    // This also ends the recursion: opendir fails on a plain file, so the call made below for
    // every name adds nothing for it.
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        names.insert(prefix + name);
        const std::set<std::string> inner = folder_entries(folder + "/" + name, prefix + name + "/");
        names.insert(inner.begin(), inner.end());
    }
    closedir(dir);
    return names;
}

#endif
