# bvn_add_test_program(NAME SOURCES ... LIBS ... [MAIN library] [UNITY])
# MAIN names the test main library to link in place of bvntestmain (programs
# with windows take bvnwidgettestmain). UNITY compiles the sources in batches
# of eight: test sources instantiate the same test-framework and Qt templates
# over and over, and batched they cost about a third of the time (their
# file-local helpers must then have names of their own).
# One GoogleTest program per library. CTest runs it once per test suite, not
# once per test: starting a sanitized program with Qt costs far more than most
# tests. The suites are listed when CTest runs (BvnTestSuites.cmake), so a
# build never executes a test program; a failing suite's output names the
# failing tests.
# Only a build with the tests needs the test framework (scripts/run.sh builds
# without it).
if(BVN_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()

# Test programs share two precompiled headers: the test framework's over
# the common one, and for programs with windows (the widget test main) over
# the widgets' one. Qt Test is left out: its headers read macros Qt sets per
# target (the test's build folder), which would keep them from being shared.
# So is the mocking framework, which no test uses: every source that takes in
# a precompiled header pays for each declaration in it (GCC goes through them
# all at the source's end), and its templates alone cost 2 to 3 CPU seconds a
# source.
if(BVN_BUILD_TESTS)
  set(BVN_TEST_PCH_HEADERS <gtest/gtest.h> <QTemporaryDir>)
  bvn_add_pch_host(bvn_test_pch LIBS Qt6::Core Qt6::Gui GTest::gtest GTest::gmock
    HEADERS ${BVN_COMMON_PCH_HEADERS} ${BVN_TEST_PCH_HEADERS})
  bvn_add_pch_host(bvn_widget_test_pch LIBS Qt6::Widgets GTest::gtest GTest::gmock
    HEADERS ${BVN_COMMON_PCH_HEADERS} ${BVN_WIDGET_PCH_HEADERS} ${BVN_TEST_PCH_HEADERS} <QApplication>)
endif()

# The leak checker's walk of dynamically loaded modules' thread-local blocks
# reads a bogus range in a program that loaded the image plug-ins and ends in
# "Tracer caught signal 11" after every test passed; those blocks are not
# where our objects live, so that walk is off.
set(BVN_TEST_ENVIRONMENT
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp"
  "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:intercept_tls_get_addr=0"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")

function(bvn_add_test_program name)
  if(NOT BVN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "UNITY" "MAIN" "SOURCES;LIBS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "bvn_add_test_program(${name}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT T_MAIN)
    set(T_MAIN bvntestmain)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_MAIN} ${T_LIBS} GTest::gtest GTest::gmock)
  if(T_MAIN STREQUAL "bvnwidgettestmain")
    target_precompile_headers(${name} REUSE_FROM bvn_widget_test_pch)
  else()
    target_precompile_headers(${name} REUSE_FROM bvn_test_pch)
  endif()
  if(T_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A batch includes the test files into one source, where GCC takes the
    # fixtures kept in anonymous namespaces for a header's and warns on every
    # test of them.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()

  bvn_add_suite_tests(${name} ${name})
endfunction()

# bvn_add_suite_tests(PROGRAM NAME [PROPERTIES <test properties>...])
# Registers one CTest entry per GoogleTest suite of the test program target
# PROGRAM, named NAME.<suite>, each with the test environment and the given
# properties (fixtures, timeout).
function(bvn_add_suite_tests program name)
  cmake_parse_arguments(T "" "" "PROPERTIES" ${ARGN})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake")
  string(JOIN "|" environment ${BVN_TEST_ENVIRONMENT})
  string(JOIN "\" \"" properties ${T_PROPERTIES})
  if(properties)
    set(properties "PROPERTIES \"${properties}\"")
  endif()
  file(GENERATE OUTPUT "${include_file}" CONTENT
"include(\"${PROJECT_SOURCE_DIR}/cmake/BvnTestSuites.cmake\")
bvn_register_test_suites(
  PROGRAM \"$<TARGET_FILE:${program}>\"
  NAME \"${name}\"
  LIST_FILE \"${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake\"
  WORKING_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\"
  ENVIRONMENT \"${environment}\"
  ${properties})
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
