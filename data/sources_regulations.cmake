# Regulation records and the helper lexicon (notes, activity log, category
# PDFs).
list(APPEND VEYL_DATA_SOURCES
  src/regulations/regulation_records.cpp src/regulations/regulation_records.h
  src/regulations/helper_notes.cpp src/regulations/helper_notes.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/regulations/regulation_records_test.cpp
  tests/regulations/helper_notes_test.cpp
)
