cmake_policy(SET CMP0057 NEW)
# Checks that numbers meet text in the library code only through
# geometry/xml_text.h: no atof, strtod( or "%lf" outside the files below.
# Comments are not searched; tests, bench and fuzz are not library code.
#   cmake -DROOT=<source root> -P check_number_text.cmake

set(library_folders geometry nesting rectangular bar project drawing dxf controller texts zarn2)

# Files that may use them:
#  - the module itself;
#  - the files that follow the user's locale by design: the measurement
#    type and its texts, the string types, the tolerance texts and the
#    number texts of the grids and dialogs.
set(allowed_files
    geometry/xml_text.h geometry/xml_text.cpp
    geometry/measure.h geometry/measure.cpp geometry/measure_text.cpp
    geometry/string_type.h geometry/string_type.cpp
    geometry/wide_string.h geometry/wide_string.cpp
    geometry/tolerance.h geometry/tolerance.cpp
    geometry/number_text.h geometry/number_text.cpp)
# A "%lf" handed to a C stream (fprintf, fscanf, printf) belongs to a debug
# dump or a plain-text form, which run under a t_c_numeric_scope.
set(c_stream_call "(^|[^A-Za-z0-9_])(f|)(printf|scanf)[ \t]*\\(")

set(word_start "(^|[^A-Za-z0-9_])")
set(forbidden "${word_start}atof([^A-Za-z0-9_]|$)|${word_start}strtod[ \t]*\\(|\"%lf\"")

# text without its comments; string and character literals are kept, and
# line breaks too, so that line numbers stay right.
function(strip_comments text out)
  set(result "")
  while(NOT text STREQUAL "")
    string(REGEX MATCH "^[^\"'/]+" plain "${text}")
    if(plain)
      string(LENGTH "${plain}" n)
      string(APPEND result "${plain}")
      string(SUBSTRING "${text}" ${n} -1 text)
      continue()
    endif()
    string(SUBSTRING "${text}" 0 2 head)
    if(head STREQUAL "//")
      string(REGEX MATCH "^//[^\n]*" comment "${text}")
      string(LENGTH "${comment}" n)
      string(SUBSTRING "${text}" ${n} -1 text)
    elseif(head STREQUAL "/*")
      string(SUBSTRING "${text}" 2 -1 rest)
      string(FIND "${rest}" "*/" close)
      if(close EQUAL -1)
        set(text "")
        set(comment "${rest}")
      else()
        string(SUBSTRING "${rest}" 0 ${close} comment)
        math(EXPR after "${close} + 2")
        string(SUBSTRING "${rest}" ${after} -1 text)
      endif()
      string(REGEX REPLACE "[^\n]" "" breaks "${comment}")
      string(APPEND result " ${breaks}")
    else()
      string(SUBSTRING "${text}" 0 1 quote)
      if(quote STREQUAL "/")
        string(APPEND result "/")
        string(SUBSTRING "${text}" 1 -1 text)
      else()
        # A literal up to its closing quote, escapes included.
        string(REGEX MATCH "^${quote}([^${quote}\\\\\n]|\\\\.)*${quote}?" literal "${text}")
        string(LENGTH "${literal}" n)
        string(APPEND result "${literal}")
        string(SUBSTRING "${text}" ${n} -1 text)
      endif()
    endif()
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(offenders "")
foreach(folder IN LISTS library_folders)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(rel IN LISTS files)
    if(rel IN_LIST allowed_files)
      continue()
    endif()
    # Most files hold none of the words at all; only those that do are read
    # closely.
    file(STRINGS ${ROOT}/${rel} candidates REGEX "${forbidden}")
    if(NOT candidates)
      continue()
    endif()
    file(READ ${ROOT}/${rel} text)
    # Semicolons and square brackets would change how the text splits into
    # lines below.
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    strip_comments("${text}" code)
    string(REPLACE "\n" ";" lines "${code}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "${forbidden}")
        continue()
      endif()
      string(REGEX REPLACE "\"[^\"]*%lf[^\"]*\"" "" without_formats "${line}")
      if(line MATCHES "${c_stream_call}" AND NOT without_formats MATCHES "${forbidden}")
        continue()
      endif()
      string(STRIP "${line}" shown)
      list(APPEND offenders "${rel}:${number}: ${shown}")
    endforeach()
  endforeach()
endforeach()

if(offenders)
  string(REPLACE ";" "\n" shown "${offenders}")
  message(FATAL_ERROR "Numbers meet text outside geometry/xml_text.h (use format_real, text_to_real, "
                      "read_*_or ...):\n${shown}")
endif()
message(STATUS "numbers meet text in one module")
