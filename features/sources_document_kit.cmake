# The document kit of the older features: the company signature and its
# renderers, the protocol header, PDF fonts and paper printing, the design
# blocks, proof documents, letters and certificates (on the docs layer).
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/compat/geteilte_ladung.h
  src/legacy/compat/unternehmens_signatur.cpp src/legacy/compat/unternehmens_signatur.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/compat/unternehmens_signatur_test.cpp
)
