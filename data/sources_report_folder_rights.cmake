# The report author's deletions in the shift reports' file area, over every file store.
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/files/report_folder_removal_test.cpp
)
