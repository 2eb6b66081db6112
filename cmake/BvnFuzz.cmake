# Fuzz entries (LLVMFuzzerTestOneInput).
#
# In the ordinary build each entry is an ordinary program that runs every file
# of its corpus once (foundation/testsupport/fuzzdriver.cpp), registered as a
# test. With BVN_FUZZ=ON (clang only) the whole build is instrumented for
# coverage, AddressSanitizer and UndefinedBehaviorSanitizer, and each entry is
# linked with libFuzzer's own main, so it can be fuzzed for real; such a build
# holds the fuzz programs and their libraries only.
option(BVN_FUZZ "Build the fuzz entries as libFuzzer programs (clang only)" OFF)

if(BVN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BVN_FUZZ needs clang (libFuzzer); this build uses ${CMAKE_CXX_COMPILER_ID}. "
      "Configure a new build folder with -DCMAKE_CXX_COMPILER=clang++.")
  endif()
  # Every library an entry links must report its coverage, or libFuzzer finds
  # nothing inside it.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  set(BVN_BUILD_TESTS OFF)
  set(BVN_BUILD_BENCH OFF)
  message(STATUS "BVN_FUZZ: building the fuzz programs and their libraries only")
endif()

# The replay main of the ordinary build, compiled once for every entry.
if(BVN_BUILD_TESTS AND NOT BVN_FUZZ)
  add_library(bvnfuzzdriver STATIC ${PROJECT_SOURCE_DIR}/foundation/testsupport/fuzzdriver.cpp)
endif()

# bvn_add_fuzz_program(NAME SOURCES ... LIBS ... CORPUS dir)
# A libFuzzer entry point (LLVMFuzzerInitialize optional), with its corpus.
function(bvn_add_fuzz_program name)
  if(NOT BVN_BUILD_TESTS AND NOT BVN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(BVN_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE bvnfuzzdriver)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/foundation/testsupport)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  if(NOT BVN_BUILD_TESTS)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name} ${F_CORPUS})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${BVN_TEST_ENVIRONMENT}"
    TIMEOUT 300)
endfunction()
