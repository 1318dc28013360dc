#include "tests/support/gui/process_end.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

// The address sanitizer's leak check, present when the program is built with
// it (a weak reference: null otherwise). It checks as the check at exit does,
// once per process, and ends the process with the report when it finds
// leaks.
extern "C" __attribute__((weak)) void __lsan_do_leak_check();

namespace
{

// Well under a second on an idle machine; some seconds with dozens of test
// programs and their displays beside it.
constexpr std::chrono::seconds k_clean_up_limit(30);
// The leak check reads the whole heap and names the stack of every block the
// suppressions keep back: a few seconds on an idle machine, half a minute with
// dozens of test programs beside it.
constexpr int k_leak_check_limit_s = 120;

void write_text(const char* text)
{
    const ssize_t written = write(STDERR_FILENO, text, strlen(text));
    (void)written;
}

long long monotonic_ms()
{
    timespec now = {0, 0};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The write end of the pipe to the watcher process; -1 without one.
int g_watcher_pipe = -1;

// The watcher: waits until the process it watches either ends (the pipe's
// other end closes) or, after a byte on the pipe, has not ended within
// limit_s seconds; then writes message and kills it. Calls only what is safe
// in a child of a process with threads.
[[noreturn]] void watch(pid_t watched, int from_watched, int limit_s, const char* message)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    char armed = 0;
    ssize_t got = -1;
    while (getppid() == watched && (got = read(from_watched, &armed, 1)) < 0 && errno == EINTR)
        continue;
    if (got != 1)
        _exit(0);
    const long long deadline = monotonic_ms() + limit_s * 1000LL;
    int ready = -1;
    while (getppid() == watched)
    {
        pollfd end_of_watched = {from_watched, POLLIN, 0};
        const long long left = deadline - monotonic_ms();
        ready = poll(&end_of_watched, 1, left > 0 ? static_cast<int>(left) : 0);
        if (ready >= 0 || errno != EINTR)
            break;
    }
    if (ready == 0)
    {
        write_text(message);
        kill(watched, SIGKILL);
    }
    _exit(0);
}

[[noreturn]] void check_leaks_and_end(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (__lsan_do_leak_check != nullptr)
    {
        if (g_watcher_pipe >= 0)
        {
            // A watcher that is gone must not end this process.
            signal(SIGPIPE, SIG_IGN);
            const char armed = 1;
            const ssize_t written = write(g_watcher_pipe, &armed, 1);
            (void)written;
        }
        __lsan_do_leak_check();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

} // namespace

void watch_the_leak_check_from_outside()
{
    if (__lsan_do_leak_check == nullptr || g_watcher_pipe >= 0)
        return;
    static char message[160];
    std::snprintf(message, sizeof(message),
                  "gui_test_main: the leak check did not end within %d s; the process is killed\n",
                  k_leak_check_limit_s);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t watched = getpid();
    const pid_t watcher = fork();
    if (watcher == 0)
    {
        close(ends[1]);
        watch(watched, ends[0], k_leak_check_limit_s, message);
    }
    close(ends[0]);
    if (watcher < 0)
        close(ends[1]);
    else
        g_watcher_pipe = ends[1];
}

void end_test_process(int status, const std::function<void()>& clean_up)
{
    std::mutex mutex;
    std::condition_variable told;
    bool cleaned_up = false;
    std::thread guard(
        [&]()
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (told.wait_for(lock, k_clean_up_limit, [&cleaned_up]() { return cleaned_up; }))
                return;
            lock.unlock();
            std::fprintf(stderr,
                         "gui_test_main: the clean-up after the cases did not end within %lld s; the leak "
                         "check runs and the process ends without it\n",
                         static_cast<long long>(k_clean_up_limit.count()));
            check_leaks_and_end(status);
        });
    clean_up();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        cleaned_up = true;
    }
    told.notify_one();
    // A guard that has given up on the clean-up ends the process from its
    // own thread meanwhile.
    guard.join();
    check_leaks_and_end(status);
}
