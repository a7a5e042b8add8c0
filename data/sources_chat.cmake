# The staff chat: chats, messages, read marks, typing, attachments and the daily quota.
list(APPEND VEYL_DATA_SOURCES
  src/chat/chat_repository.cpp src/chat/chat_repository.h
  src/chat/chat_quota_repository.cpp src/chat/chat_quota_repository.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/chat/chat_repository_test.cpp
)
