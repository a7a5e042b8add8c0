# The chat moderation the server does: reporting a message and deciding a report.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES
  src/chat_functions.cpp src/chat_functions.h
)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES
  tests/chat_functions_test.cpp
)
