# Adapters of the server services over the callable client.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES
  src/firebase_report_confirmations.cpp src/firebase_report_confirmations.h
  src/firebase_chat_moderation.cpp src/firebase_chat_moderation.h
)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES
  tests/service_adapters_test.cpp
)
