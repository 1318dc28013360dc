#include "controller/optimizer.h"
#include "zarn2/app/batch/stop_file_watch.h"

#include "program_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
void stop_run(void* optimizer)
{
    static_cast<t_optimizer*>(optimizer)->stop();
}

// A step of a run that reports no progress: it works until the run is asked
// to stop, and gives up once the watch has polled give_up_polls times (after
// the stop file was made, when the step makes one). Before its work it may
// clear the stop byte as a run does at its start, and make the stop file once
// the watch has polled make_file_after_polls times. The polls are counted
// from the making of the file: on a busy machine this thread may sleep
// through dozens of the watch's polls, and a step that gave up before it
// made the file would prove nothing.
struct t_silent_step
{
    int32_t give_up_polls;
    int32_t make_file_after_polls; // 0: never
    bool clear_stop_first_find;    // clear the byte once, after the first find
};

struct t_step_end
{
    bool stopped = false;            // false: gave up
    int32_t polls_with_the_file = 0; // the watch's polls once the step made the file
};

t_step_end run_silent_step(const t_silent_step& step, t_optimizer& optimizer, const t_stop_file_watch& watch,
                           const std::string& path)
{
    t_step_end end;
    bool cleared = false;
    bool made = false;
    for (;;)
    {
        if (optimizer.stop_requested != 0)
        {
            if (step.clear_stop_first_find && !cleared)
            {
                optimizer.stop_requested = 0;
                cleared = true;
                continue;
            }
            end.stopped = true;
            return end;
        }
        const int32_t polls = watch.polls();
        const bool makes_a_file = step.make_file_after_polls != 0;
        if (!makes_a_file && polls >= step.give_up_polls)
            return end;
        if (made && polls - end.polls_with_the_file >= step.give_up_polls)
            return end;
        if (makes_a_file && polls >= step.make_file_after_polls && !made)
        {
            std::ofstream(path) << "";
            made = true;
            end.polls_with_the_file = watch.polls();
        }
        std::this_thread::yield();
    }
}

// Polls are counted, not seconds: each case says by which poll the step must
// have been stopped, whatever the machine's speed.
TEST(StopFileWatch, AStepThatReportsNothingIsStoppedByThePollAfterTheFileAppears)
{
    enum t_made
    {
        k_no_file,
        k_file,
        k_folder
    };
    struct Case
    {
        const char* why;
        t_made made_before;
        t_silent_step step;
        bool stopped;
    };
    const std::vector<Case> cases = {
        {"a stop file made before the step ends it at the first poll", k_file, {50, 0, false}, true},
        {"a stop file made during the step ends it at the next poll", k_no_file, {50, 3, false}, true},
        {"a run that clears the stop byte at its start is stopped again by a later poll",
         k_file,
         {50, 0, true},
         true},
        {"a folder of the stop file's name stops nothing", k_folder, {6, 0, false}, false},
        {"no stop file: the step runs to its end", k_no_file, {6, 0, false}, false},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string path = fresh_test_folder("watch" + std::to_string(index++)) + "/stop.flag";
        if (c.made_before == k_file)
            std::ofstream(path) << "";
        if (c.made_before == k_folder)
        {
            ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        }
        t_optimizer optimizer;
        optimizer.stop_requested = 0;
        {
            const t_stop_file_watch watch(path, stop_run, &optimizer, std::chrono::milliseconds(1));
            const t_step_end end = run_silent_step(c.step, optimizer, watch, path);
            EXPECT_EQ(end.stopped, c.stopped);
            if (c.made_before == k_file)
            {
                EXPECT_EQ(watch.polls_at_first_find(), 1);
            }
            // The file may appear while a poll that did not see it is being
            // counted: the one after it finds the file.
            if (c.step.make_file_after_polls != 0)
            {
                EXPECT_LE(watch.polls_at_first_find(), end.polls_with_the_file + 2);
            }
            if (!c.stopped)
            {
                EXPECT_EQ(watch.polls_at_first_find(), 0);
            }
        }
        EXPECT_EQ(exists(path), c.made_before != k_no_file || c.step.make_file_after_polls != 0)
            << "the stop file is never deleted";
    }
}

void count_find(void* finds)
{
    ++*static_cast<int*>(finds);
}

// A run of a few pieces is over before the watch's thread would have looked
// once: a stop file there before the run is found by the constructor, on the
// calling thread, before the run starts. A file made later is found by the
// thread, no sooner than an interval later.
TEST(StopFileWatch, AStopFileThereBeforeTheRunIsFoundBeforeTheConstructorReturns)
{
    struct Case
    {
        const char* why;
        bool made_before;
    };
    const std::vector<Case> cases = {
        {"the file is there", true},
        {"the file is not there yet", false},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string path = fresh_test_folder("first" + std::to_string(index++)) + "/stop.flag";
        if (c.made_before)
            std::ofstream(path) << "";
        int finds = 0;
        // An interval far longer than the case: the thread looks no more.
        const t_stop_file_watch watch(path, count_find, &finds, std::chrono::minutes(10));
        EXPECT_EQ(finds, c.made_before ? 1 : 0);
        EXPECT_EQ(watch.polls(), 1);
        EXPECT_EQ(watch.polls_at_first_find(), c.made_before ? 1 : 0);
        if (!c.made_before)
            std::ofstream(path) << "";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(watch.polls(), 1) << "the thread waits an interval before its next look";
    }
}

TEST(StopFileWatch, WithoutAStopFileNothingIsWatched)
{
    t_optimizer optimizer;
    optimizer.stop_requested = 0;
    {
        const t_stop_file_watch watch("", stop_run, &optimizer, std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(watch.polls(), 0);
    }
    EXPECT_EQ(optimizer.stop_requested, 0);
}

} // namespace
