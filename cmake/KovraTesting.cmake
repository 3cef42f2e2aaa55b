# Helpers for the test programs.
#
#   kovra_add_gtest(NAME name SOURCES ... [LIBS ...] [LABELS ...])
#     A GoogleTest program; every test case becomes a ctest test.
#   kovra_add_fuzzer(NAME name SOURCES ... [LIBS ...] [SECONDS n] [CORPUS dir])
#     A libFuzzer target, run for a bounded time as a ctest test labelled 'fuzz'.

find_package(GTest REQUIRED)
include(GoogleTest)

function(kovra_add_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(labels unit)
  if(T_LABELS)
    set(labels ${T_LABELS})
  endif()
  set(properties "LABELS \"${labels}\"")
  # Tests that send real input share the X server's one pointer and keyboard when
  # KOVRA_TEST_DISPLAY gives them all one server (else each test process starts its own).
  if("x11" IN_LIST labels)
    string(APPEND properties " RESOURCE_LOCK x11-display")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    TEST_LIST ${T_NAME}_TESTS
    PROPERTIES TIMEOUT 300)
  # Discovery flattens list-valued properties, so the labels are set on the discovered
  # tests by a file that ctest reads after the discovery's own. A program that lists no
  # test (or could not be listed) stands as a failed test, not as nothing.
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake")
  file(WRITE "${file}"
    "if(${T_NAME}_TESTS)\n"
    "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ${properties})\n"
    "else()\n"
    "  add_test(${T_NAME}_LISTS_NO_TESTS \"${CMAKE_COMMAND}\" -E false)\n"
    "  set_tests_properties(${T_NAME}_LISTS_NO_TESTS PROPERTIES ${properties})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

function(kovra_add_fuzzer)
  cmake_parse_arguments(T "" "NAME;SECONDS;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT KOVRA_FUZZ)
    return()
  endif()
  if(NOT T_SECONDS)
    set(T_SECONDS 30)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
  target_link_options(${T_NAME} PRIVATE -fsanitize=fuzzer)
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}-corpus")
  set(args -max_total_time=${T_SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/ ${work})
  if(T_CORPUS)
    list(APPEND args ${T_CORPUS})
  endif()
  add_test(NAME ${T_NAME}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${work})
  add_test(NAME ${T_NAME}.run COMMAND ${T_NAME} ${args})
  set_tests_properties(${T_NAME} PROPERTIES LABELS fuzz FIXTURES_SETUP ${T_NAME}-dir)
  set_tests_properties(${T_NAME}.run PROPERTIES LABELS fuzz FIXTURES_REQUIRED ${T_NAME}-dir
    TIMEOUT ${T_SECONDS}0)
endfunction()
