# The roster administration's pages: the hub behind "Dienstplan-Verwaltung"
# with its employee list, the employee list item and status chip of the
# month editor, the confirmations dashboard and the requests page with its
# decision dialog.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster_admin/verwaltung_anzeige.cpp src/legacy/roster_admin/verwaltung_anzeige.h
  src/legacy/roster_admin/verwaltung_seiten.cpp src/legacy/roster_admin/verwaltung_seiten.h
  src/legacy/roster_admin/mitarbeiter_eintrag.cpp src/legacy/roster_admin/mitarbeiter_eintrag.h
  src/legacy/roster_admin/admin_dienstplan_verwaltung_page.cpp src/legacy/roster_admin/admin_dienstplan_verwaltung_page.h
  src/legacy/roster_admin/admin_confirmation_dashboard_page.cpp src/legacy/roster_admin/admin_confirmation_dashboard_page.h
  src/legacy/roster_admin/antrag_entscheiden_dialog.cpp src/legacy/roster_admin/antrag_entscheiden_dialog.h
  src/legacy/roster_admin/admin_requests_page.cpp src/legacy/roster_admin/admin_requests_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster_admin/verwaltung_anzeige_test.cpp
  tests/legacy/roster_admin/admin_pages_fixture.h
  tests/legacy/roster_admin/mitarbeiter_eintrag_test.cpp
  tests/legacy/roster_admin/admin_dienstplan_verwaltung_page_test.cpp
  tests/legacy/roster_admin/admin_confirmation_dashboard_page_test.cpp
  tests/legacy/roster_admin/admin_requests_page_test.cpp
)
