#ifndef ZARN_TESTS_SUPPORT_GUI_PROCESS_END_H
#define ZARN_TESTS_SUPPORT_GUI_PROCESS_END_H

#include <functional>
#include <vector>

// One step of the clean-up after the cases; name says which in the line of a
// step that hangs ("the toolkit's clean-up (wxEntryCleanup)").
struct t_clean_up_step
{
    const char* name;
    std::function<void()> run;
};

// Ends a GUI test process once its cases have run, within a bound: with the
// cases' status (status), with the leak checker's where it finds leaks, or
// failed where the clean-up hangs. The steps in order:
// - the clean-up steps in order (the toolkit's clean-up, the display's
//   stop), given clean_up_limit_s() seconds together. A step still running
//   then fails the process (status 1) with a line on standard error that
//   names it, followed by the stack of the main thread, which runs it (as
//   far as it is written within half a minute). A fault that shows only
//   at the end of a process, a toolkit clean-up that waits for good, say,
//   fails its test that way. The leak check does not run then: the heap is
//   half cleaned up, and the process fails anyway;
// - the leak check of the address sanitizer, when the program has one, run
//   here as it would run at exit: leaks end the process with their report
//   and the sanitizer's status;
// - the end, without the exit handlers and static destructors of the
//   libraries, which wait on threads of their own and on services of the
//   desktop (a clean-up waiting there would hold the process with its cases
//   long passed).
// With watch_the_leak_check_from_outside called before, a leak check that
// has not ended after k_leak_check_limit ends the process with a line on
// standard error and a killed status: never as passed, since its report is
// not known. Main thread only; called once.
[[noreturn]] void end_test_process(int status, const std::vector<t_clean_up_step>& clean_up);

// The seconds the clean-up steps are given: 120, far beyond the few seconds
// they take on a machine loaded with dozens of test programs, or the whole
// number of seconds from 1 to 3600 that the environment variable
// ZARN_TEST_CLEAN_UP_LIMIT_S gives, so that a test of a clean-up that hangs
// ends soon.
int clean_up_limit_s();

// Starts the process that watches the leak check at the end: a process of
// its own, since no thread of this one runs while the check looks at the
// heap. Called at the start, before the program has threads and a large heap
// (a process forked at the end would share the heap's pages with this one,
// and the check's every write to them would copy a page). The watcher waits
// on a pipe and ends with this process. Does nothing without a leak check.
void watch_the_leak_check_from_outside();

#endif
