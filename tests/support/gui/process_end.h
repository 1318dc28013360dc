#ifndef ZARN_TESTS_SUPPORT_GUI_PROCESS_END_H
#define ZARN_TESTS_SUPPORT_GUI_PROCESS_END_H

#include <functional>

// Ends a GUI test process once its cases have run, within a bound, with the
// cases' status (status), or with the leak checker's where it finds leaks.
// The steps in order:
// - clean_up (the toolkit's clean-up, the display's stop), given
//   k_clean_up_limit: a clean-up still running then is left where it is,
//   with a line on standard error, and the process goes on to the leak check;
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
[[noreturn]] void end_test_process(int status, const std::function<void()>& clean_up);

// Starts the process that watches the leak check at the end: a process of
// its own, since no thread of this one runs while the check looks at the
// heap. Called at the start, before the program has threads and a large heap
// (a process forked at the end would share the heap's pages with this one,
// and the check's every write to them would copy a page). The watcher waits
// on a pipe and ends with this process. Does nothing without a leak check.
void watch_the_leak_check_from_outside();

#endif
