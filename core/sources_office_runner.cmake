# The shared office-program runner of the tests, driven over stand-in programs.
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/office_runner/office_program_test.cpp
)
