# SPDX-License-Identifier: MIT
# Helpers shared by every area's CMakeLists.txt.

set(SOLITAIRE_WARNINGS -Wall -Wextra -Wpedantic -Werror)
# GCC 12 at -O3 reports overlapping copies inside std::string assignments that cannot happen
# (its bug 105329); the optimised builds (benchmarks) would fail on them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND SOLITAIRE_WARNINGS -Wno-restrict)
endif()

# solitaire_library(name [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# A static library of every .cpp in the current folder and its subfolders.
function(solitaire_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # An area whose first sources are still to come: headers only for now.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_compile_options(${name} PRIVATE ${SOLITAIRE_WARNINGS})
  # Headers are included by their path below src/, e.g. "engine/Object.h".
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# solitaire_test(name SOURCES ... DEPS ...)
# A GoogleTest executable registered with CTest. Tests find the built resources through
# the SOLITAIRE_RESOURCES environment variable.
function(solitaire_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${SOLITAIRE_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    # Two ENVIRONMENT entries would be split at the ';', so the second one goes as a modification.
    PROPERTIES ENVIRONMENT "SOLITAIRE_RESOURCES=${SOLITAIRE_RESOURCES_DIR}"
               ENVIRONMENT_MODIFICATION "SOLITAIRE_SOURCE_DIR=set:${PROJECT_SOURCE_DIR}")
endfunction()

# solitaire_bench(name SOURCES ... DEPS ...)
function(solitaire_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${SOLITAIRE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY SOLITAIRE_BENCHES ${name})
endfunction()
