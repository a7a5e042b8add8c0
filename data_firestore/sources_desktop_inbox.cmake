# The server's side of desktop push: a message into a user's desktop inbox.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES src/desktop_inbox.cpp src/desktop_inbox.h)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES tests/desktop_inbox_test.cpp)
