# The document properties of PDFs (title, subject, creator).
list(APPEND VEYL_DOCS_TEST_SOURCES
  tests/page/pdf_properties_test.cpp
)
