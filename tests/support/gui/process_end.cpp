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

// Starts a process of its own that kills this one, with a line on standard
// error, when this one has not ended within limit_s seconds: a check that
// waits on a lock of its own would hold it for good, and inside the check no
// thread of this process runs. The watcher learns of this process's end from
// the pipe, whose write end only this process holds; it ends with it. From
// the fork on it calls only what is safe in the child of a process with
// threads.
void watch_from_outside(int limit_s)
{
    char message[160];
    std::snprintf(message, sizeof(message),
                  "gui_test_main: the leak check did not end within %d s; the process is killed\n", limit_s);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t watched = getpid();
    const pid_t watcher = fork();
    if (watcher == 0)
    {
        close(ends[1]);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const long long deadline = monotonic_ms() + limit_s * 1000LL;
        int ready = -1;
        while (getppid() == watched)
        {
            pollfd end_of_watched = {ends[0], POLLIN, 0};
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
    close(ends[0]);
}

[[noreturn]] void check_leaks_and_end(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (__lsan_do_leak_check != nullptr)
    {
        watch_from_outside(k_leak_check_limit_s);
        __lsan_do_leak_check();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

} // namespace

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
