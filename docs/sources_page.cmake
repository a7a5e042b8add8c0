# The PDF layout layer: asset files, document fonts, pages and the generic table.
list(APPEND VEYL_DOCS_SOURCES
  src/document_file.cpp src/document_file.h
  src/asset/doc_assets.cpp src/asset/doc_assets.h
  src/font/veyl_doc_fonts.cpp src/font/veyl_doc_fonts.h
  src/page/pdf_layout.cpp src/page/pdf_layout.h
  src/page/veyl_page_document.cpp src/page/veyl_page_document.h
  src/table/veyl_doc_table.cpp src/table/veyl_doc_table.h
)
list(APPEND VEYL_DOCS_TEST_SOURCES
  tests/page/pdf_read_back.cpp tests/page/pdf_read_back.h
  tests/page/pdf_layout_test.cpp
)
# The PDF sheets.
list(APPEND VEYL_DOCS_SOURCES
  src/sheet/wagon_list_sheet.cpp src/sheet/wagon_list_sheet.h
  src/sheet/damage/damage_protocol_sheet.cpp src/sheet/damage/damage_protocol_sheet.h
)
list(APPEND VEYL_DOCS_TEST_SOURCES
  tests/sheet/wagon_list_sheet_test.cpp
  tests/sheet/damage_protocol_sheet_test.cpp
)
