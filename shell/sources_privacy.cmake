# The my-data page: the person's own data export and erasures.
list(APPEND VEYL_SHELL_SOURCES
  src/privacy/my_data_page.cpp src/privacy/my_data_page.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/privacy/my_data_page_test.cpp
)
