#include "zarn2/app/batch/stop_file_watch.h"

#include <sys/stat.h>

namespace
{
bool is_file(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}
} // namespace

t_stop_file_watch::t_stop_file_watch(const std::string& watched_path, void (*found_function)(void*),
                                     void* found_context, std::chrono::milliseconds poll_interval)
    : path(watched_path), found(found_function), context(found_context), interval(poll_interval)
{
    if (path.empty())
        return;
    // The first look is made here, before the run starts: a run over within
    // its first interval (a few pieces) would otherwise end before the
    // thread had looked once.
    poll();
    thread = std::thread(&t_stop_file_watch::watch, this);
}

t_stop_file_watch::~t_stop_file_watch()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        ending = true;
    }
    ended.notify_all();
    if (thread.joinable())
        thread.join();
}

int32_t t_stop_file_watch::polls() const
{
    std::lock_guard<std::mutex> guard(lock);
    return poll_count;
}

int32_t t_stop_file_watch::polls_at_first_find() const
{
    std::lock_guard<std::mutex> guard(lock);
    return first_find;
}

void t_stop_file_watch::poll()
{
    const bool exists = is_file(path);
    {
        std::lock_guard<std::mutex> guard(lock);
        // Counted before found is called, so that whatever the call ends sees
        // the poll that ended it.
        ++poll_count;
        if (exists && first_find == 0)
            first_find = poll_count;
    }
    if (exists)
        found(context);
}

void t_stop_file_watch::watch()
{
    std::unique_lock<std::mutex> guard(lock);
    for (;;)
    {
        if (ended.wait_for(guard, interval, [this] { return ending; }))
            return;
        guard.unlock();
        poll();
        guard.lock();
    }
}
