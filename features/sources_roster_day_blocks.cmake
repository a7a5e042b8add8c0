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
