# Acknowledgements of regulations and roster changes, and their device outbox.
list(APPEND VEYL_DATA_SOURCES
  src/store/veyl_time_limit.h
  src/acknowledgement/acknowledgement_repository.cpp src/acknowledgement/acknowledgement_repository.h
  src/acknowledgement/acknowledgement_outbox.cpp src/acknowledgement/acknowledgement_outbox.h
  src/acknowledgement/roster_change_ledger.cpp src/acknowledgement/roster_change_ledger.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/acknowledgement/acknowledgement_repository_test.cpp
  tests/acknowledgement/acknowledgement_outbox_test.cpp
  tests/acknowledgement/roster_change_ledger_test.cpp
)
