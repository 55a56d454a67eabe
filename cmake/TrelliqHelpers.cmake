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

# tq_add_gtest(NAME SOURCES a.cpp ... LIBS lib ... [LABELS gui ...] [ENVIRONMENT VAR=value ...]
#              [TEST_PREFIX prefix])
# One GoogleTest program; its cases are discovered when ctest runs (so nothing runs at build time),
# their names led by TEST_PREFIX when given (for a second build of the same cases).
# Every test program has the test-support library (tests/support).
function(tq_add_gtest name)
  cmake_parse_arguments(T "" "TEST_PREFIX" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tq_test_support GTest::gtest GTest::gmock GTest::gtest_main)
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
  gtest_discover_tests(${name}
    ${prefix}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${props})
endfunction()

# tq_add_benchmark(NAME SOURCES a.cpp ... LIBS lib ...)
# One Google Benchmark program, placed in <build>/bench-bin where tools/bench finds it; it has the
# test-support library too.
function(tq_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} tq_test_support benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-bin)
endfunction()

# tq_glob_library(NAME [DEPS lib ...])
# A static library of every .cpp below the current folder (found again whenever the build runs).
# Only the project root is published: headers are included by their path from the root
# ("foundation/text/ZCFixedString.h"), so every include line names the library it reaches into.
function(tq_glob_library name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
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

# tq_glob_tests(PREFIX [BENCHMARKS] LIBS lib ... [LABELS ...] [DEFINITIONS NAME=value ...]
#               [DEPENDS target ...] [TEST_PREFIX prefix])
# Every *_test.cpp below the current folder becomes its own test program, PREFIX_<file name>; with
# BENCHMARKS, every *_bench.cpp becomes a benchmark program instead. DEFINITIONS are given to every program (generator expressions allowed); each
# program is built after the DEPENDS targets that this build has (missing ones are skipped), for
# the modules and programs a test loads or starts by path.
function(tq_glob_tests prefix)
  cmake_parse_arguments(G "BENCHMARKS" "TEST_PREFIX" "LIBS;LABELS;DEFINITIONS;DEPENDS" ${ARGN})
  set(suffix _test)
  if(G_BENCHMARKS)
    set(suffix _bench)
  endif()
  file(GLOB_RECURSE programs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*${suffix}.cpp)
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
