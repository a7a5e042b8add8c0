# The employee's edits of the shown roster day: checks and status, shifts
# and times, runs, waiting times and travel, clearing and confirming, hotels.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/dienstplan_tag_aktionen.cpp src/legacy/roster/dienstplan_tag_aktionen.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/dienstplan_tag_aktionen_test.cpp
)
# The month's hour figures of the roster's statistics and of the report exports.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/roster/dienstplan_monatssummen.cpp src/legacy/roster/dienstplan_monatssummen.h
  src/legacy/roster/tagesbericht_rechnung.cpp src/legacy/roster/tagesbericht_rechnung.h
  src/legacy/roster/dienstplan_tagesregeln.cpp src/legacy/roster/dienstplan_tagesregeln.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/roster/dienstplan_monatssummen_test.cpp
  tests/legacy/roster/dienstplan_tagesregeln_test.cpp
# The building blocks of the roster's day page: the activity catalogue's
# picker, the input fields and map launcher, the shift time controls, the
# pause overview and dialog, the text field with history and the selection
# dialogs.
list(APPEND VEYL_FEATURES_SOURCES
  src/features/roster_activities/roster_activity_choices.cpp src/features/roster_activities/roster_activity_choices.h
  src/features/roster_activities/roster_activity_picker.cpp src/features/roster_activities/roster_activity_picker.h
  src/features/roster_day/dienstplan_auswahldialoge.cpp src/features/roster_day/dienstplan_auswahldialoge.h
  src/features/roster_day/eingabefelder.cpp src/features/roster_day/eingabefelder.h
  src/features/roster_day/history_text_field.cpp src/features/roster_day/history_text_field.h
  src/features/roster_day/map_launcher.cpp src/features/roster_day/map_launcher.h
  src/features/roster_day/pause_overview.cpp src/features/roster_day/pause_overview.h
  src/features/roster_day/shift_time_controls.cpp src/features/roster_day/shift_time_controls.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/roster_activities/roster_activity_picker_test.cpp
  tests/roster_day/dienstplan_auswahldialoge_test.cpp
  tests/roster_day/eingabefelder_test.cpp
  tests/roster_day/history_text_field_test.cpp
  tests/roster_day/roster_day_fakes.h
  tests/roster_day/shift_time_controls_test.cpp
)
