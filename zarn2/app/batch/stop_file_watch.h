#ifndef ZARN_ZARN2_APP_BATCH_STOP_FILE_WATCH_H
#define ZARN_ZARN2_APP_BATCH_STOP_FILE_WATCH_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// Looks for the batch run's stop file on a thread of its own for as long as
// it lives, so that a step of the run that reports no progress for a long
// time still ends within one interval of the file's appearance, as the
// window's Stop ends it. The first look is made by the constructor, on the
// calling thread, so that a file there before the run is found before it
// starts; the thread looks once every interval after it. Every poll that
// finds a file at path (a file, not a folder) calls found(context); the call
// must be safe from any thread (t_optimizer::stop is). The run may clear its
// stop byte at its start, so a file still there is reported at every poll,
// not only the first. An empty path watches nothing and starts no thread.
// The destructor ends the thread and waits for it. Not copyable.
class t_stop_file_watch
{
  public:
    t_stop_file_watch(const std::string& path, void (*found)(void* context), void* context,
                      std::chrono::milliseconds interval);
    ~t_stop_file_watch();
    t_stop_file_watch(const t_stop_file_watch&) = delete;
    t_stop_file_watch& operator=(const t_stop_file_watch&) = delete;

    // Polls made so far (the first is made by the constructor).
    int32_t polls() const;
    // Polls made when found was first called; 0 while it has not been.
    int32_t polls_at_first_find() const;

  private:
    // One look for the file.
    void poll();
    void watch();

    const std::string path;
    void (*const found)(void* context);
    void* const context;
    const std::chrono::milliseconds interval;
    mutable std::mutex lock;
    std::condition_variable ended;
    bool ending = false;
    int32_t poll_count = 0;
    int32_t first_find = 0;
    std::thread thread; // last: starts once every member above is made
};

// How often the batch run looks for its stop file.
constexpr std::chrono::milliseconds k_stop_file_poll_interval{100};

#endif
