# Helpers shared by every folder of the build.

# tq_add_subdirectories_in(DIR [EXCEPT name ...])
# Adds every direct sub-folder of DIR that holds a CMakeLists.txt, in name order.
function(tq_add_subdirectories_in dir)
  cmake_parse_arguments(S "" "" "EXCEPT" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  if(S_EXCEPT)
    list(REMOVE_ITEM children ${S_EXCEPT})
  endif()
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# tq_test_pch_definitions(TARGET)
# The macros the GUI toolkit's flags and -pthread define, given to every test program and to the one
# whose precompiled header they share, so a header compiled without them serves those that have them
# (on 64-bit glibc both change nothing); and the tests' own flags, the same for both.
function(tq_test_pch_definitions target)
  target_compile_definitions(${target} PRIVATE _FILE_OFFSET_BITS=64 _REENTRANT)
  tq_test_compile_options(${target})
endfunction()

# tq_test_compile_options(TARGET)
# The test programs' own sources compile with TQ_TEST_CXX_FLAGS after the build's flags (the ci
# preset's -Og: the code under test keeps the build's optimisation, the test bodies, which are most
# of the test programs' compile time and little of their run time, are optimised for debugging).
set(TQ_TEST_CXX_FLAGS "" CACHE STRING "Flags for the test programs' own sources, after the build's")
function(tq_test_compile_options target)
  if(TQ_TEST_CXX_FLAGS)
    separate_arguments(flags UNIX_COMMAND "${TQ_TEST_CXX_FLAGS}")
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${flags}>")
  endif()
endfunction()

# tq_add_gtest(NAME SOURCES a.cpp ... LIBS lib ... [LABELS gui ...] [ENVIRONMENT VAR=value ...]
#              [TEST_PREFIX prefix])
# One GoogleTest program; its cases are discovered when ctest runs (so nothing runs at build time),
# their names led by TEST_PREFIX when given (for a second build of the same cases).
# Every test program has the test-support library (tests/support), and with TQ_PCH one of the tests'
# precompiled headers (GoogleTest and the common standard headers, compiled once; with the toolkit's
# headers too for a program compiled against wxWidgets).
function(tq_add_gtest name)
  cmake_parse_arguments(T "" "TEST_PREFIX" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tq_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  # The shared header is C++ only: a program with C sources of its own compiles without it.
  set(c_sources ${T_SOURCES})
  list(FILTER c_sources INCLUDE REGEX "\\.c$")
  if(TQ_PCH AND NOT c_sources)
    tq_test_pch_definitions(${name})
    # Which of the two shared headers is known once every folder has added its links (a deferred
    # call reads its variables when it runs: the name goes in as it stands now).
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL tq_reuse_test_pch [[${name}]])")
  else()
    tq_test_compile_options(${name})
  endif()
  set(props "")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if(T_ENVIRONMENT)
    list(APPEND props ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  # Programs that start JACK servers (named *jack*) run one at a time: they share libjack's
  # machine-wide state (tests/support/TQJackServer.h). Every other program keeps clear of it: the
  # audio stand-in looks for no server there (a property of its own, as gtest_discover_tests passes
  # one value of a list-valued property only).
  string(TOLOWER "${name}" lower)
  if(lower MATCHES "jack")
    list(APPEND props RESOURCE_LOCK jack)
  else()
    list(APPEND props ENVIRONMENT_MODIFICATION TQ_NO_JACK=set:1)
  endif()
  set(prefix "")
  if(T_TEST_PREFIX)
    set(prefix TEST_PREFIX ${T_TEST_PREFIX})
  endif()
  # Value-parameterised cases are named by their index: a parameter that has no printer would be
  # named by its bytes, pointers among them, and change its name from one build to the next.
  gtest_discover_tests(${name}
    ${prefix}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${props})
endfunction()

# tq_add_allocation_gtest(NAME SOURCES a.cpp ... LIBS lib ... [LABELS ...])
# A test program that counts the heap allocations of the threads it marks (tests/support/
# TQAllocationCount.h), with the benchmarks' counter in front of the C library's allocator. A
# sanitizer has the allocator to itself: under one the program counts nothing (TQ_NO_ALLOCATION_COUNT)
# and the same run checks the threads only.
function(tq_add_allocation_gtest name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    tq_add_gtest(${name} SOURCES ${A_SOURCES} LIBS ${A_LIBS} LABELS ${A_LABELS})
    target_compile_definitions(${name} PRIVATE TQ_NO_ALLOCATION_COUNT)
  else()
    tq_add_gtest(${name} SOURCES ${A_SOURCES} ${PROJECT_SOURCE_DIR}/bench/process/AllocationCounter.cpp
      LIBS ${A_LIBS} LABELS ${A_LABELS})
  endif()
endfunction()

# tq_compiles_with_wx(OUT TARGET): whether TARGET compiles against wxWidgets, through its own
# definitions or those its linked libraries pass on (link-only dependencies pass none).
function(tq_compiles_with_wx out target)
  set(${out} FALSE PARENT_SCOPE)
  set(todo ${target})
  set(seen "")
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND todo ${aliased})
      continue()
    endif()
    if(t STREQUAL target)
      get_target_property(definitions ${t} COMPILE_DEFINITIONS)
      get_target_property(libraries ${t} LINK_LIBRARIES)
    else()
      get_target_property(definitions ${t} INTERFACE_COMPILE_DEFINITIONS)
      get_target_property(libraries ${t} INTERFACE_LINK_LIBRARIES)
    endif()
    if(definitions MATCHES "__WXGTK__")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(libraries)
      list(FILTER libraries EXCLUDE REGEX "^\\$<")
      list(APPEND todo ${libraries})
    endif()
  endwhile()
endfunction()

# tq_reuse_test_pch(TARGET): the test program TARGET reuses the tests' precompiled header, the one
# with the toolkit's headers when it compiles against wxWidgets.
function(tq_reuse_test_pch target)
  tq_compiles_with_wx(wx ${target})
  if(wx AND TARGET tq_test_wx_pch)
    target_precompile_headers(${target} REUSE_FROM tq_test_wx_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM tq_test_pch)
  endif()
endfunction()

# tq_add_benchmark(NAME SOURCES a.cpp ... LIBS lib ...)
# One Google Benchmark program, placed in <build>/bench-bin where tools/bench finds it; it has the
# test-support library too. The bench folder is not part of a plain build: the target tq_benchmarks
# builds every benchmark (tools/bench, and the CI step that only compiles them).
function(tq_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  if(NOT TARGET tq_benchmarks)
    add_custom_target(tq_benchmarks)
  endif()
  add_dependencies(tq_benchmarks ${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} tq_test_support benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-bin)
endfunction()

# The table of libraries and the links each may take (tools/layering's); a change to it configures
# the build again.
set(TQ_LAYERING_TOOL ${CMAKE_CURRENT_LIST_DIR}/../tools/layering)
get_filename_component(TQ_LAYERING_TOOL ${TQ_LAYERING_TOOL} ABSOLUTE)
find_program(TQ_PYTHON3 python3)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TQ_LAYERING_TOOL})

# tq_check_links(NAME lib ...)
# Fails the configure step, naming the library and the link, when the table of libraries does not let
# NAME link one of the libraries of ours given (others, the system's and the packages', pass).
function(tq_check_links name)
  if(NOT TQ_PYTHON3)
    return()
  endif()
  execute_process(COMMAND ${TQ_PYTHON3} ${TQ_LAYERING_TOOL} --link ${name} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE faults ERROR_VARIABLE faults)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${faults}")
  endif()
endfunction()

# tq_check_library_links()
# Once every folder has added its links (the end of the top folder's list), checks each library of ours
# (trelliq_*, zefra_*, tamsel_*: the table's) with all it links, so the libraries made with a plain
# add_library, and links added after tq_glob_library, are held to the table too.
function(tq_check_library_links)
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT target MATCHES "^(trelliq|zefra|tamsel)_" OR NOT type MATCHES "_LIBRARY$")
        continue()
      endif()
      set(links "")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(own ${target} LINK_LIBRARIES)
        if(own)
          list(APPEND links ${own})
        endif()
      endif()
      get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
      if(passed)
        list(APPEND links ${passed})
      endif()
      # A static library's private links pass on as $<LINK_ONLY:name>; other expressions name none of ours.
      list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:([^>]+)>$" "\\1")
      list(FILTER links INCLUDE REGEX "^(trelliq|zefra|tamsel)_")
      list(REMOVE_DUPLICATES links)
      tq_check_links(${target} ${links})
    endforeach()
  endwhile()
endfunction()

# tq_glob_library(NAME [DEPS lib ...])
# A static library of every .cpp below the current folder (found again whenever the build runs),
# linking the DEPS the table of libraries allows it (tq_check_links).
# Only the project root is published: headers are included by their path from the root
# ("foundation/text/ZCFixedString.h"), so every include line names the library it reaches into.
function(tq_glob_library name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  tq_check_links(${name} ${L_DEPS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  # A sub-folder with a CMakeLists.txt of its own builds its own library: its sources are not ours.
  file(GLOB_RECURSE own_lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${own_lists})
    get_filename_component(sub ${list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# tq_path_of_target(OUT TARGET): the file TARGET builds, as a generator expression; empty when this
# build has no such target (the i386 builds without a multilib compiler, for one).
function(tq_path_of_target out target)
  if(TARGET ${target})
    set(${out} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# tq_glob_tests(PREFIX [BENCHMARKS] [IN folder] LIBS lib ... [LABELS ...] [DEFINITIONS NAME=value ...]
#               [DEPENDS target ...] [TEST_PREFIX prefix])
# Every *_test.cpp below the current folder (or below its sub-folder IN) becomes its own test
# program, PREFIX_<file name>; with
# BENCHMARKS, every *_bench.cpp becomes a benchmark program instead. DEFINITIONS are given to every program (generator expressions allowed); each
# program is built after the DEPENDS targets that this build has (missing ones are skipped), for
# the modules and programs a test loads or starts by path.
function(tq_glob_tests prefix)
  cmake_parse_arguments(G "BENCHMARKS" "TEST_PREFIX;IN" "LIBS;LABELS;DEFINITIONS;DEPENDS" ${ARGN})
  set(suffix _test)
  if(G_BENCHMARKS)
    set(suffix _bench)
  endif()
  set(top ${CMAKE_CURRENT_SOURCE_DIR})
  if(G_IN)
    set(top ${CMAKE_CURRENT_SOURCE_DIR}/${G_IN})
  endif()
  file(GLOB_RECURSE programs CONFIGURE_DEPENDS ${top}/*${suffix}.cpp)
  # A sub-folder with a CMakeLists.txt of its own makes its own programs.
  file(GLOB_RECURSE own_lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${own_lists})
    get_filename_component(sub ${list} DIRECTORY)
    list(FILTER programs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  set(depends "")
  foreach(d ${G_DEPENDS})
    if(TARGET ${d})
      list(APPEND depends ${d})
    endif()
  endforeach()
  foreach(p ${programs})
    get_filename_component(stem ${p} NAME_WE)
    set(name ${prefix}_${stem})
    if(G_BENCHMARKS)
      tq_add_benchmark(${name} SOURCES ${p} LIBS ${G_LIBS})
    else()
      tq_add_gtest(${name} SOURCES ${p} LIBS ${G_LIBS} LABELS ${G_LABELS} TEST_PREFIX "${G_TEST_PREFIX}")
    endif()
    if(G_DEFINITIONS)
      target_compile_definitions(${name} PRIVATE ${G_DEFINITIONS})
    endif()
    if(depends)
      add_dependencies(${name} ${depends})
    endif()
  endforeach()
endfunction()

# tq_precompile_headers(TARGET HEADER ...)
# With TQ_PCH, the C++ sources of TARGET compile with these headers precompiled once: the heavy ones
# most of its sources include, named from the project root ("framework/gui/controls/cControl_X.h") or
# as system headers ("<vector>"). Without it (a build through a compiler cache) nothing changes.
function(tq_precompile_headers target)
  if(NOT TQ_PCH)
    return()
  endif()
  # C++ headers only: the C sources of a target compile without them ("<" and ">" kept whole
  # inside the generator expression).
  set(headers "")
  foreach(h ${ARGN})
    if(NOT h MATCHES "^<")
      set(h "${PROJECT_SOURCE_DIR}/${h}")
    endif()
    string(REPLACE ">" "$<ANGLE-R>" h "${h}")
    list(APPEND headers "${h}")
  endforeach()
  target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${headers}>")
endfunction()

# The toolkit's headers the GUI sources and their tests include most.
set(TQ_WX_PCH_HEADERS <wx/app.h> <wx/bitmap.h> <wx/button.h> <wx/clntdata.h> <wx/colour.h> <wx/dcclient.h>
  <wx/dialog.h> <wx/event.h> <wx/font.h> <wx/frame.h> <wx/menu.h> <wx/msgdlg.h> <wx/panel.h> <wx/sizer.h>
  <wx/stattext.h> <wx/string.h> <wx/textctrl.h> <wx/timer.h> <wx/utils.h> <wx/window.h> <wx/xrc/xmlres.h>)

# tq_wx_precompile_headers(TARGET)
# With TQ_PCH, the toolkit's headers the GUI sources include most, compiled once for TARGET (a
# library of wxWidgets sources, which has the toolkit's include folders and definitions).
function(tq_wx_precompile_headers target)
  tq_precompile_headers(${target} ${TQ_WX_PCH_HEADERS})
endfunction()
