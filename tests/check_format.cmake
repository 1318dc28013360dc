# Checks that every tracked source file is formatted as the project's
# .clang-format says (clang-format --dry-run --Werror).
#   cmake -DROOT=<source root> -DGIT=<git> -DCLANG_FORMAT=<clang-format> -P check_format.cmake
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format was not found when the build was configured (./test.sh installs it)")
endif()
execute_process(COMMAND ${GIT} ls-files -- "*.h" "*.cpp"
  WORKING_DIRECTORY ${ROOT} OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git ls-files failed in ${ROOT}")
endif()
string(STRIP "${listed}" listed)
string(REPLACE "\n" ";" files "${listed}")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
  WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE status ERROR_VARIABLE complaints)
if(NOT status EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: [^\n]*" lines "${complaints}")
  string(REPLACE ";" "\n" lines "${lines}")
  message(FATAL_ERROR "Not formatted (run clang-format -i on these files):\n${lines}")
endif()
list(LENGTH files count)
message(STATUS "${count} files formatted")
