# Feedback threads between each user and the operator, with their files and
# the daily attachment quota.
list(APPEND VEYL_DATA_SOURCES
  src/chat/chat_limit_exceeded.h
  src/feedback/feedback_records.cpp src/feedback/feedback_records.h
  src/feedback/feedback_files.cpp src/feedback/feedback_files.h
  src/feedback/feedback_quota.cpp src/feedback/feedback_quota.h
  src/feedback/feedback_repository.cpp src/feedback/feedback_repository.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/feedback/feedback_repository_test.cpp
)
