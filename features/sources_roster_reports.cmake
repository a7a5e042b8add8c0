# The roster reports: the timeline of a shift with its colour key, and the
# daily report PDF with its drawn timeline and detail sections.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/bericht/zeitstrahl.cpp src/legacy/roster/bericht/zeitstrahl.h
  src/legacy/roster_admin/zeitstrahl_pdf.cpp src/legacy/roster_admin/zeitstrahl_pdf.h
  src/legacy/roster_admin/daily_report_pdf_bausteine.h
  src/legacy/roster_admin/daily_report_pdf_service.cpp src/legacy/roster_admin/daily_report_pdf_service.h
  src/legacy/roster_admin/daily_report_pdf_details.cpp
  src/legacy/roster_admin/tagesbericht_fuer_tag.cpp src/legacy/roster_admin/tagesbericht_fuer_tag.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/bericht/zeitstrahl_test.cpp
  tests/legacy/roster_admin/zeitstrahl_pdf_test.cpp
  tests/legacy/roster_admin/daily_report_pdf_test.cpp
  tests/legacy/roster_admin/tagesbericht_fuer_tag_test.cpp
)
