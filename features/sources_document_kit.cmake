# The document kit of the older features: the company signature and its
# renderers, the protocol header, PDF fonts and paper printing, the design
# blocks, proof documents, letters and certificates (on the docs layer).
find_package(Qt6 6.4 REQUIRED COMPONENTS Network)
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/compat/geteilte_ladung.h
  src/legacy/compat/certificate_pdf.cpp src/legacy/compat/certificate_pdf.h
  src/legacy/compat/certificate_sheet.cpp src/legacy/compat/certificate_sheet.h
  src/legacy/compat/doc_design.cpp src/legacy/compat/doc_design.h
  src/legacy/compat/excel_briefkopf.cpp src/legacy/compat/excel_briefkopf.h
  src/legacy/compat/letter_pdf.cpp src/legacy/compat/letter_pdf.h
  src/legacy/compat/mandanten_logo.cpp src/legacy/compat/mandanten_logo.h
  src/legacy/compat/papier_druck.cpp src/legacy/compat/papier_druck.h
  src/legacy/compat/pdf_fonts.cpp src/legacy/compat/pdf_fonts.h
  src/legacy/compat/proof_link_loader.cpp
  src/legacy/compat/proof_pdf.cpp src/legacy/compat/proof_pdf.h
  src/legacy/compat/protokoll_kopf.cpp src/legacy/compat/protokoll_kopf.h
  src/legacy/compat/rechtsform_hinweis.cpp src/legacy/compat/rechtsform_hinweis.h
  src/legacy/compat/unternehmens_signatur.cpp src/legacy/compat/unternehmens_signatur.h
  src/legacy/compat/unternehmens_signatur_excel.cpp src/legacy/compat/unternehmens_signatur_excel.h
  src/legacy/compat/unternehmens_signatur_pdf.cpp src/legacy/compat/unternehmens_signatur_pdf.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/compat/certificate_sheet_test.cpp
  tests/legacy/compat/doc_design_test.cpp
  tests/legacy/compat/letter_pdf_test.cpp
  tests/legacy/compat/papier_druck_test.cpp
  tests/legacy/compat/proof_pdf_test.cpp
  tests/legacy/compat/protokoll_kopf_test.cpp
  tests/legacy/compat/unternehmens_signatur_test.cpp
  tests/legacy/compat/unternehmens_signatur_render_test.cpp
  ${CMAKE_SOURCE_DIR}/docs/tests/page/pdf_read_back.cpp
)
# The rendered documents go into the build folder, for a person to look at.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/docs/tests/page/pdf_read_back.cpp APPEND
  PROPERTY COMPILE_DEFINITIONS VEYL_DOCS_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
