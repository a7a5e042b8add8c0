# The in-memory store and the repository base.
list(APPEND VEYL_DATA_SOURCES
  src/store/memory_store.cpp src/store/memory_store.h
  src/repository/veyl_repository.cpp src/repository/veyl_repository.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/store/memory_store_test.cpp
  tests/repository/veyl_repository_test.cpp
)
