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
// A leak check that has not ended after k_leak_check_limit ends the process
// with a line on standard error and a killed status: never as passed, since
// its report is not known. Main thread only; called once.
[[noreturn]] void end_test_process(int status, const std::function<void()>& clean_up);

#endif
