# Billing repository, field reading, codec checks and the bookkeeping rules.
list(APPEND VEYL_DATA_SOURCES
  src/billing/billing_fields.cpp src/billing/billing_fields.h
  src/billing/billing_guard.cpp src/billing/billing_guard.h
  src/billing/billing_codec.cpp src/billing/billing_codec.h
  src/billing/billing_session_source.cpp src/billing/billing_session_source.h
  src/billing/billing_repository.cpp src/billing/billing_repository.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/billing/billing_guard_test.cpp
  tests/billing/billing_repository_test.cpp
)
