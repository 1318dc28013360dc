#include "tests/support/gui/process_end.h"

#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

// The address sanitizer's leak check, present when the program is built with
// it (a weak reference: null otherwise). It checks as the check at exit does,
// once per process, and ends the process with the report when it finds
// leaks.
extern "C" __attribute__((weak)) void __lsan_do_leak_check();
// The sanitizers' stack of the calling thread, with file and line where a
// symbolizer is installed; null without a sanitizer.
extern "C" __attribute__((weak)) void __sanitizer_print_stack_trace();

namespace
{

// The clean-up takes well under a second on an idle machine; at a load of
// 30 to 38 on 8 cores it took up to 1.3 s, of which 0.2 s processor time, a
// few seconds when 2 cores carry such a load. The bound is far beyond that,
// and leaves a case of up to two minutes the room to have the hang of its
// clean-up named within CTest's five minutes.
constexpr int k_clean_up_limit_s = 120;
// The stack of a hung step, symbolized, is written within a second on an
// idle machine.
constexpr int k_stack_limit_s = 30;
constexpr int k_stack_depth = 64;
// The signal that has the main thread write its own stack; none of the
// libraries of the GUI tests takes it.
constexpr int k_stack_signal = SIGUSR2;
// The status of a process whose clean-up hung: that of failed cases.
constexpr int k_hung_status = 1;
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

// Set by the main thread once it has written its stack.
std::atomic<bool> g_stack_written{false};

void write_own_stack(int)
{
    if (__sanitizer_print_stack_trace != nullptr)
    {
        __sanitizer_print_stack_trace();
    }
    else
    {
        void* frames[k_stack_depth];
        const int depth = backtrace(frames, k_stack_depth);
        backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    }
    g_stack_written = true;
}

// Makes the stack of the main thread cheap to ask for later, from another
// thread, when the main thread may be stuck anywhere: the handler is in
// place, and the unwinder's library is loaded (its first use loads it, which
// a signal handler must not do).
void prepare_stack_writing()
{
    void* frames[1];
    const int depth = backtrace(frames, 1);
    (void)depth;
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = write_own_stack;
    sigemptyset(&action.sa_mask);
    // A step stuck in a system call stays stuck there, as it was.
    action.sa_flags = SA_RESTART;
    sigaction(k_stack_signal, &action, nullptr);
}

// From the guard, when step has not ended within limit_s seconds: the line
// that names it, the main thread's stack, the end as failed. Writes with
// write() and allocates nothing: the step may hold the locks of the standard
// streams or of the heap.
[[noreturn]] void fail_on_hung_step(const char* step, int limit_s, pthread_t main_thread)
{
    static char line[512];
    std::snprintf(line, sizeof(line),
                  "gui_test_main: the clean-up after the cases hung in %s: not ended within %d s; the test "
                  "fails. The stack of the main thread, which runs it:\n",
                  step != nullptr ? step : "its first step", limit_s);
    write_text(line);
    bool written = false;
    if (pthread_kill(main_thread, k_stack_signal) == 0)
    {
        const long long deadline = monotonic_ms() + k_stack_limit_s * 1000LL;
        while (!(written = g_stack_written) && monotonic_ms() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!written)
    {
        std::snprintf(line, sizeof(line), "gui_test_main: the main thread wrote no stack within %d s\n",
                      k_stack_limit_s);
        write_text(line);
    }
    _exit(k_hung_status);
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

int clean_up_limit_s()
{
    // A larger number is taken for a slip (milliseconds, say).
    constexpr int k_largest_s = 3600;
    const char* given = std::getenv("ZARN_TEST_CLEAN_UP_LIMIT_S");
    if (given == nullptr || *given == '\0')
        return k_clean_up_limit_s;
    int seconds = 0;
    for (const char* c = given; *c != '\0'; ++c)
    {
        if (*c < '0' || *c > '9')
            return k_clean_up_limit_s;
        seconds = seconds * 10 + (*c - '0');
        if (seconds > k_largest_s)
            return k_clean_up_limit_s;
    }
    return seconds >= 1 ? seconds : k_clean_up_limit_s;
}

void end_test_process(int status, const std::vector<t_clean_up_step>& clean_up)
{
    // What the cases wrote is out before a step that hangs may hold the
    // streams: the process then ends without flushing them.
    std::fflush(stdout);
    std::fflush(stderr);
    prepare_stack_writing();
    const int limit_s = clean_up_limit_s();
    const pthread_t main_thread = pthread_self();
    std::mutex mutex;
    std::condition_variable told;
    bool cleaned_up = false;
    std::atomic<const char*> running{nullptr};
    std::thread guard(
        [&]()
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (told.wait_for(lock, std::chrono::seconds(limit_s), [&cleaned_up]() { return cleaned_up; }))
                return;
            // Still holding the lock: a step that ends after all waits for
            // it, and the process ends failed from here.
            fail_on_hung_step(running, limit_s, main_thread);
        });
    for (const t_clean_up_step& step : clean_up)
    {
        running = step.name;
        step.run();
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        cleaned_up = true;
    }
    told.notify_one();
    guard.join();
    check_leaks_and_end(status);
}
