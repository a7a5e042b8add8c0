# The upkeep of the directories that the server maintains: the colleague
# lists rebuilt after account changes and the owner's rebuild function.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES
  src/directory_functions.cpp src/directory_functions.h
)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES
  tests/directory_functions_test.cpp
)
