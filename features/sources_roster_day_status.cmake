# The day page's status and edit-mode pieces: the edit-mode bar with the
# change with reason, the day status card and dialog, the shift status
# dialog with the shift edit fields, the findings sheet, the shift swap card
# and the jump to a pushed day.
list(APPEND VEYL_FEATURES_SOURCES
  src/features/roster_day/bearbeitungsmodus_leiste.cpp src/features/roster_day/bearbeitungsmodus_leiste.h
  src/features/roster_day/tagesstatus_karte.cpp src/features/roster_day/tagesstatus_karte.h
  src/features/roster_day/schicht_status_dialog.cpp src/features/roster_day/schicht_status_dialog.h
  src/features/roster_day/status_farben.h
  src/features/roster_day/befund_blatt.cpp src/features/roster_day/befund_blatt.h
  src/features/roster_day/schichttausch_karte.cpp src/features/roster_day/schichttausch_karte.h
  src/features/roster_day/push_zum_tag.cpp src/features/roster_day/push_zum_tag.h
  src/features/roster_day/schichttausch_angebot.cpp src/features/roster_day/schichttausch_angebot.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/roster_day/roster_vm_fixture.h
  tests/roster_day/bearbeitungsmodus_leiste_test.cpp
  tests/roster_day/tagesstatus_karte_test.cpp
  tests/roster_day/schicht_status_dialog_test.cpp
  tests/roster_day/befund_schichttausch_push_test.cpp
  tests/roster_day/schichttausch_angebot_test.cpp
)
