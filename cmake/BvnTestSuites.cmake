# Run by CTest (not by the build): registers one test per GoogleTest suite of a
# test program. The program's suites are listed with --gtest_list_tests once
# after each build of it or change of the calling file (which holds the
# environment), and kept in LIST_FILE. PROPERTIES are further test properties
# every suite's entry gets (read when CTest runs, not kept).
function(bvn_register_test_suites)
  cmake_parse_arguments(S "" "PROGRAM;NAME;LIST_FILE;WORKING_DIRECTORY;ENVIRONMENT" "PROPERTIES" ${ARGN})
  if(NOT EXISTS "${S_PROGRAM}")
    add_test("${S_NAME}_NOT_BUILT" "${S_NAME}_NOT_BUILT")
    return()
  endif()
  if(NOT EXISTS "${S_LIST_FILE}" OR "${S_PROGRAM}" IS_NEWER_THAN "${S_LIST_FILE}"
     OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${S_LIST_FILE}")
    execute_process(
      COMMAND "${S_PROGRAM}" --gtest_list_tests
      WORKING_DIRECTORY "${S_WORKING_DIRECTORY}"
      OUTPUT_VARIABLE listing
      ERROR_VARIABLE errors
      RESULT_VARIABLE result
      TIMEOUT 120)
    if(NOT result EQUAL 0)
      # The failure shows as a failing test rather than silently fewer tests.
      string(REPLACE "\n" " " errors "${errors}")
      file(WRITE "${S_LIST_FILE}.failed" "${errors}")
      add_test("${S_NAME}_LISTING_FAILED" "${CMAKE_COMMAND}" -E cat "${S_LIST_FILE}.failed" "${S_NAME}_exit_${result}")
      return()
    endif()
    # Suite lines are the unindented ones, ending in "." (parameterized ones
    # carry their prefix, typed ones a "# TypeParam" comment).
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites)
    foreach(line IN LISTS lines)
      if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        list(APPEND suites "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    string(REPLACE "|" ";" environment "${S_ENVIRONMENT}")
    set(content "")
    foreach(suite IN LISTS suites)
      string(APPEND content "add_test(\"${S_NAME}.${suite}\" \"${S_PROGRAM}\" \"--gtest_filter=${suite}.*\")\n")
      string(APPEND content "set_tests_properties(\"${S_NAME}.${suite}\" PROPERTIES WORKING_DIRECTORY \"${S_WORKING_DIRECTORY}\" ENVIRONMENT \"${environment}\" \${S_PROPERTIES})\n")
    endforeach()
    if(NOT suites)
      string(APPEND content "add_test(\"${S_NAME}_NO_TESTS\" \"${S_NAME}_NO_TESTS\")\n")
    endif()
    file(WRITE "${S_LIST_FILE}" "${content}")
  endif()
  include("${S_LIST_FILE}")
endfunction()
