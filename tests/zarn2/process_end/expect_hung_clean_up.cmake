# Runs PROGRAM, a GUI test program whose clean-up hangs, and passes when it
# ended failed with the line that names the hung step, followed by a stack
# that reaches into the GUI library's clean-up of its modules (named in
# either form: by the sanitizer's symbolizer, or mangled by the C library's
# backtrace where no symbolizer is installed).
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
set(line "gui_test_main: the clean-up after the cases hung in the toolkit's clean-up \\(wxApp::OnExit, wxEntryCleanup\\): not ended within 10 s; the test fails")
if(status EQUAL 0)
  message(FATAL_ERROR "the program passed although its clean-up hung")
endif()
if(NOT output MATCHES "${line}")
  message(FATAL_ERROR "the program ended (${status}) without the line that names the hung step")
endif()
if(NOT output MATCHES "${line}[^\n]*\n(.*\n)?[^\n]*CleanUpModules")
  message(FATAL_ERROR "the program ended (${status}) without the stack of the hung step")
endif()
