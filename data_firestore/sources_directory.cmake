# The upkeep of the directories that the server maintains: the colleague
# lists and partner directories rebuilt after changes, the owner's rebuild
# function and the partner reads the server answers.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES
  src/directory_functions.cpp src/directory_functions.h
  src/firebase_partner_reads.cpp src/firebase_partner_reads.h
)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES
  tests/directory_functions_test.cpp
)
