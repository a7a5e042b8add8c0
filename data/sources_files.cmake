# File areas, file references, the file store's checks and the file links.
list(APPEND VEYL_DATA_SOURCES
  src/files/veyl_file_area.cpp src/files/veyl_file_area.h
  src/files/veyl_file_ref.cpp src/files/veyl_file_ref.h
  src/files/veyl_file_store.cpp src/files/veyl_file_store.h
  src/files/veyl_file_links.cpp src/files/veyl_file_links.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/files/veyl_file_store_test.cpp
  tests/files/veyl_file_links_test.cpp
)
