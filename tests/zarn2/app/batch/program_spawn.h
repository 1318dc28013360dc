#ifndef ZARN_TESTS_ZARN2_APP_BATCH_PROGRAM_SPAWN_H
#define ZARN_TESTS_ZARN2_APP_BATCH_PROGRAM_SPAWN_H

// The built program started from a test: ZARNLINE_PROGRAM names it and
// LSAN_GUI_SUPPRESSIONS the leak suppressions of the GUI tests (both given
// by the test target).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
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
    std::ifstream errors(error_file, std::ios::binary);
    run.error_text.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    return run;
}

#endif
