#ifndef ZARN_TESTS_ZARN2_APP_BATCH_PROGRAM_RUN_H
#define ZARN_TESTS_ZARN2_APP_BATCH_PROGRAM_RUN_H

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

extern char** environ;

// What one run of the built program left: its exit status (-1 when it did
// not exit normally) and what it wrote to standard error.
struct t_program_run
{
    int status = -1;
    std::string error_text;
};

inline int remove_tree_entry(const char* path, const struct stat*, int, struct FTW*)
{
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

// Runs the program as a user would from a shell without a desktop: the
// environment of the tests without DISPLAY, WAYLAND_DISPLAY and
// XDG_CONFIG_HOME, and HOME at home (with the leak suppressions of the GUI
// tests). Standard error goes to a file beside home.
inline t_program_run run_program(const std::vector<std::string>& arguments, const std::string& home)
{
    t_program_run run;
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text = *entry;
        if (text.rfind("DISPLAY=", 0) == 0 || text.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            text.rfind("HOME=", 0) == 0 || text.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
            text.rfind("LSAN_OPTIONS=", 0) == 0)
            continue;
        environment.push_back(text);
    }
    environment.push_back("HOME=" + home);
    // Pictures need the font system, whose caches a sanitized build reports
    // as leaks at exit.
    environment.push_back(std::string("LSAN_OPTIONS=print_suppressions=0:suppressions=") +
                          LSAN_GUI_SUPPRESSIONS);
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(&text[0]);
    envp.push_back(nullptr);

    std::vector<std::string> all = {ZARNLINE_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : all)
        argv.push_back(&text[0]);
    argv.push_back(nullptr);

    const std::string error_file = home + ".stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.error_text = bytes_of(error_file);
    return run;
}

#endif
