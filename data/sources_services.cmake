# The records and interfaces behind the server adapters: the customer's
# confirmation of a work report, chat moderation.
list(APPEND VEYL_DATA_SOURCES
  src/roster/report_confirmations.cpp src/roster/report_confirmations.h
  src/chat/chat_moderation.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/roster/report_confirmations_test.cpp
)
