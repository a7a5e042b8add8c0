# Run by CTest before the tests (see veyl_add_test in veyl.cmake): lists the
# test suites of one GoogleTest executable and declares one CTest test per
# suite, which runs the suite's cases in one process. Starting a test process
# (loading Qt, creating the application object) costs more than most cases
# take, so one process per case spent most of a test run starting processes.
# Each suite keeps a process of its own, and each case its own fixture.
#
# Input variables: VEYL_TEST_EXE, VEYL_TEST_LIST (the file to write),
# VEYL_TEST_DIR (working folder), VEYL_TEST_ENV (;-list), VEYL_TEST_TIMEOUT.

if(NOT EXISTS "${VEYL_TEST_EXE}")
  # Not built: one test that fails and says so.
  file(WRITE "${VEYL_TEST_LIST}"
    "add_test([=[${VEYL_TEST_EXE}_NOT_BUILT]=] [=[${VEYL_TEST_EXE}_NOT_BUILT]=])\n")
  return()
endif()

foreach(entry IN LISTS VEYL_TEST_ENV)
  string(FIND "${entry}" "=" at)
  string(SUBSTRING "${entry}" 0 ${at} key)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${entry}" ${at} -1 value)
  set(ENV{${key}} "${value}")
endforeach()
execute_process(
  COMMAND "${VEYL_TEST_EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${VEYL_TEST_DIR}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${VEYL_TEST_EXE} failed (${result}):\n${listing}\n${listing_errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
set(suite "")
set(count 0)
macro(_veyl_flush_suite)
  if(NOT suite STREQUAL "" AND count GREATER 0)
    string(APPEND content
      "add_test([==[${suite}]==] [==[${VEYL_TEST_EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${VEYL_TEST_DIR}]==]"
      " TIMEOUT ${VEYL_TEST_TIMEOUT} ENVIRONMENT [==[${VEYL_TEST_ENV}]==])\n")
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    _veyl_flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(count 0)
  elseif(line MATCHES "^  [^ ]")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
_veyl_flush_suite()
file(WRITE "${VEYL_TEST_LIST}" "${content}")
