# The personal calendar: private events and the duty calendar.
list(APPEND VEYL_DATA_SOURCES
  src/calendar/calendar_repository.cpp src/calendar/calendar_repository.h
  src/calendar/duty_calendar.cpp src/calendar/duty_calendar.h
  src/calendar/calendar_settings.cpp src/calendar/calendar_settings.h
  src/calendar/device_calendar.cpp src/calendar/device_calendar.h
  src/calendar/calendar_feed_status.cpp src/calendar/calendar_feed_status.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/calendar/calendar_repository_test.cpp
  tests/calendar/duty_calendar_test.cpp
  tests/calendar/calendar_settings_test.cpp
)
