# The employee roster's choice lists, planned-run takeover and standby
# times, customer confirmation, shift papers and swap offers of a day, and
# own time-off requests.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/dienstplan_auswahllisten.cpp src/legacy/roster/dienstplan_auswahllisten.h
  src/legacy/roster/geplante_fahrten.cpp src/legacy/roster/geplante_fahrten.h
  src/legacy/roster/kundenbestaetigung.cpp src/legacy/roster/kundenbestaetigung.h
  src/legacy/roster/schichtpapiere_im_dienstplan.cpp src/legacy/roster/schichtpapiere_im_dienstplan.h
  src/legacy/roster/schichttausch_im_dienstplan.cpp src/legacy/roster/schichttausch_im_dienstplan.h
  src/legacy/roster/eigene_antraege.cpp src/legacy/roster/eigene_antraege.h
  src/legacy/roster/dienstplan_auswahl_antraege.cpp
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/dienstplan_auswahllisten_test.cpp
  tests/legacy/roster/geplante_fahrten_test.cpp
  tests/legacy/roster/kundenbestaetigung_test.cpp
  tests/legacy/roster/schichtpapiere_schichttausch_test.cpp
  tests/legacy/roster/eigene_antraege_test.cpp
)
# The QR code of a customer-confirmation link.
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET GLOBAL libqrencode)
cmake_language(DEFER CALL target_link_libraries veyl_features PRIVATE PkgConfig::QRENCODE)
