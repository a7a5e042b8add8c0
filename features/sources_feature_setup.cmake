# The features' part of start-up and the services whose sign-out clean-ups
# it registers: the calendar centre, the dispatcher's start-page data, the
# acknowledgement centre, the shift-paper cache and the logbook's device
# storage.
list(APPEND VEYL_FEATURES_SOURCES
  src/di/feature_dependencies.cpp src/di/feature_dependencies.h
  src/features/acknowledgements/acknowledgement_center.cpp src/features/acknowledgements/acknowledgement_center.h
  src/features/calendar/calendar_center.cpp src/features/calendar/calendar_center.h
  src/legacy/logbook/data_storage.cpp src/legacy/logbook/data_storage.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/di/feature_services_test.cpp
)
