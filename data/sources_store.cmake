# Collections, documents, codecs, store, transactions, repositories: list(APPEND VEYL_DATA_SOURCES ...)
list(APPEND VEYL_DATA_SOURCES
  src/collection/veyl_collection.cpp src/collection/veyl_collection.h
  src/collection/veyl_collections.h
  src/collection/veyl_scope_rules.cpp src/collection/veyl_scope_rules.h
  src/document/veyl_field_error.cpp src/document/veyl_field_error.h
  src/document/veyl_document.cpp src/document/veyl_document.h
  src/document/veyl_codec.h
  src/document/veyl_record.cpp src/document/veyl_record.h
  src/document/veyl_markers.cpp src/document/veyl_markers.h
  src/query/veyl_query.cpp src/query/veyl_query.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/collection/veyl_collection_test.cpp
  tests/collection/veyl_scope_rules_test.cpp
  tests/collection/veyl_query_test.cpp
  tests/document/veyl_document_test.cpp
  tests/document/veyl_markers_test.cpp
)
