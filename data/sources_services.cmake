# The records and interfaces behind the server adapters: the customer's
# confirmation of a work report, chat moderation, the AI gateway and the
# document reader with their guards, maps, hotel suggestions, calendar feeds.
list(APPEND VEYL_DATA_SOURCES
  src/roster/report_confirmations.cpp src/roster/report_confirmations.h
  src/chat/chat_moderation.h
  src/ai/veyl_ai_gateway.cpp src/ai/veyl_ai_gateway.h
  src/documents/veyl_document_reader.cpp src/documents/veyl_document_reader.h
  src/places/place_services.cpp src/places/place_services.h
  src/calendar/calendar_feed.cpp src/calendar/calendar_feed.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/roster/report_confirmations_test.cpp
  tests/ai/guards_test.cpp
)
