# The dispatcher's changes of the employee's roster days as the roster page
# shows them: the banner of a changed day and the sheet of all changed days
# over the acknowledgement centre.
list(APPEND VEYL_FEATURES_SOURCES
  src/features/acknowledgements/roster_change_widgets.cpp src/features/acknowledgements/roster_change_widgets.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/acknowledgements/roster_change_center_test.cpp
)
