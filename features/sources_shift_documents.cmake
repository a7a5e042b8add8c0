# Shift papers: the check texts, placement, picker and device cache, the
# employee's list and viewer, and the dispatcher's upload section.
find_package(Qt6 6.4 REQUIRED COMPONENTS PdfWidgets)
list(APPEND VEYL_FEATURES_SOURCES
  src/features/shift_documents/shift_document_cache.cpp src/features/shift_documents/shift_document_cache.h
  src/features/shift_documents/shift_document_picker.cpp src/features/shift_documents/shift_document_picker.h
  src/features/shift_documents/shift_document_row.cpp src/features/shift_documents/shift_document_row.h
  src/features/shift_documents/shift_document_texts.cpp src/features/shift_documents/shift_document_texts.h
  src/features/shift_documents/shift_document_viewer.cpp src/features/shift_documents/shift_document_viewer.h
  src/features/shift_documents/shift_documents_list.cpp src/features/shift_documents/shift_documents_list.h
  src/features/shift_documents/shift_documents_upload_section.cpp src/features/shift_documents/shift_documents_upload_section.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/shift_documents/shift_document_cache_test.cpp
  tests/shift_documents/shift_document_picker_test.cpp
  tests/shift_documents/shift_document_texts_test.cpp
  tests/shift_documents/shift_documents_views_test.cpp
)
