# The pictures of the full editor's manual, drawn from the real editor with
# numbered markers (writes assets/manual/images/ when asked to).
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/pro_anleitung_bilder_test.cpp
)
