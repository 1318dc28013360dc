cmake_policy(SET CMP0057 NEW)
# Checks the layers of the source tree:
#  1. every project include ("folder/sub/...") names the part of the tree it
#     comes from, the most specific folder of the table below that holds it,
#     and that part is the includer's own or one its part may include;
#  2. no wx-free folder includes a wxWidgets header; the small wx-linked
#     targets live in subfolders named "wx" and may;
#  3. the controller uses wxBase only.
# A new folder, or a subfolder that shows a part of its own, joins the table
# before its first commit.

# The parts of the tree: a file, or an include, belongs to the most specific
# folder named here that holds it ("zarn2/dxf" rather than "zarn2").
set(layer_folders
    geometry geometry/wx
    texts texts/translations texts/wx
    nesting nesting/raster
    rectangular rectangular/model rectangular/search rectangular/editor rectangular/plan
    bar bar/lp
    project project/job project/settings project/results project/files
    controller
    zarn2 zarn2/drawing zarn2/dxf zarn2/prompts zarn2/render zarn2/view zarn2/print zarn2/entry
    zarn2/dialogs zarn2/app zarn2/app/main
    tests bench fuzz)

# What each part may include besides itself: "x" is the part x alone, "x/*"
# is x and every part below it. Arrows between the parts of one folder run
# one way.
set(may_geometry "")
set(may_geometry/wx geometry texts)
set(may_texts "")
set(may_texts/translations texts)
set(may_texts/wx geometry texts)
set(may_nesting/raster geometry)
set(may_nesting geometry nesting/raster)
set(may_rectangular/model geometry)
set(may_rectangular/search geometry rectangular/model)
set(may_rectangular/editor geometry rectangular/model rectangular/search)
set(may_rectangular/plan geometry bar/* rectangular/model rectangular/search)
set(may_rectangular geometry rectangular/model rectangular/search rectangular/plan)
set(may_bar/lp geometry)
set(may_bar geometry bar/lp)
set(may_project geometry nesting texts)
set(may_project/job geometry nesting texts project)
set(may_project/settings geometry nesting texts project)
set(may_project/results geometry nesting texts project project/job project/settings)
set(may_project/files geometry nesting texts project project/job project/settings project/results)
set(engine_parts geometry nesting/* rectangular/* bar/*)
set(may_controller ${engine_parts} project/* texts)
set(may_zarn2/drawing geometry project/* texts)
set(may_zarn2/dxf geometry nesting project/* texts)
set(may_zarn2/prompts "")
set(may_zarn2/render geometry/* project/* texts zarn2/drawing zarn2/prompts)
set(app_parts geometry/* nesting/* rectangular/* bar/* project/* controller texts/*)
set(may_zarn2/view ${app_parts} zarn2/dxf zarn2/prompts)
set(may_zarn2/print ${app_parts} zarn2/drawing zarn2/render)
set(may_zarn2/entry ${app_parts} zarn2/drawing zarn2/dxf zarn2/print zarn2/prompts zarn2/render)
set(may_zarn2/dialogs ${app_parts} zarn2/entry zarn2/print zarn2/prompts zarn2/render)
set(may_zarn2/app ${app_parts} zarn2/drawing zarn2/dxf zarn2/prompts zarn2/render zarn2/view zarn2/print
    zarn2/entry zarn2/dialogs)
set(may_zarn2/app/main zarn2/app)
set(may_zarn2 "")
set(may_tests ${app_parts} zarn2/* fuzz bench)
set(may_bench ${app_parts} zarn2/* tests)
set(may_fuzz ${app_parts} zarn2/* tests)

# part_of(<out> <path>): the most specific part of the table holding <path>,
# or "" when none does.
function(part_of out path)
  set(best "")
  string(LENGTH "${best}" best_length)
  foreach(folder IN LISTS layer_folders)
    string(LENGTH "${folder}/" prefix_length)
    string(SUBSTRING "${path}/" 0 ${prefix_length} head)
    string(LENGTH "${folder}" folder_length)
    if(head STREQUAL "${folder}/" AND folder_length GREATER best_length)
      set(best ${folder})
      set(best_length ${folder_length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# may_include(<out> <home> <part>): whether a file of part <home> may include
# one of part <part>.
function(may_include out home part)
  set(allowed FALSE)
  if(part STREQUAL home)
    set(allowed TRUE)
  endif()
  foreach(entry IN LISTS may_${home})
    if(entry MATCHES "^(.*)/\\*$")
      set(base ${CMAKE_MATCH_1})
      string(LENGTH "${base}/" base_length)
      string(SUBSTRING "${part}/" 0 ${base_length} head)
      if(head STREQUAL "${base}/")
        set(allowed TRUE)
      endif()
    elseif(entry STREQUAL part)
      set(allowed TRUE)
    endif()
  endforeach()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

set(offenders "")
file(GLOB_RECURSE all_files RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp ${ROOT}/*.hpp ${ROOT}/*.cxx)
foreach(rel IN LISTS all_files)
  if(rel MATCHES "^(build|\\.git)" OR NOT rel MATCHES "/")
    continue()
  endif()
  part_of(home "${rel}")
  if(home STREQUAL "")
    list(APPEND offenders "${rel}: its folder is not in the layering table")
    continue()
  endif()
  file(STRINGS ${ROOT}/${rel} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    get_filename_component(included_folder "${included}" DIRECTORY)
    part_of(part "${included_folder}")
    if(part STREQUAL "")
      list(APPEND offenders "${rel}: includes ${included}, which is in no part of the table")
      continue()
    endif()
    may_include(allowed ${home} ${part})
    if(NOT allowed)
      list(APPEND offenders "${rel}: includes ${part}/ (${included})")
    endif()
  endforeach()
endforeach()

# Folders whose code stays free of wxWidgets (their "wx" subfolders excepted).
set(wx_free geometry nesting rectangular bar project texts zarn2/drawing zarn2/dxf)

foreach(dir IN LISTS wx_free)
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  foreach(f IN LISTS files)
    if(f MATCHES "/wx/")
      continue()
    endif()
    file(STRINGS ${f} hits REGEX "#[ \t]*include[ \t]*<wx/")
    if(hits)
      list(APPEND offenders "${f}: includes a wxWidgets header")
    endif()
  endforeach()
endforeach()
# The controller may use wxBase only.
file(GLOB_RECURSE files ${ROOT}/controller/*.h ${ROOT}/controller/*.cpp)
foreach(f IN LISTS files)
  file(STRINGS ${f} hits REGEX "#[ \t]*include[ \t]*<wx/(frame|dialog|window|grid|dc|dcclient|dcmemory|panel|button|sizer|msgdlg|app|bitmap|image|font|colour|control|menu|stattext|textctrl)\\.h>")
  if(hits)
    list(APPEND offenders "${f}: uses the GUI part of wxWidgets")
  endif()
endforeach()
if(offenders)
  string(REPLACE ";" "\n" text "${offenders}")
  message(FATAL_ERROR "Layering broken:\n${text}")
endif()
message(STATUS "layering ok")
