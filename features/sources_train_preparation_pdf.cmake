# The train preparation forms: the print record, the checklist and the
# brake sheet pages and the service that writes them.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/meldezettel_pdf_data.cpp src/legacy/wagon_list_pro/meldezettel_pdf_data.h
  src/legacy/wagon_list_pro/meldezettel_pdf_seiten.cpp src/legacy/wagon_list_pro/meldezettel_pdf_seiten.h
  src/legacy/wagon_list_pro/meldezettel_pdf_service.cpp src/legacy/wagon_list_pro/meldezettel_pdf_service.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/meldezettel_pdf_test.cpp
)
