# Helpers shared by every subsystem folder.

# zarn_warnings(<target>): the project's warnings on one target's own
# sources. Headers of wx, GoogleTest and the system come in as system headers
# and stay out of them.
function(zarn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(ZARN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# zarn_add_library(<name> [SUBDIRS <dirs>...] [DEPS <targets>...])
# One static library made of every .cpp file in the calling folder; with
# SUBDIRS also those of the named subfolders (folders that show a library's
# parts without being targets of their own). Headers are reached from the
# source root, so includes name their layer:
#   #include "geometry/polygon.h"
function(zarn_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SUBDIRS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub IN LISTS ARG_SUBDIRS)
    file(GLOB sub_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    file(GLOB sub_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
    list(APPEND sources ${sub_sources})
    list(APPEND headers ${sub_headers})
  endforeach()
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  zarn_warnings(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# zarn_wx: one interface target for wxWidgets, since CMake 3.25 has no imported
# one. wx's include folders are SYSTEM so that its warnings stay out of ours.
function(zarn_require_wx)
  if(TARGET zarn_wx)
    return()
  endif()
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)
  add_library(zarn_wx INTERFACE)
  target_include_directories(zarn_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(zarn_wx INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(zarn_wx INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(zarn_wx INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

# zarn_wxbase: the non-GUI half of wxWidgets (threads, events, strings).
function(zarn_require_wxbase)
  if(TARGET zarn_wxbase)
    return()
  endif()
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS base)
  add_library(zarn_wxbase INTERFACE)
  target_include_directories(zarn_wxbase SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(zarn_wxbase INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(zarn_wxbase INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(zarn_wxbase INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

# Test programs are split into this many CTest tests (GoogleTest's sharding):
# few enough processes that their start-up under the sanitizers, about half a
# second of processor time each, no longer outweighs most cases; enough tests
# to keep every processor busy.
set(ZARN_TEST_SHARDS 4 CACHE STRING "CTest tests that each test program without a display is split into")

# zarn_add_test(<folder> LIBS <targets>... [SUBDIRS <dirs>...]
#               [GUI [SHARDS <n> | TEST_FILTER <gtest filter>] | WX_WITHOUT_DISPLAY] [FIXTURES <name>])
# One GoogleTest executable for tests/<folder>, made of every .cpp file there
# (with SUBDIRS also those of the named subfolders, which mirror the parts of
# the library and reach the folder's own shared test helpers by name) and
# linked to LIBS and zarn_test_support; its CTest tests are labelled <folder>.
# A GUI test program starts an X server and a window manager of its own in
# its main (tests/support/gui/test_display.h) and runs its cases there one
# after the other, closing the windows a case leaves before the next. With
# SHARDS it is split into that many CTest tests, <name>.shard<i>, each one
# process on one server: for programs whose cases do not start the
# application. Without, each case is a CTest test with a server of its own:
# the application's cases change its globals, and some capture the screen.
# TEST_FILTER (a GoogleTest filter) chooses the cases that get one, so that
# cases the folder registers on a screen of another size run only there.
# Any other program is split into ZARN_TEST_SHARDS CTest tests the same way.
# A failing shard names its failing cases in its output; the leak scan runs
# at the end of each process. WX_WITHOUT_DISPLAY tests use the GUI library's
# drawing and fonts without a display; like GUI tests they get the leak
# suppressions of the system's font and GUI libraries.
# FIXTURES names a CTest fixture whose setup step every case of a plain test
# needs (files it writes, for instance).
function(zarn_add_test folder)
  cmake_parse_arguments(ARG "GUI;WX_WITHOUT_DISPLAY" "NAME;FIXTURES;SHARDS;TEST_FILTER" "LIBS;SUBDIRS" ${ARGN})
  set(name ${folder}_tests)
  if(ARG_NAME)
    set(name ${ARG_NAME})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS ARG_SUBDIRS)
    file(GLOB sub_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND sources ${sub_sources})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zarn_test_support GTest::gtest GTest::gmock)
  zarn_warnings(${name})
  if(ARG_GUI)
    # GUI tests start their display and wx in a main of their own, which skips
    # both when only listing.
    find_package(X11 REQUIRED)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/gui/gui_test_main.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/support/gui/test_display.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/support/gui/screen_grab.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/support/gui/painted_window.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/support/gui/process_end.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/support/gui/window_area.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/support/gui/window_manager_sync.cpp)
    target_link_libraries(${name} PRIVATE X11::X11)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_SUBDIRS)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  target_compile_definitions(${name} PRIVATE TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
                                             SHARED_DATA_DIR="${PROJECT_SOURCE_DIR}/../shared/data")
  set(gui_suppressions "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan_gui.supp")
  set(shards ${ZARN_TEST_SHARDS})
  if(ARG_GUI)
    find_program(XVFB Xvfb REQUIRED)
    find_program(WINDOW_MANAGER openbox REQUIRED)
    if(NOT ARG_SHARDS)
      # A case that waits for an answer nobody gives (a message box shown by
      # a logged error, say) fails after five minutes instead of holding the
      # whole run.
      set(filter "*")
      if(ARG_TEST_FILTER)
        set(filter ${ARG_TEST_FILTER})
      endif()
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        TEST_FILTER "${filter}"
        PROPERTIES LABELS ${folder}
        ENVIRONMENT "${gui_suppressions}"
        TIMEOUT 300
        DISCOVERY_TIMEOUT 60)
      return()
    endif()
    set(shards ${ARG_SHARDS})
  endif()
  math(EXPR last_shard "${shards} - 1")
  foreach(shard RANGE ${last_shard})
    set(test ${name}.shard${shard})
    add_test(NAME ${test} COMMAND ${name})
    set(environment GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${shard})
    if(ARG_GUI OR ARG_WX_WITHOUT_DISPLAY)
      list(APPEND environment "${gui_suppressions}")
    endif()
    set_tests_properties(${test} PROPERTIES LABELS ${folder} ENVIRONMENT "${environment}")
    if(ARG_GUI)
      # A shard that waits for an answer nobody gives fails after ten minutes.
      set_tests_properties(${test} PROPERTIES TIMEOUT 600)
    endif()
    if(ARG_FIXTURES)
      set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED ${ARG_FIXTURES})
    endif()
  endforeach()
endfunction()
