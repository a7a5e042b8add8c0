# Readers of the start cards.
list(APPEND VEYL_DATA_SOURCES
  src/home_readers/chat_list.cpp src/home_readers/chat_list.h
  src/home_readers/empty_stream.h
  src/home_readers/home_readers.cpp src/home_readers/home_readers.h
  src/home_readers/my_vehicle.cpp src/home_readers/my_vehicle.h
  src/home_readers/roster_days.cpp src/home_readers/roster_days.h
  src/home_readers/saved_wagon_lists.cpp src/home_readers/saved_wagon_lists.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/home_readers/home_readers_store_test.cpp
  tests/home_readers/home_readers_test.cpp
)
