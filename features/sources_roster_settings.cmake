# The roster settings page: the standby company and the weekly plan's
# display on the device, and the tenant's roster rule sections (edit modes,
# knowledge check).
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster_admin/kenntnis_pruefung_abschnitt.cpp src/legacy/roster_admin/kenntnis_pruefung_abschnitt.h
  src/legacy/roster_admin/dienstplan_modus_abschnitt.cpp src/legacy/roster_admin/dienstplan_modus_abschnitt.h
  src/legacy/roster_admin/admin_dienstplan_settings_page.cpp src/legacy/roster_admin/admin_dienstplan_settings_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster_admin/admin_dienstplan_settings_page_test.cpp
)
