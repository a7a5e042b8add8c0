# Shift papers: records, files, reads, moves and their retention dates.
list(APPEND VEYL_DATA_SOURCES
  src/repository/veyl_random_id.cpp src/repository/veyl_random_id.h
  src/shift_documents/shift_document_repository.cpp src/shift_documents/shift_document_repository.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/shift_documents/shift_document_repository_test.cpp
)
